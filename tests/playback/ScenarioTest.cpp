// The bundled story read end to end through `templatestory run`.
#include <gtest/gtest.h>

#include <array>

#include "support/Paths.h"

namespace {

// Drives the built program as a separate process. Commands within a test share one data directory,
// so settings written by prefs are there for the run, and what the run saves can be read back
// afterwards.
class ScenarioTest : public ::testing::Test {
protected:
    std::string Tool(const std::string& command, const std::string& arguments) {
        return testsupport::Binary().string() + " " + command + " --data " + data.Path().string() + " " +
               arguments;
    }
    int Run(const std::string& scenario, std::string& output) {
        // The scenario's verdict is the exit status, 0 for success. Error output is folded into
        // the same text, so a failing test can print it.
        return testsupport::RunCommand(
            Tool("run", "--content " + (testsupport::SourceDir() / "content").string() +
                            " --log-level off --scene MainMenu --script " +
                            testsupport::Fixture("scenarios/" + scenario).string() + " 2>&1"),
            output);
    }

    // Puts the cursor at chapter/scene/item/line with no answer chosen, then runs the scenario.
    int RunAt(const std::string& scenario, const std::array<int, 4>& cursor, std::string& output) {
        const std::array<const char*, 4> keys{"currentChapter", "currentScene", "currentStoryItem",
                                              "currentLine"};
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const std::string setting = std::string(keys[i]) + " -- " + std::to_string(cursor[i]);
            // A setting that cannot be written ends the attempt with 1 and its own output, so the
            // scenario never starts from a wrong place.
            if (testsupport::RunCommand(Tool("prefs", "set --int " + setting), output) != 0) {
                return 1;
            }
        }
        // The -- ends the options, so that -1 is taken as a value.
        if (testsupport::RunCommand(Tool("prefs", "set --int currentAnswer -- -1"), output) != 0) {
            return 1;
        }
        return Run(scenario, output);
    }

    testsupport::TempDir data;
};

TEST_F(ScenarioTest, ReadsTheFirstSceneIntoTheSecondAndResumesAtTheSavedLine) {
    std::string output;
    EXPECT_EQ(Run("read-scene1.run", output), 0) << output;
}

TEST_F(ScenarioTest, TheEndOfAChapterOpensTheEndMenuAndUnlocksTheNextChapter) {
    std::string output;
    // Chapter index 1 is the second chapter, so the one to be unlocked is index 2, read back below
    // as ChapterStatus_2.
    for (const char* setting : {"currentChapter -- 1", "currentScene -- 4", "currentStoryItem -- 3",
                                "currentLine -- 2", "currentAnswer -- -1"}) {
        ASSERT_EQ(testsupport::RunCommand(Tool("prefs", std::string("set --int ") + setting), output), 0)
            << output;
    }
    EXPECT_EQ(Run("chapter-end.run", output), 0) << output;
    ASSERT_EQ(testsupport::RunCommand(Tool("prefs", "get ChapterStatus_2"), output), 0);
    EXPECT_EQ(output, "0\n");  // Unlock
}

struct ActionScenario {
    const char* script;
    std::array<int, 4> cursor;

    // The case's own label in test output, not a dump of its bytes.
    friend void PrintTo(const ActionScenario& c, std::ostream* out) { *out << c.script; }
};

// Inherits the fixture, so each case gets a data directory of its own and no cursor carries over
// to the next.
class ActionScenarioTest : public ScenarioTest, public ::testing::WithParamInterface<ActionScenario> {};

TEST_P(ActionScenarioTest, PlaysThroughTheBundledStory) {
    std::string output;
    EXPECT_EQ(RunAt(GetParam().script, GetParam().cursor, output), 0) << output;
}

INSTANTIATE_TEST_SUITE_P(Actions, ActionScenarioTest,
                         ::testing::Values(ActionScenario{"actions-tower.run", {0, 3, 0, 0}},
                                           ActionScenario{"actions-phone.run", {1, 3, 1, 0}},
                                           ActionScenario{"actions-minigame.run", {2, 0, 1, 4}},
                                           ActionScenario{"actions-editor.run", {1, 0, 1, 6}}),
                         [](const ::testing::TestParamInfo<ActionScenario>& info) {
                             const std::string name = info.param.script;
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so the hyphen and the dot must go: in actions-tower.run the
                             // dot is at 13, and 13 - 8 = 5 characters leave tower.
                             return name.substr(8, name.find('.') - 8);  // "actions-" and ".run" off
                         });

TEST_F(ScenarioTest, AnAnsweredQuestionTakesItsAnswerButtonsAway) {
    std::string output;
    EXPECT_EQ(RunAt("answers.run", {0, 3, 2, 0}, output), 0) << output;
}

TEST_F(ScenarioTest, TheEditorActionLeavesNoKeyOnceItHasRunTwice) {
    std::string output;
    // Has to succeed first, or the missing key below would prove nothing: get exits with a
    // non-zero status when there is no such key.
    ASSERT_EQ(RunAt("actions-editor.run", {1, 0, 1, 6}, output), 0) << output;
    EXPECT_NE(testsupport::RunCommand(Tool("prefs", "get ShowEditAvatar") + " 2>&1", output), 0) << output;
}

}  // namespace
