// The consent panel, the options and the test panel played on the bundled content through
// `templatestory run`.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "support/Paths.h"

namespace {

// Each test has its own temporary data folder, and the tool runs within a test share it. That is
// how a preference set by one process reaches the next.
class ConsentScenarioTest : public ::testing::Test {
protected:
    std::string Templatestory(const std::string& arguments) {
        std::string output;
        // The check is not fatal, since a function that returns a value cannot use ASSERT. After a
        // failed run the test goes on with whatever text the tool printed.
        EXPECT_EQ(testsupport::RunTool(arguments, data.Path(), output), 0) << output;
        return output;
    }

    testsupport::TempDir data;
};

TEST_F(ConsentScenarioTest, AnsweredConsentFrenchAndTheTestersJumpAreStored) {
    Templatestory("prefs set isAppStarted 1 --int");
    std::string transcript = Templatestory(
        "run --content " + (testsupport::SourceDir() / "content").string() + " --log-level off --script " +
        testsupport::Fixture("scenarios/consent-options-tests.run").string());
    EXPECT_NE(transcript.find("call CheckConsent()"), std::string::npos) << transcript;
    // Opening the options reports no consent to the host.
    EXPECT_EQ(transcript.find("call SetGDPRConsent"), std::string::npos);
    EXPECT_EQ(transcript.find("call SetCCPAConsent"), std::string::npos);
    struct Key {
        const char* name;
        const char* value;
    };
    // Each key is read by a new process, so a value passes only if it reached the data folder and
    // did not just live in the run's memory. The tool ends the value with a line break.
    for (Key key : {Key{"currentChapter", "0"}, Key{"currentScene", "2"}, Key{"currentStoryItem", "0"},
                    Key{"currentAnswer", "-1"}, Key{"currentLine", "0"}, Key{"myname", "Qorvanil"},
                    Key{"myAvatarName", "Qorvanil"}, Key{"choosenLanguage", "_fr"}}) {
        EXPECT_EQ(Templatestory(std::string("prefs get ") + key.name), std::string(key.value) + "\n")
            << key.name;
    }
}

TEST_F(ConsentScenarioTest, AMomentOfTheGalleryIsSharedAsAnOpaquePng) {
    Templatestory("prefs set isAppStarted 1 --int");
    std::string transcript = Templatestory(
        "run --content " + (testsupport::SourceDir() / "content").string() + " --log-level off --script " +
        testsupport::Fixture("scenarios/share-moment.run").string());
    std::string file = (data.Path() / "ShareScreenShoot.png").string();
    EXPECT_NE(transcript.find("call ShareToAll(" + file + ", https://templatestory.example/rate)"),
              std::string::npos)
        << transcript;
    std::ifstream in(file, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Guards the index below. A PNG has 8 signature bytes, then 4 for the chunk length, 4 for its
    // type, 4 for the width and 4 for the height. That makes 24, so the bit depth is byte 24 and
    // the colour type byte 25, where 2 means RGB without alpha.
    ASSERT_GT(bytes.size(), 25u);
    EXPECT_EQ(bytes[25], 2) << "PNG colour type";
}

}  // namespace
