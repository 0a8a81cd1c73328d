/*
 * Checks the store in memory and over SQLite files that are sound, damaged, foreign, locked or out
 * of reach. Changes stay in memory until Save writes them, so tests reopen the path to learn what
 * was really stored. A file that cannot be used is moved to a numbered name and logged, and a
 * fresh store takes its place. This happens inside Open, so a LogCapture must exist before that
 * call.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>

#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "support/Paths.h"

using platform::KeyValueStore;
using platform::LogCapture;
using platform::LogChannel;
using testsupport::TempDir;

namespace {

// Replaces the whole file. The stream closes on return, so the bytes are on disk before a test
// opens the store, and binary mode keeps them unchanged.
void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(KeyValueStore, ReadsDefaultsAndTypes) {
    auto store = KeyValueStore::InMemory();
    EXPECT_FALSE(store->HasKey("myname"));
    EXPECT_EQ(store->GetString("myname", "Player"), "Player");
    EXPECT_EQ(store->GetInt("currentAnswer", -1), -1);
    store->SetString("myname", "Mila");
    store->SetInt("currentScene", 3);
    EXPECT_TRUE(store->HasKey("myname"));
    EXPECT_EQ(store->GetString("myname"), "Mila");
    EXPECT_EQ(store->GetInt("currentScene"), 3);
    // A key of the other type reads as the default.
    EXPECT_EQ(store->GetInt("myname", 7), 7);
    EXPECT_EQ(store->GetString("currentScene", "x"), "x");
    store->SetInt("myname", 1);  // a key can change its type
    EXPECT_EQ(store->GetInt("myname"), 1);
    store->DeleteKey("myname");
    EXPECT_FALSE(store->HasKey("myname"));
    store->DeleteAll();
    EXPECT_TRUE(store->Entries().empty());
    // A store without a file still reports success here, unlike one whose file could not be
    // opened.
    EXPECT_TRUE(store->Save());
}

TEST(KeyValueStore, SavedValuesSurviveReopeningAndUnsavedOnesDoNot) {
    TempDir dir;
    const auto file = dir.Path() / "prefs.sqlite";
    {
        // The inner scope closes this store before the file is opened again, so the later checks
        // read what reached the disk.
        auto store = KeyValueStore::Open(file);
        store->SetString("choosenLanguage", "_ar");
        store->SetInt("currentChapter", 2);
        // Quotes, a semicolon and SQL words in a key would break a statement built by joining
        // text. The key must come back as plain data, and so must the non-ASCII value.
        store->SetString("it's \"quoted\"; DROP TABLE entries; --", "ćao 😀");
        // An empty value still counts as a stored key, which HasKey confirms after reopening.
        store->SetString("empty", "");
        ASSERT_TRUE(store->Save());
        store->SetInt("currentChapter", 5);  // never saved
        store->SetInt("unsaved", 1);
    }
    auto store = KeyValueStore::Open(file);
    EXPECT_EQ(store->GetString("choosenLanguage"), "_ar");
    EXPECT_EQ(store->GetInt("currentChapter"), 2);
    EXPECT_EQ(store->GetString("it's \"quoted\"; DROP TABLE entries; --"), "ćao 😀");
    EXPECT_TRUE(store->HasKey("empty"));
    EXPECT_FALSE(store->HasKey("unsaved"));
    // The four are the language, the chapter, the quoted key and the empty one.
    EXPECT_EQ(store->Entries().size(), 4u);
}

TEST(KeyValueStore, DeletesReachTheFileOnSave) {
    TempDir dir;
    const auto file = dir.Path() / "prefs.sqlite";
    {
        auto store = KeyValueStore::Open(file);
        store->SetInt("a", 1);
        store->SetInt("b", 2);
        store->SetInt("c", 3);
        ASSERT_TRUE(store->Save());
        // The first Save already wrote this key, so the second one has to remove it from the file
        // and not merely skip writing it.
        store->DeleteKey("a");
        ASSERT_TRUE(store->Save());
    }
    {
        auto store = KeyValueStore::Open(file);
        EXPECT_FALSE(store->HasKey("a"));
        EXPECT_EQ(store->GetInt("b"), 2);
        // The order of clear and write must survive until Save. If the clear were applied last, d
        // would be lost; if it were forgotten, b and c would remain.
        store->DeleteAll();
        store->SetInt("d", 4);  // written after the clear, so it stays
        ASSERT_TRUE(store->Save());
    }
    auto store = KeyValueStore::Open(file);
    ASSERT_EQ(store->Entries().size(), 1u);
    EXPECT_EQ(store->GetInt("d"), 4);
}

TEST(KeyValueStore, DamagedFileIsKeptAsideAndAFreshStoreStarts) {
    TempDir dir;
    const auto file = dir.Path() / "prefs.sqlite";
    const std::string garbage = "this is not a database, just some bytes \x01\x02\x03";
    WriteBytes(file, garbage);
    LogCapture log;
    auto store = KeyValueStore::Open(file);
    // One error is expected for the whole event, and it names both the original path and the new
    // one.
    ASSERT_EQ(log.Texts(LogChannel::Error).size(), 1u);
    EXPECT_TRUE(log.Contains(file.string()));
    EXPECT_TRUE(log.Contains("prefs.sqlite.damaged-1"));
    EXPECT_EQ(ReadBytes(dir.Path() / "prefs.sqlite.damaged-1"), garbage);
    EXPECT_TRUE(store->Entries().empty());
    store->SetInt("currentScene", 1);
    ASSERT_TRUE(store->Save());
    // This opens the path a second time while the first store is still open, so the saved value
    // must already be visible to another connection.
    EXPECT_EQ(KeyValueStore::Open(file)->GetInt("currentScene"), 1);

    // A second damaged file does not overwrite the first one kept aside.
    store.reset();
    // The store is closed before its file is overwritten. The name damaged-1 is taken by now, so
    // this file becomes damaged-2.
    WriteBytes(file, "again garbage");
    KeyValueStore::Open(file);
    EXPECT_EQ(ReadBytes(dir.Path() / "prefs.sqlite.damaged-1"), garbage);
    EXPECT_EQ(ReadBytes(dir.Path() / "prefs.sqlite.damaged-2"), "again garbage");
}

TEST(KeyValueStore, FilesThatAreNotOurStoreAreKeptAside) {
    TempDir dir;
    const auto file = dir.Path() / "prefs.sqlite";
    // A header claiming a file format no SQLite reads.
    const std::string badFormat("SQLite format 3\0\x10\0\x02\x02\0\x40\x20\x20\0\0\0\x02\0\0", 30);
    // The length of 30 given above keeps the zero bytes, where a plain C string would stop at the
    // first one. With 18 more bytes the file has 48.
    WriteBytes(file, badFormat + std::string(18, '\xFF'));
    {
        LogCapture log;
        auto store = KeyValueStore::Open(file);
        EXPECT_TRUE(log.Contains("prefs.sqlite.damaged-1")) << log.Lines().at(0).text;
        store->SetInt("a", 1);
        EXPECT_TRUE(store->Save());
    }
    // Another program's database with a table of the same name.
    std::filesystem::remove(file);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // This is a sound SQLite file, but its entries table has other columns. Opening without an
    // error is therefore not enough for the store to accept a file.
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE entries (name TEXT); INSERT INTO entries VALUES ('x')", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    // The connection is closed first, so that it holds nothing on the file when the store opens
    // it.
    sqlite3_close(db);
    LogCapture log;
    auto store = KeyValueStore::Open(file);
    EXPECT_TRUE(log.Contains("prefs.sqlite.damaged-2"));
    store->SetInt("a", 1);
    EXPECT_TRUE(store->Save());
}

TEST(KeyValueStore, DatabaseWithBrokenPagesIsKeptAside) {
    TempDir dir;
    const auto file = dir.Path() / "prefs.sqlite";
    {
        auto store = KeyValueStore::Open(file);
        // 500 values of 100 characters are 50,000 bytes, well beyond the 12,288 that the test
        // needs below.
        for (int i = 0; i < 500; ++i) {
            store->SetString("key" + std::to_string(i), std::string(100, 'x'));
        }
        ASSERT_TRUE(store->Save());
    }
    // Closing folded the log into the file; now overwrite the table's pages behind the header.
    ASSERT_FALSE(std::filesystem::exists(dir.Path() / "prefs.sqlite-wal"));
    std::string bytes = ReadBytes(file);
    // Guards the fill that follows, which would otherwise write past the end of the buffer.
    ASSERT_GT(bytes.size(), 3 * 4096u);
    LogCapture log;
    // Overwrites bytes 4096 to 12287. The start of the file keeps its valid header, so the damage
    // can be noticed only by reading further in.
    std::fill(bytes.begin() + 4096, bytes.begin() + 3 * 4096, '\x5A');
    WriteBytes(file, bytes);
    auto store = KeyValueStore::Open(file);
    EXPECT_TRUE(log.Contains("damaged"));
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "prefs.sqlite.damaged-1"));
    store->SetInt("fresh", 1);
    EXPECT_TRUE(store->Save());
}

TEST(KeyValueStore, SaveRefusedByAnotherWriterIsReportedAndRetried) {
    TempDir dir;
    const auto file = dir.Path() / "prefs.sqlite";
    auto store = KeyValueStore::Open(file);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, without changing anything, and holds it until
    // the rollback. Save cannot write in the meantime.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store->SetInt("currentScene", 4);
    {
        LogCapture log;
        EXPECT_FALSE(store->Save());  // after the busy timeout
        ASSERT_EQ(log.Texts(LogChannel::Error).size(), 1u);
        EXPECT_TRUE(log.Contains(file.string()));
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(store->Save());  // the change was kept for the next Save
    // Closing and reopening proves that the retried Save reached the file and that the value does
    // not just live in memory.
    store.reset();
    EXPECT_EQ(KeyValueStore::Open(file)->GetInt("currentScene"), 4);
}

TEST(KeyValueStore, UnopenableFileLeavesAStoreThatCannotSave) {
    TempDir dir;
    LogCapture log;
    // The parent folder does not exist, so SQLite cannot create the file.
    auto store = KeyValueStore::Open(dir.Path() / "missing-folder" / "prefs.sqlite");
    EXPECT_TRUE(log.Contains("missing-folder"));
    store->SetInt("a", 1);
    EXPECT_EQ(store->GetInt("a"), 1);  // the run goes on in memory
    EXPECT_FALSE(store->Save());
}
