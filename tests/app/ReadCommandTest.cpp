#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/Paths.h"

namespace {

using testsupport::RunCommand;

// Reading a chapter with a branch: the answer picks the next scene, the closing scene's actions
// mark the chapter finished, and the saved cursor carries the next run on.
class ReadCommandTest : public ::testing::Test {
protected:
    // `expectedStatus` -1: any failure.
    std::string Read(const std::string& arguments, int expectedStatus = 0) {
        std::string output;
        std::string command = testsupport::Binary().string() + " read --content " + content_.string() +
                              " --data " + data_.Path().string() + " 2>/dev/null " + arguments;
        int status = RunCommand(command, output);
        if (expectedStatus >= 0) {
            EXPECT_EQ(status, expectedStatus) << command;
        } else {
            EXPECT_NE(status, 0) << command;
        }
        return output;
    }

    std::filesystem::path content_ = testsupport::Fixture("fixtures/scene/read");
    testsupport::TempDir data_;
};

TEST_F(ReadCommandTest, BranchesEndsTheChapterAndContinuesFromTheSavedCursor) {
    EXPECT_EQ(Read("--answers 1"),
              "== 1 / scene_1 ==\n"
              "Narator: The road splits, ****.\n"
              "  > SoundOn Wind\n"
              "  > AnalitcStoryItem 1 0\n"
              "Me: Which way?\n"
              "  [0] Left\n"
              "  [1] Right\n"
              "Me: Right it is.\n"
              "  > ClockSet 10 30\n"
              "  > SoundOn Bell\n"
              "== 1 / scene_2b ==\n"
              "Me: The right road ends at a hill.\n"
              "  > AnalitcStoryItem 2b 0\n"
              "  > LoadFBVideo 2b\n"
              "== end of chapter ==\n");

    EXPECT_EQ(Read("< /dev/null"),
              "== 2 / scene_4 ==\n"
              "Narator: Home again.\n"
              "  > AnalitcStoryItem 4 0\n"
              "  > LoadFBVideo 4\n"
              "== end of story ==\n");
    EXPECT_EQ(Read("< /dev/null"), "== end of story ==\n");
}

TEST_F(ReadCommandTest, EndOfInputAtAQuestionSavesTheCursorThere) {
    std::string first = Read("--chapter 1 < /dev/null");
    EXPECT_TRUE(first.ends_with("Me: Which way?\n  [0] Left\n  [1] Right\n")) << first;

    // Typed answers: a bad one is asked again. The left road's last line ends the chapter.
    EXPECT_EQ(Read("--chapter 1 <<'EOF'\n7\nleft\n0\nEOF"),
              "== 1 / scene_1 ==\n"
              "  [0] Left\n"
              "  [1] Right\n"
              "  (answer with a number from 0 to 1)\n"
              "  (answer with a number from 0 to 1)\n"
              "Me: Left it is.\n"
              "== 1 / scene_2a ==\n"
              "Me: The left road ends at a river.\n"
              "  > AnalitcStoryItem 2a 0\n"
              "  > LoadFBVideo 2a\n"
              "Me: Time to go home.\n"
              "== end of chapter ==\n");
}

TEST_F(ReadCommandTest, RefusesWhatItCannotRead) {
    // The closing card and the promotion card are no chapters to read.
    for (const char* card : {"9", "3", "Sister"}) {
        EXPECT_EQ(Read(std::string("--chapter ") + card, 1), "") << card;
    }
    Read("--answers 0,x", -1);
    EXPECT_EQ(Read("--answers 5", 1).substr(0, 18), "== 1 / scene_1 ==\n");
}

// A question without answers stops the reading with an error, the cursor kept at the question.
TEST_F(ReadCommandTest, AQuestionWithoutAnswersStopsWithAnError) {
    testsupport::TempDir content;
    std::filesystem::copy(content_, content.Path(), std::filesystem::copy_options::recursive);
    std::ofstream(content.Path() / "TemplateStory/XML/1/_usa/scene_1.xml") << R"(<scene>
  <storyItem type="Choices"><question actor="Me" emotion="Neutral">Well?</question></storyItem>
</scene>)";
    content_ = content.Path();
    const std::string asked = "== 1 / scene_1 ==\nMe: Well?\n  > AnalitcStoryItem 1 0\n";
    EXPECT_EQ(Read("--answers 0", 1), asked);
    EXPECT_EQ(Read("--answers 0", 1), "== 1 / scene_1 ==\n");
}

}  // namespace
