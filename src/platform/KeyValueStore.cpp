/*
 * Holds the whole store in memory and carries its changes to an SQLite table. Open reads all rows
 * into values_, and from then on reads never touch the file. Setters and deletions change values_
 * at once and note the key in pending_, which Save passes to Database::Write as a single
 * transaction. If the file cannot be opened for writing, the store is detached: it works from
 * whatever could be read, and Save refuses.
 */
#include "platform/KeyValueStore.h"

#include <sqlite3.h>

#include <climits>
#include <system_error>

#include "platform/Log.h"

namespace platform {

namespace {

// These numbers are written to the kind column, so changing them would make existing files read
// wrongly.
enum Kind { kInt = 0, kString = 1 };

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// The first free "<file>.damaged-<n>".
std::filesystem::path AsideName(const std::filesystem::path& file) {
    // Counts up past names already taken: with ".damaged-1" present the result ends in
    // ".damaged-2". An error while looking reads as absent, which ends the loop and leaves the
    // trouble for the rename to meet.
    for (int n = 1;; ++n) {
        std::filesystem::path candidate = file;
        candidate += ".damaged-" + std::to_string(n);
        std::error_code ignored;
        if (!std::filesystem::exists(candidate, ignored)) {
            return candidate;
        }
    }
}

// Whether a failure to open lies in the file's bytes (not a database, damaged, another program's
// tables, a format this SQLite cannot read) rather than in the surroundings (permissions, a full
// disk, a lock held elsewhere), where moving the file aside would not help and could lose it.
bool FileIsAtFault(int code) {
    // The low byte is SQLite's primary code; extended codes add detail above it. SQLITE_IOERR_READ
    // is 266, and 266 & 0xFF gives 10, which is SQLITE_IOERR.
    switch (code & 0xFF) {
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_READONLY:
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_NOMEM:
        case SQLITE_AUTH:
            return false;
        default:
            // Codes not listed blame the file, including the plain SQL error that arises when an
            // entries table lacks one of the expected columns.
            return true;
    }
}

// The file as an SQLite URI: the characters a URI gives a meaning to are escaped.
std::string FileUri(const std::filesystem::path& file) {
    std::string uri = "file:";
    for (char c : file.string()) {
        // The percent sign is escaped too, since a name containing "%20" would otherwise be
        // decoded to a space. A '#' becomes "%23".
        if (c == '%' || c == '?' || c == '#') {
            uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        } else {
            uri += c;
        }
    }
    // Added after the escaping, so that this question mark keeps its meaning as the start of the
    // parameters.
    return uri + "?immutable=1";
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, const char* suffix) {
    std::filesystem::path out = file;
    out += suffix;
    return out;
}

}  // namespace

// One connection with its prepared statements. Load opens it for writing and LoadReadOnly for
// reading alone; an instance is used for one of them, once, and the destructor closes it.
struct KeyValueStore::Database {
    sqlite3* db = nullptr;
    std::filesystem::path file;
    Statement upsert, remove, removeAll, selectAll;
    std::string integrityProblem;  // the first complaint of the integrity check

    ~Database() { Close(); }

    void Close() {
        // The statements go first because sqlite3_close refuses to close a connection that still
        // has any. A second Close does nothing, as everything is null by then.
        upsert.reset();
        remove.reset();
        removeAll.reset();
        selectAll.reset();
        sqlite3_close(db);
        db = nullptr;
    }

    std::string LastError() const {
        // The integrity check reports its findings as rows, not as an error, so SQLite's own
        // message would say nothing about them.
        if (!integrityProblem.empty()) {
            return integrityProblem;
        }
        // SQLite leaves the handle null only when it could not allocate the connection.
        return db != nullptr ? sqlite3_errmsg(db) : "out of memory";
    }

