#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

#include "support/Paths.h"

namespace {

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
    ASSERT_EQ(book["chapters"].size(), 5u);
    EXPECT_EQ(book["chapters"][1]["state"], "Lock");
    EXPECT_EQ(book["chapters"][1]["scenes"][2],
              (nlohmann::ordered_json{{"name", "scene_5b"}, {"isFirst", false}, {"isLast", true}}));
    EXPECT_EQ(book["chapters"][0]["titles"].begin().key(), "_usa");
    EXPECT_EQ(book["chapters"][4]["linkgp"], "https://play.example/fablewood");
    EXPECT_EQ(book["actors"][0]["emotions"]["Joy"], (nlohmann::ordered_json{"Layer_Joy", "Layer_Smile"}));
    EXPECT_EQ(book["actorNames"]["Hiro"]["_fr"], "Hiro");
    nlohmann::ordered_json skin = book["catalogues"]["colorSkin"];
    ASSERT_EQ(skin.size(), 3u);
    EXPECT_EQ(skin[0]["id"], "2");  // catalogue order, not sorted
    EXPECT_TRUE(skin[0]["shader"].is_null());
    EXPECT_EQ(skin[0]["rgba"].size(), 4u);
    EXPECT_EQ(book["catalogues"]["colorHair"][1]["shader"], "vivid");
    EXPECT_EQ(book["catalogues"]["hairType"][1]["side"], "HairMiddle1");
    EXPECT_EQ(book["cursor"], (nlohmann::ordered_json{
                                  {"chapter", 0}, {"scene", 0}, {"item", 0}, {"line", 0}, {"answer", -1}}));
    EXPECT_EQ(book["player"]["strWeponBowOnMe"], "Off");
    EXPECT_EQ(book["log"][0],
              (nlohmann::ordered_json{{"channel", "info"}, {"text", "+ Number of Story chapter + 3"}}));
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
        errors += line["channel"] == "error";
    }
    EXPECT_EQ(errors, 1);
}

}  // namespace
