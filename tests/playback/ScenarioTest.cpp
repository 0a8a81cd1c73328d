// The bundled story read end to end through `templatestory run`.
#include <gtest/gtest.h>

#include "support/Paths.h"

namespace {

class ScenarioTest : public ::testing::Test {
protected:
    std::string Tool(const std::string& command, const std::string& arguments) {
        return testsupport::Binary().string() + " " + command + " --data " + data.Path().string() + " " +
               arguments;
    }
    int Run(const std::string& scenario, std::string& output) {
        return testsupport::RunCommand(
            Tool("run", "--content " + (testsupport::SourceDir() / "content").string() +
                            " --log-level off --scene MainMenu --script " +
                            testsupport::Fixture("scenarios/" + scenario).string() + " 2>&1"),
            output);
    }

    testsupport::TempDir data;
};

TEST_F(ScenarioTest, ReadsTheFirstSceneIntoTheSecondAndResumesAtTheSavedLine) {
    std::string output;
    EXPECT_EQ(Run("read-scene1.run", output), 0) << output;
}

TEST_F(ScenarioTest, TheEndOfAChapterOpensTheEndMenuAndUnlocksTheNextChapter) {
    std::string output;
    for (const char* setting : {"currentChapter -- 1", "currentScene -- 4", "currentStoryItem -- 3",
                                "currentLine -- 2", "currentAnswer -- -1"}) {
        ASSERT_EQ(testsupport::RunCommand(Tool("prefs", std::string("set --int ") + setting), output), 0)
            << output;
    }
    EXPECT_EQ(Run("chapter-end.run", output), 0) << output;
    ASSERT_EQ(testsupport::RunCommand(Tool("prefs", "get ChapterStatus_2"), output), 0);
    EXPECT_EQ(output, "0\n");  // Unlock
}

}  // namespace