    int Execute(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

    int Prepare(const char* sql, Statement& statement) {
        sqlite3_stmt* raw = nullptr;
        int code = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        // On failure raw is null, so the statement ends up empty rather than keeping an older one.
        statement.reset(raw);
        return code;
    }

    // Opens the file and reads every entry into `values`; the SQLite code of the first failure.
    int Load(std::map<std::string, Value, std::less<>>& values) {
        // A failed open usually still yields a handle, which carries the error message and has to
        // be closed.
        int code = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (code != SQLITE_OK) {
            return code;
        }
        // Set before the first statement, so that each of them waits up to two seconds for another
        // program's lock.
        sqlite3_busy_timeout(db, 2000);
        // SQLite reads the file lazily: one that is not a database can pass the open above and
        // fail at these statements instead.
        for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL",
                                "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, "
                                "kind INTEGER NOT NULL, int_value INTEGER, text_value TEXT)"}) {
            if ((code = Execute(sql)) != SQLITE_OK) {
                return code;
            }
        }
        if ((code = CheckIntegrity()) != SQLITE_OK) {
            return code;
        }
        // An update overwrites all the value columns, so a key that changes from a number to a
        // text keeps no trace of the number.
        if ((code = Prepare("INSERT INTO entries (key, kind, int_value, text_value) VALUES (?1, ?2, ?3, ?4) "
                            "ON CONFLICT(key) DO UPDATE SET kind = ?2, int_value = ?3, text_value = ?4",
                            upsert)) != SQLITE_OK ||
            (code = Prepare("DELETE FROM entries WHERE key = ?1", remove)) != SQLITE_OK ||
            (code = Prepare("DELETE FROM entries", removeAll)) != SQLITE_OK ||
            (code = Prepare("SELECT key, kind, int_value, text_value FROM entries", selectAll)) !=
                SQLITE_OK) {
            return code;
        }
        while ((code = sqlite3_step(selectAll.get())) == SQLITE_ROW) {
            ReadRow(values);
        }
        // Ends the read, which would otherwise hold its snapshot of the database open.
        sqlite3_reset(selectAll.get());
        return code == SQLITE_DONE ? SQLITE_OK : code;
    }

    // Reads every entry of a file this process may not write. Read-only first, which also reads
    // what a write-ahead log beside it still holds; where SQLite cannot make its side files (a
    // read-only folder) as immutable, so that nothing is written or locked.
    int LoadReadOnly(std::map<std::string, Value, std::less<>>& values, bool immutable) {
        // The immutable form needs a URI because the option travels as a parameter. No table is
        // created and no journal mode set here, since both would write.
        std::string name = immutable ? FileUri(file) : file.string();
        int code = sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        if (code != SQLITE_OK || (code = CheckIntegrity()) != SQLITE_OK ||
            (code = Prepare("SELECT key, kind, int_value, text_value FROM entries", selectAll)) !=
                SQLITE_OK) {
            return code;
        }
        while ((code = sqlite3_step(selectAll.get())) == SQLITE_ROW) {
            ReadRow(values);
        }
        return code == SQLITE_DONE ? SQLITE_OK : code;
    }

    int CheckIntegrity() {
        Statement check;
        int code = Prepare("PRAGMA integrity_check", check);
        if (code != SQLITE_OK) {
            return code;
        }
        // A sound database yields the single row "ok"; otherwise each row names a problem, and the
        // first one is enough to stop.
        while ((code = sqlite3_step(check.get())) == SQLITE_ROW) {
            auto text = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
            if (text == nullptr || std::string_view(text) != "ok") {
                integrityProblem = text != nullptr ? text : "integrity check failed";
                return SQLITE_CORRUPT;
            }
        }
        return code == SQLITE_DONE ? SQLITE_OK : code;
    }

