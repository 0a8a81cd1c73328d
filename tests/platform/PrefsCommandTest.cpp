/*
 * Runs the built executable's prefs command as a separate process and checks its exit status, its
 * two output streams and the store it leaves behind. The runs of one test share a temporary
 * folder, so each sees what the earlier ones saved. The expected status is 0 for success, 1 for a
 * key that does not exist and 2 for a bad command line.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/KeyValueStore.h"
#include "support/Paths.h"

using testsupport::TempDir;

namespace {

// Runs `templatestory prefs --data <dir> <arguments>` through the built executable.
class PrefsCommandTest : public ::testing::Test {
protected:
    // out is filled by RunCommand, while err is read back from a file.
    struct Result {
        int status;
        std::string out;
        std::string err;
    };

    // The paths are quoted for the shell, but the arguments go in as written, so a test can pass
    // several words and must quote its own spaces. The redirection empties stderr.txt on each run,
    // so err holds the messages of that run alone.
    Result Prefs(const std::string& arguments) {
        Result result;
        auto errFile = dir.Path() / "stderr.txt";
        result.status = testsupport::RunCommand(
            fmt::format("'{}' prefs --data '{}' {} 2>'{}'", testsupport::Binary().string(),
                        dir.Path().string(), arguments, errFile.string()),
            result.out);
        std::ifstream in(errFile);
        result.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return result;
    }

    TempDir dir;
};

}  // namespace

TEST_F(PrefsCommandTest, SetGetListAndDelete) {
    EXPECT_EQ(Prefs("set myname 'Mila Ćirić'").status, 0);
    EXPECT_EQ(Prefs("set currentScene 3 --int").status, 0);
    EXPECT_EQ(Prefs("set currentAnswer -1 --int").status, 0);
    EXPECT_EQ(Prefs("get myname").out, "Mila Ćirić\n");
    EXPECT_EQ(Prefs("get currentAnswer").out, "-1\n");
    // Without a subcommand the tool lists the keys in name order, not in the order they were set.
    // Strings are quoted here, while get prints them bare.
    EXPECT_EQ(Prefs("").out,
              "currentAnswer  int  -1\n"
              "currentScene  int  3\n"
              "myname  string  \"Mila Ćirić\"\n");

    // What the tool wrote is what the game reads.
    auto store = platform::KeyValueStore::Open(dir.Path() / "prefs.sqlite");
    EXPECT_EQ(store->GetInt("currentScene"), 3);
    // Closes the store before another process changes the same file.
    store.reset();

    EXPECT_EQ(Prefs("delete currentScene").status, 0);
    Result missing = Prefs("get currentScene");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_NE(missing.err.find("No key \"currentScene\""), std::string::npos);
    EXPECT_EQ(Prefs("delete currentScene").status, 1);

    EXPECT_EQ(Prefs("clear").status, 0);
    EXPECT_EQ(Prefs("").out, "");
}

TEST_F(PrefsCommandTest, JsonGivesTypesAndValues) {
    ASSERT_EQ(Prefs("set choosenLanguage _ar").status, 0);
    ASSERT_EQ(Prefs("set SoundOn 1 --int").status, 0);
    auto json = nlohmann::json::parse(Prefs("--json").out);
    EXPECT_EQ(json, nlohmann::json::parse(R"({"SoundOn": {"type": "int", "value": 1},
                                             "choosenLanguage": {"type": "string", "value": "_ar"}})"));
    // get with --json keeps the key as the outer name, in the same shape as the full listing.
    EXPECT_EQ(nlohmann::json::parse(Prefs("get SoundOn --json").out)["SoundOn"]["value"], 1);
    ASSERT_EQ(Prefs("clear").status, 0);
    // An empty store must print an empty object, not null or nothing.
    EXPECT_EQ(nlohmann::json::parse(Prefs("--json").out), nlohmann::json::object());
}

TEST_F(PrefsCommandTest, RefusesValuesThatAreNotIntegers) {
    // The quoted pair reaches the tool as an empty argument, and 99999999999 is too large for a
    // 32-bit integer.
    for (const char* value : {"abc", "3.5", "12x", "''", "99999999999"}) {
        Result result = Prefs(fmt::format("set n {} --int", value));
        EXPECT_EQ(result.status, 2) << value;  // a usage error: the command line is at fault
        EXPECT_NE(result.err.find("not an integer"), std::string::npos) << value;
    }
    // A refused value must not leave a key behind.
    EXPECT_EQ(Prefs("").out, "");
}

TEST_F(PrefsCommandTest, DamagedStoreIsReportedAndReplaced) {
    std::ofstream(dir.Path() / "prefs.sqlite") << "not a database at all";
    // The damage is only a message on stderr. The command still succeeds, and the value goes into
    // the fresh store, where the next run finds it.
    Result result = Prefs("set myname Mila");
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.err.find("prefs.sqlite is damaged"), std::string::npos) << result.err;
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "prefs.sqlite.damaged-1"));
    EXPECT_EQ(Prefs("get myname").out, "Mila\n");
}
