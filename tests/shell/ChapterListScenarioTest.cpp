// The chapter list on the bundled story through `templatestory run`: countdown, locked card,
// rewarded unlock, promotion link, and the unlock by the timer.
#include <gtest/gtest.h>

#include "support/Paths.h"

namespace {

class ChapterListScenarioTest : public ::testing::Test {
protected:
    // Runs the command-line tool against this fixture's data directory, so a preference written by
    // one call is still there for the next. Callers that pass no status pointer drop the exit code
    // and see a failure through the returned text alone.
    std::string Tool(const std::string& arguments, int* status = nullptr) {
        std::string output;
        int code = testsupport::RunTool(arguments, data.Path(), output);
        if (status != nullptr) {
            *status = code;
        }
        return output;
    }
    // The isAppStarted preference is written before the run, because the scenario reads the same
    // data directory. A non-zero exit prints the whole transcript.
    std::string Play(const char* scenario) {
        Tool("prefs set isAppStarted 1 --int");
        int status = 0;
        std::string transcript = Tool("run --content " + (testsupport::SourceDir() / "content").string() +
                                          " --log-level off --script " +
                                          testsupport::Fixture(std::string("scenarios/") + scenario).string(),
                                      &status);
        EXPECT_EQ(status, 0) << transcript;
        return transcript;
    }

    testsupport::TempDir data;
};

TEST_F(ChapterListScenarioTest, WaitingCardIsUnlockedByAFinishedReward) {
    const std::string transcript = Play("chapter-list.run");
    const std::string scheduled = "call sendNotification(Chapter unlocked., 10, 1112332)";
    const std::size_t first = transcript.find(scheduled);
    ASSERT_NE(first, std::string::npos) << transcript;
    // The search resumes one character past the first hit, so a second scheduling anywhere later
    // in the transcript fails the test.
    EXPECT_EQ(transcript.find(scheduled, first + 1), std::string::npos) << "scheduled twice";
    const std::size_t asked = transcript.find("call flurryAnalytics(GetReward2)");
    // The newline inside the searched text requires the two calls on consecutive lines: the cancel
    // must directly follow the reward event.
    const std::size_t received =
        transcript.find("call flurryAnalytics(RecivedReward2)\ncall cancelNotification(1112332)");
    EXPECT_NE(asked, std::string::npos);
    EXPECT_NE(received, std::string::npos);
    // A missing call yields npos, the largest size value, so this order check could pass without
    // the reward; the two checks above rule that out.
    EXPECT_LT(asked, received);
    EXPECT_NE(transcript.find("call flurryAnalytics(Promotion_Duskmere)\nopen "
                              "https://templatestory.example/play/lantern-keepers"),
              std::string::npos);
    EXPECT_EQ(Tool("prefs get ChapterReward"), "1\n");
    EXPECT_EQ(Tool("prefs get ChapterStatus_1"), "0\n");
}

TEST_F(ChapterListScenarioTest, WaitingCardOpensWhenItsTimeIsUp) {
    const std::string transcript = Play("chapter-list-timer.run");
    EXPECT_EQ(transcript.find("cancelNotification"), std::string::npos) << transcript;
    EXPECT_EQ(Tool("prefs get ChapterStatus_1"), "0\n");
}

}  // namespace