    // A row that does not hold a value of ours is reported and left out.
    void ReadRow(std::map<std::string, Value, std::less<>>& values) {
        sqlite3_stmt* row = selectAll.get();
        auto keyText = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        // The length comes from SQLite and not from a terminator, so a key with a zero byte inside
        // is read whole. It is asked for after the text, so it counts the bytes of that form.
        std::string key(keyText != nullptr ? keyText : "", sqlite3_column_bytes(row, 0));
        int kind = sqlite3_column_int(row, 1);
        // The stored type is tested before the value is fetched, because SQLite would convert a
        // text such as "abc" to 0 without complaint.
        if (kind == kInt && sqlite3_column_type(row, 2) == SQLITE_INTEGER) {
            sqlite3_int64 number = sqlite3_column_int64(row, 2);
            // GetInt narrows to int, so a larger number must not get in: 3000000000 is above
            // INT_MAX and falls through to the error below.
            if (number >= INT_MIN && number <= INT_MAX) {
                values[key] = static_cast<std::int64_t>(number);
                return;
            }
        } else if (kind == kString && sqlite3_column_type(row, 3) == SQLITE_TEXT) {
            auto text = reinterpret_cast<const char*>(sqlite3_column_text(row, 3));
            values[key] = std::string(text, sqlite3_column_bytes(row, 3));
            return;
        }
        Log::Error("{}: the entry \"{}\" holds no valid value and is ignored", file.string(), key);
    }

    // Applies all changes or none. An entry with a value is inserted or updated, one without is
    // deleted, and the first failure stops the loop and leads to the rollback.
    bool Write(const std::map<std::string, std::optional<Value>, std::less<>>& pending, bool clearFirst) {
        // Another program holding the file's write lock past the busy timeout refuses it here.
        if (Execute("BEGIN IMMEDIATE") != SQLITE_OK) {
            return Refused(LastError());
        }
        // The table is emptied before the entries are applied, so keys set after a DeleteAll
        // survive it.
        bool ok = !clearFirst || Step(removeAll.get());
        for (auto it = pending.begin(); ok && it != pending.end(); ++it) {
            ok = it->second ? Upsert(it->first, *it->second) : Remove(it->first);
        }
        if (ok && Execute("COMMIT") == SQLITE_OK) {
            return true;
        }
        // Taken before the rollback, which would replace the message with its own outcome. The
        // rollback is also needed after a failed commit, which can leave the transaction open.
        std::string error = LastError();
        Execute("ROLLBACK");
        return Refused(error);
    }

    bool Refused(const std::string& error) const {
        Log::Error("Cannot save the store {}: {}", file.string(), error);
        return false;
    }

