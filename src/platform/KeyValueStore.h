#pragma once
// The persistent key-value store of ints and strings. Writes go to memory; Save commits every
// change since the last Save in one SQLite transaction (WAL, synchronous FULL), so a crash loses
// at most what was never saved and never corrupts what was.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace platform {

class KeyValueStore {
public:
    using Value = std::variant<std::int64_t, std::string>;

    // A store with no file behind it, for tests; Save keeps nothing.
    static std::unique_ptr<KeyValueStore> InMemory();
    // Opens or creates the store file. A file that is not a database or is damaged is logged
    // with its name, moved aside to "<name>.damaged-<n>", and a fresh store takes its place. A
    // file that cannot be written (a read-only folder) is read as it stands, with one warning, and
    // the run's changes are not kept.
    static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& file);

    ~KeyValueStore();

    bool HasKey(const std::string& key) const;
    // A key of the other type reads as the default.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int value);
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Commits every change since the last Save; false (and an error log) if the file refused it,
    // and always false for a store whose file could not be opened.
    bool Save();
    // While held, Save keeps every change pending and reports success: a tool holds its writes
    // until it knows its input is sound, so that a failed start writes nothing.
    void HoldSaves(bool held) { held_ = held; }
    // Whether changes reach the file: false for a store opened read-only or not opened at all.
    bool Writable() const { return !detached_; }

    // Every key in key order, for the prefs tool.
    const std::map<std::string, Value, std::less<>>& Entries() const { return values_; }

private:
    struct Database;
    KeyValueStore();

    std::map<std::string, Value, std::less<>> values_;
    // Keys written or deleted since the last Save; DeleteAll clears the table first.
    std::map<std::string, std::optional<Value>, std::less<>> pending_;
    bool clearPending_ = false;
    std::unique_ptr<Database> database_;
    // Set when the file could not be opened: the run goes on in memory and Save reports false.
    bool detached_ = false;
    bool held_ = false;
};

}  // namespace platform
