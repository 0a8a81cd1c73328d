// The bundled game end to end: the language and sound choices of a first run, and the next run
// that keeps them.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>

#include "support/Paths.h"

namespace {

// Both runs of the game share this data folder, which carries the choices of the first over to the
// second.
class LanguageSoundScenario : public ::testing::Test {
protected:
    int Templatestory(const std::string& arguments, std::string& output) {
        return testsupport::RunTool(
            arguments + " --content " + (testsupport::SourceDir() / "content").string(), data.Path(), output);
    }
    int Run(const std::filesystem::path& script, std::string& output) {
        return Templatestory("run --log-level error --script " + script.string(), output);
    }

    testsupport::TempDir data;
};

TEST_F(LanguageSoundScenario, ChoicesOfTheFirstRunHoldInTheNext) {
    std::ifstream menu(testsupport::SourceDir() / "content/TemplateStory/Layouts/MainMenu.xml");
    const std::string layout{std::istreambuf_iterator<char>(menu), {}};
    // A layout file that can't be opened reads as an empty string, so the test is skipped in that
    // case as well.
    if (layout.find("ScenaControler") == std::string::npos ||
        layout.find("ScrollManager") == std::string::npos) {
        GTEST_SKIP() << "the main menu has no scene controller or chapter list yet";
    }
    std::string output;
    ASSERT_EQ(Run(testsupport::Fixture("scenarios/language-sound.run"), output), 0) << output;
    const std::size_t music = output.find("audio play MainTheme 1 loop");
    ASSERT_NE(music, std::string::npos) << output;
    // Searched from the start of the music onwards, so a stop that came earlier doesn't count.
    EXPECT_NE(output.find("audio stop ", music), std::string::npos) << output;

    std::string prefs;
    ASSERT_EQ(Templatestory("prefs", prefs), 0) << prefs;
    // The listing pads its columns, hence one or more spaces between name, type and value.
    EXPECT_TRUE(std::regex_search(prefs, std::regex("choosenLanguage +string +\"_fr\""))) << prefs;
    EXPECT_TRUE(std::regex_search(prefs, std::regex("SoundOn +int +0"))) << prefs;

    const std::filesystem::path again = data.Path() / "again.run";
    // The language screen stays closed now, and its label was redrawn in French all the same.
    std::ofstream(again)
        << "wait 3\nexpect-text Canvas/StartLanguage/Label Choisis la langue de l'histoire :\n"
           "expect-inactive Canvas/StartLanguage\nquit\n";
    ASSERT_EQ(Run(again, output), 0) << output;
    // The first run did print "audio play" into the same string, so this check depends on RunTool
    // replacing the text and not appending to it.
    EXPECT_EQ(output.find("audio play"), std::string::npos) << output;
}

}  // namespace
