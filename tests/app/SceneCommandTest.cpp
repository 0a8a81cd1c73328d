#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/Paths.h"

namespace {

// The JSON form of a parsed scene: names of types and emotions, numbers for emotions that name
// none, null for unset actions and questions, the word count and what the parser reported.
TEST(SceneCommandTest, PrintsTheParsedRecordsAsJson) {
    testsupport::TempDir content, data;
    std::filesystem::copy(testsupport::Fixture("fixtures/scene/read"), content.Path(),
                          std::filesystem::copy_options::recursive);
    std::ofstream(content.Path() / "TemplateStory/XML/1/_usa/scene_2b.xml") << R"(<scene>
  <storyItem type="StoryLine"><line actor="Me" emotion="Glad" action="">A hill</line></storyItem>
  <storyItem type="ChoicesQuest"><storyItem index="0"/><answer idResponse="0">Up</answer></storyItem>
</scene>)";
    std::string output;
    ASSERT_EQ(testsupport::RunCommand(testsupport::Binary().string() + " scene --json --content " +
                                          content.Path().string() + " --data " + data.Path().string() +
                                          " --chapter 1 --scene scene_2b 2>/dev/null",
                                      output),
              1);  // the scene's errors make it a content error
    nlohmann::json scene = nlohmann::json::parse(output);
    EXPECT_EQ(scene["chapter"], "1");
    EXPECT_EQ(scene["isLast"], true);
    EXPECT_EQ(scene["words"], 2);
    nlohmann::json line = scene["items"][0]["lines"][0];
    EXPECT_EQ(scene["items"][0]["type"], "StoryLine");
    EXPECT_EQ(line["emotion"], 6);
    EXPECT_EQ(line["actions"][0],
              nlohmann::json({{"function", nullptr}, {"params", nlohmann::json::array()}}));
    EXPECT_EQ(line["actions"][1]["function"], "AnalitcStoryItem");
    EXPECT_EQ(line["actions"][3], nlohmann::json({{"function", "Finished"}, {"params", {"1"}}}));
    nlohmann::json quest = scene["items"][1];
    EXPECT_EQ(quest["type"], "ChoicesQuest");
    EXPECT_TRUE(quest["question"].is_null());
    EXPECT_EQ(quest["answers"][0]["idResponse"], 0);
    EXPECT_EQ(quest["responses"][0]["index"], 0);
    int errors = 0;
    for (const nlohmann::json& entry : scene["log"]) {
        errors += entry["channel"] == "error" ? 1 : 0;
    }
    EXPECT_EQ(errors, 3);  // the emotion, the empty action, the missing question
}

}  // namespace
