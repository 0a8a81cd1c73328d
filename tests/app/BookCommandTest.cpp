/*
 * Runs the built program's "book --json" command as a separate process and checks the JSON it
 * prints. A helper builds the command line from a content folder and a data folder and parses the
 * output, and the tests compare chapters, catalogues, cursor and log with the fixture book. Tests
 * that damage the content work on a temporary copy, so the shared fixture stays unchanged. Each
 * run gets its own data folder, which keeps saved progress from leaking between tests.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/Paths.h"

namespace {

// Standard error is dropped so that it cannot mix with the JSON. A non-zero status is recorded but
// does not stop the function, and output that is not JSON then makes parse throw.
nlohmann::ordered_json Book(const std::filesystem::path& content, const std::filesystem::path& data) {
    std::string output;
    int status =
        testsupport::RunCommand(testsupport::Binary().string() + " book --json --content '" +
                                    content.string() + "' --data '" + data.string() + "' 2>/dev/null",
                                output);
    EXPECT_EQ(status, 0) << output;
    return nlohmann::ordered_json::parse(output);
}

TEST(BookCommand, PrintsTheLoadedBookAndWritesWhatTheGameWrites) {
    testsupport::TempDir data;
    nlohmann::ordered_json book = Book(testsupport::Fixture("fixtures/startup/book"), data.Path());

    EXPECT_EQ(book["numberOfStoryChapter"], 3);
    // The list holds five chapters although numberOfStoryChapter is 3, so neither number may be
    // derived from the other.
    ASSERT_EQ(book["chapters"].size(), 5u);
    EXPECT_EQ(book["chapters"][1]["state"], "Lock");
    // ordered_json compares objects with their key order, so a change in the order of the printed
    // fields fails here too.
    EXPECT_EQ(book["chapters"][1]["scenes"][2],
              (nlohmann::ordered_json{{"name", "scene_5b"}, {"isFirst", false}, {"isLast", true}}));
    EXPECT_EQ(book["chapters"][0]["titles"].begin().key(), "_usa");
    EXPECT_EQ(book["chapters"][4]["linkgp"], "https://play.example/fablewood");
    EXPECT_EQ(book["actors"][0]["emotions"]["Joy"], (nlohmann::ordered_json{"Layer_Joy", "Layer_Smile"}));
    EXPECT_EQ(book["actorNames"]["Hiro"]["_fr"], "Hiro");
    nlohmann::ordered_json skin = book["catalogues"]["colorSkin"];
    ASSERT_EQ(skin.size(), 3u);
    EXPECT_EQ(skin[0]["id"], "2");  // catalogue order, not sorted
    // A colour without a shader prints null instead of leaving the key out.
    EXPECT_TRUE(skin[0]["shader"].is_null());
    EXPECT_EQ(skin[0]["rgba"].size(), 4u);
    EXPECT_EQ(book["catalogues"]["colorHair"][1]["shader"], "vivid");
    EXPECT_EQ(book["catalogues"]["hairType"][1]["side"], "HairMiddle1");
    EXPECT_EQ(book["cursor"], (nlohmann::ordered_json{
                                  {"chapter", 0}, {"scene", 0}, {"item", 0}, {"line", 0}, {"answer", -1}}));
    EXPECT_EQ(book["player"]["strWeponBowOnMe"], "Off");
    EXPECT_EQ(book["log"][0],
              (nlohmann::ordered_json{{"channel", "info"}, {"text", "+ Number of Story chapter + 3"}}));
    // Printing the book still creates the store in the data folder, as a start of the game does.
    EXPECT_TRUE(std::filesystem::exists(data.Path() / "prefs.sqlite"));
}

TEST(BookCommand, ReportsBadFilesInTheLog) {
    testsupport::TempDir content;
    std::filesystem::copy(testsupport::Fixture("fixtures/startup/book"), content.Path(),
                          std::filesystem::copy_options::recursive);
    std::filesystem::remove(content.Path() / "TemplateStory/XML/ActorNames.xml");
    testsupport::TempDir data;
    nlohmann::ordered_json book = Book(content.Path(), data.Path());

    EXPECT_EQ(book["chapters"].size(), 5u);
    EXPECT_TRUE(book["actorNames"].empty());
    int errors = 0;
    for (const nlohmann::ordered_json& line : book["log"]) {
        // The comparison adds 1 for each error line and 0 for the others.
        errors += line["channel"] == "error";
    }
    // The missing file costs exactly one error and empties actorNames, while the chapters still
    // load.
    EXPECT_EQ(errors, 1);
}

// What the tool prints is the book as the start-up left it: a byte that is not UTF-8 in a title, a
// state that names no status, and a saved chapter index beyond the book are shown, and printing
// the cursor writes nothing to the store.
TEST(BookCommand, PrintsDamagedInputAsLoadedWithoutTouchingTheSave) {
    testsupport::TempDir content, data;
    std::filesystem::copy(testsupport::Fixture("fixtures/startup/book"), content.Path(),
                          std::filesystem::copy_options::recursive);
    const std::filesystem::path bookFile = content.Path() / "TemplateStory/XML/StoryBook.xml";
    std::stringstream text;
    text << std::ifstream(bookFile).rdbuf();
    std::string xml = text.str();
    // Replaces the 9 characters of the title with the same text plus one invalid byte. If the
    // fixture lost this title, find would return npos and replace would throw.
    xml.replace(xml.find("The Clock"), 9, "The Clock\xff");
    xml.replace(xml.find("state=\"FreeToUnlock\""), 20, "state=\"Waiting\"");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // program reads it.
    std::ofstream(bookFile, std::ios::trunc) << xml;
    const std::string prefs =
        testsupport::Binary().string() + " prefs --data '" + data.Path().string() + "' ";
    std::string output;
    ASSERT_EQ(testsupport::RunCommand(
                  prefs + "set --int currentScene 1 && " + prefs + "set --int currentChapter 9", output),
              0);

    nlohmann::ordered_json book = Book(content.Path(), data.Path());
    EXPECT_EQ(book["chapters"][0]["titles"]["_usa"], "The Clock\ufffd");
    // A state without a name is printed as its number, where a known one prints a name such as
    // "Lock".
    EXPECT_EQ(book["chapters"][2]["state"], 5);
    // Five chapters make 4 the last valid index; the saved 9 is shown as it is, not clamped.
    EXPECT_EQ(book["cursor"]["chapter"], 9);
    EXPECT_EQ(book["cursor"]["scene"], 1);
    // Reads the store again after the run, since a corrected index written back would show only
    // here.
    ASSERT_EQ(testsupport::RunCommand(prefs + "get currentChapter", output), 0);
    EXPECT_EQ(output, "9\n");
}

}  // namespace

namespace {

// Without --content the bundled story is found beside the program, whatever the working folder.
TEST(BookCommand, FindsTheBundledStoryFromAnyFolder) {
    testsupport::TempDir data, elsewhere;
    std::string output;
    // Changing into an empty folder first means that a lookup relative to the working folder would
    // find no story.
    ASSERT_EQ(testsupport::RunCommand("cd '" + elsewhere.Path().string() + "' && " +
                                          testsupport::Binary().string() + " book --json --data '" +
                                          data.Path().string() + "' 2>/dev/null",
                                      output),
              0);
    EXPECT_GT(nlohmann::ordered_json::parse(output)["numberOfStoryChapter"], 0);
}

}  // namespace