    bool Upsert(const std::string& key, const Value& value) {
        sqlite3_stmt* s = upsert.get();
        // SQLITE_STATIC means SQLite keeps the pointer without copying. The text lives in the
        // caller's map and outlasts Step, which drops the bindings.
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (const auto* number = std::get_if<std::int64_t>(&value)) {
            sqlite3_bind_int(s, 2, kInt);
            sqlite3_bind_int64(s, 3, *number);
            sqlite3_bind_null(s, 4);
        } else {
            const auto& text = std::get<std::string>(value);
            sqlite3_bind_int(s, 2, kString);
            sqlite3_bind_null(s, 3);
            sqlite3_bind_text(s, 4, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        }
        return Step(s);
    }

    bool Remove(const std::string& key) {
        sqlite3_bind_text(remove.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        return Step(remove.get());
    }

    static bool Step(sqlite3_stmt* statement) {
        int code = sqlite3_step(statement);
        // Reset after success and failure alike, as the same statement serves the next entry.
        // Deleting a key that has no row also ends in SQLITE_DONE and counts as success.
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        return code == SQLITE_DONE;
    }
};

KeyValueStore::KeyValueStore() = default;
KeyValueStore::~KeyValueStore() = default;

std::unique_ptr<KeyValueStore> KeyValueStore::InMemory() {
    return std::unique_ptr<KeyValueStore>(new KeyValueStore);
}

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const std::filesystem::path& file) {
    std::unique_ptr<KeyValueStore> store = InMemory();
    std::string reason;
    // The second attempt is for the new file after a damaged one was moved away. There is no
    // third, so a place where new files fail as well cannot loop.
    for (int attempt = 0; attempt < 2; ++attempt) {
        auto database = std::make_unique<Database>();
        database->file = file;
        // A failed attempt may have read some rows before it stopped.
        store->values_.clear();
        int code = database->Load(store->values_);
        if (code == SQLITE_OK) {
            store->database_ = std::move(database);
            return store;
        }
        // The message has to be fetched while the connection is open; Close then releases the file
        // before it is renamed.
        reason = fmt::format("{}, code {}", database->LastError(), code);
        database->Close();
        if (!FileIsAtFault(code)) {
            break;
        }
        // Keep the damaged file for whoever wants to look at it, and start afresh.
        std::filesystem::path aside = AsideName(file);
        std::error_code error;
        std::filesystem::rename(file, aside, error);
        if (error) {
            Log::Error("The store {} is damaged ({}) and cannot be moved aside: {}", file.string(), reason,
                       error.message());
            break;
        }
        // The write-ahead log goes with its database, because it may hold commits not yet merged
        // and must not be paired with the new file. The -shm file is only an index that SQLite
        // rebuilds. Either may be absent, so errors are not looked at.
        std::filesystem::rename(WithSuffix(file, "-wal"), WithSuffix(aside, "-wal"), error);
        std::filesystem::remove(WithSuffix(file, "-shm"), error);
        Log::Error("The store {} is damaged ({}); it was kept as {} and a new store was started",
                   file.string(), reason, aside.string());
    }
    store->values_.clear();
    // From here on Save returns false, whether or not the reading below succeeds.
    store->detached_ = true;
    std::error_code missing;
    if (std::filesystem::exists(file, missing)) {
        // Each pass has its own Database, closed at the end of the pass, and the immutable form is
        // tried only after the ordinary read-only one failed.
        for (bool immutable : {false, true}) {
            Database readOnly;
            readOnly.file = file;
            if (readOnly.LoadReadOnly(store->values_, immutable) == SQLITE_OK) {
                Log::Warning(
                    "The store {} cannot be written ({}); the saved progress is read, but "
                    "changes of this run will not be kept",
                    file.string(), reason);
                return store;
            }
            store->values_.clear();
        }
    }
    Log::Error("Cannot open the store {} ({}); changes of this run will not be kept", file.string(), reason);
    return store;
}

bool KeyValueStore::HasKey(const std::string& key) const {
    return values_.contains(key);
}

int KeyValueStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    const auto* number = it == values_.end() ? nullptr : std::get_if<std::int64_t>(&it->second);
    // The cast loses nothing, because SetInt takes an int and ReadRow lets in only numbers within
    // its range.
    return number != nullptr ? static_cast<int>(*number) : defaultValue;
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    const auto* text = it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
    return text != nullptr ? *text : defaultValue;
}

void KeyValueStore::SetInt(const std::string& key, int value) {
    values_[key] = std::int64_t{value};
    // One entry is kept per key, so the last change wins: a key deleted and then set again is
    // saved as set.
    pending_[key] = values_[key];
}

void KeyValueStore::SetString(const std::string& key, const std::string& value) {
    values_[key] = value;
    pending_[key] = values_[key];
}

void KeyValueStore::DeleteKey(const std::string& key) {
    values_.erase(key);
    // Noted even if the key is not in memory, since an empty entry is what tells Write to delete
    // the row.
    pending_[key] = std::nullopt;
}

void KeyValueStore::DeleteAll() {
    values_.clear();
    // Earlier changes are void once the table is to be emptied. After setting "a", DeleteAll and
    // setting "b", Save empties the table and writes only "b".
    pending_.clear();
    clearPending_ = true;
}

bool KeyValueStore::Save() {
    // Tested before the hold, so a detached store reports false even while held.
    if (detached_) {
        return false;
    }
    if (held_) {
        return true;
    }
    // Without a database the changes are dropped and reported as saved, so they do not pile up in
    // a store that lives in memory. With one, having nothing to write spares a transaction.
    if (database_ == nullptr || (pending_.empty() && !clearPending_)) {
        pending_.clear();
        clearPending_ = false;
        return true;
    }
    if (!database_->Write(pending_, clearPending_)) {
        return false;  // still pending: the next Save tries again
    }
    pending_.clear();
    clearPending_ = false;
    return true;
}

}  // namespace platform
