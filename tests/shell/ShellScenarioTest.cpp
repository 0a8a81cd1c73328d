// The first start and the update pop-up, played on the bundled content through `templatestory run`.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "support/Paths.h"

namespace {

// Each test has its own data folder, and all its tool runs use it. That is how a preference set by
// one run is seen by the next.
class ShellScenarioTest : public ::testing::Test {
protected:
    // Returns the tool's output whether or not it succeeded; a caller that cares about the exit
    // code passes `status`.
    std::string Templatestory(const std::string& arguments, int* status = nullptr) {
        std::string output;
        int code = testsupport::RunTool(arguments, data.Path(), output);
        if (status != nullptr) {
            *status = code;
        }
        return output;
    }
    // Plays `script` on the bundled story; the transcript, with the log in `log`.
    std::string Run(const std::string& script, const std::string& extra = "") {
        std::filesystem::path logFile = data.Path() / "run.log";
        // A test may call Run twice, and without this the second log could still hold lines of the
        // first run.
        std::filesystem::remove(logFile);
        int status = 0;
        std::string output = Templatestory(
            "run --content " + (testsupport::SourceDir() / "content").string() +
                " --log-level off --log-file " + logFile.string() + " --script " + script + " " + extra,
            &status);
        // Not an ASSERT, which would need a function that returns void.
        EXPECT_EQ(status, 0) << output;
        std::ifstream in(logFile);
        log.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return output;
    }
    static std::string Scenario(const char* name) {
        return testsupport::Fixture("scenarios").string() + "/" + name;
    }
    // The part of the transcript that starts with `header`.
    static std::string Section(const std::string& transcript, const std::string& header) {
        // Takes the first match only, so a script with several steps of one kind needs the line
        // number in the header. The section ends before the newline that leads to the next "== ",
        // or at the end of the transcript; a header that isn't found gives an empty string.
        std::size_t start = transcript.find(header);
        if (start == std::string::npos) {
            return {};
        }
        std::size_t end = transcript.find("\n== ", start + 1);
        return transcript.substr(start, end == std::string::npos ? std::string::npos : end - start);
    }
    // Moves on by one character after a match, so overlapping matches count too: "aa" occurs twice
    // in "aaa".
    static int Count(const std::string& text, const std::string& fragment) {
        int count = 0;
        for (std::size_t at = text.find(fragment); at != std::string::npos;
             at = text.find(fragment, at + 1)) {
            ++count;
        }
        return count;
    }

    testsupport::TempDir data;
    std::string log;
};

TEST_F(ShellScenarioTest, FirstStartShowsTheLanguageScreenAndSavesOnPause) {
    std::string transcript = Run(Scenario("startup.run"));
    EXPECT_EQ(Count(transcript, "call enableAds(disable)"), 1) << transcript;
    // The main menu asks for its banner; the back key in the exit state only logs.
    EXPECT_EQ(Count(transcript, "\ncall "), 2);
    EXPECT_NE(Section(transcript, "== back").find("scene: MainMenu"), std::string::npos);
    EXPECT_NE(log.find("Radimo escape za exit"), std::string::npos) << log;
    EXPECT_NE(log.find("Kliknut je StartCMSAction za Exit"), std::string::npos);
    EXPECT_LT(log.find("Out of game"), log.find("...Save progress.."));
    EXPECT_NE(log.find("Back to game"), std::string::npos);
    // Read by a separate run of the tool, so the flag must have reached the data folder and not
    // just the memory of the first run.
    EXPECT_EQ(Templatestory("prefs get isAppStarted"), "1\n");
}

TEST_F(ShellScenarioTest, TheMainMenuTakesOverWellBeforeThreeSeconds) {
    std::filesystem::path script = data.Path() / "early.run";
    // The stream is a temporary that closes at the end of the statement, so the script is complete
    // on disk before the tool reads it. 130 frames are about 2.2 s at 60 frames a second.
    std::ofstream(script) << "frames 130\nscreen\n";
    std::string transcript = Run(script.string());
    EXPECT_NE(Section(transcript, "== screen").find("scene: MainMenu"), std::string::npos) << transcript;
    std::string json = Run(script.string(), "--json");
    // The raw string needs the delimiter x because the text itself contains a closing bracket
    // followed by a quote, which would end a plain one. The match covers the whole list, so the
    // order of the calls counts and a third one would fail.
    EXPECT_NE(json.find(R"x("calls":["enableAds(disable)","showBanner(banner)"])x"), std::string::npos)
        << json;
    EXPECT_NE(json.find(R"("opened":[])"), std::string::npos);
}

TEST_F(ShellScenarioTest, UpdatePopUpClosesOnTheBackKeyAndTapsWaitWhileInputIsOff) {
    // Both preferences have to be stored before the scenario starts, since the run reads them from
    // the data folder. Starting in MainMenu skips the loading scene.
    Templatestory("prefs set ShowPopUpUpdate 1 --int");
    Templatestory("prefs set isAppStarted 1 --int");
    std::string transcript = Run(Scenario("popup.run"), "--scene MainMenu");
    EXPECT_NE(log.find("Radimo escape za popUp!!!"), std::string::npos) << log;
    EXPECT_NE(Section(transcript, "== tap").find("tap Canvas/MainMenu/LikeUsBtn: input off"),
              std::string::npos)
        << transcript;
    int status = 0;
    Templatestory("prefs get ShowPopUpUpdate", &status);
    EXPECT_NE(status, 0);  // the key is gone
}

TEST_F(ShellScenarioTest, TypedNamesAndOpenedLinksShowInTheTranscript) {
    std::filesystem::path script = data.Path() / "links.run";
    // The second `type` aims at a path that doesn't exist: it is reported in the transcript and
    // the script goes on. The typed name contains a space, so the text runs to the end of the
    // line.
    std::ofstream(script) << "wait 3\ntap Canvas/StartLanguage/_usa\nwait 1\n"
                             "type Canvas/InsertName/Panel/InputName Mira Lee\ntype Canvas/Nothing x\n"
                             "tap Canvas/InsertName/Panel/ButtonOK\nwait 1\n"
                             "tap Canvas/MainMenu/LikeUsBtn\nwait 1\ntap Canvas/LikeUs/Panel/BtnWeb\nquit\n";
    std::string transcript = Run(script.string());
    EXPECT_NE(transcript.find("type Canvas/InsertName/Panel/InputName: Mira Lee"), std::string::npos)
        << transcript;
    EXPECT_NE(transcript.find("type Canvas/Nothing: not found"), std::string::npos);
    std::string last = Section(transcript, "== tap (line 10");
    EXPECT_TRUE(last.ends_with("\nopen https://templatestory.example")) << last;
}

TEST_F(ShellScenarioTest, BackKeyInAStoryGoesHomeAndSaves) {
    Templatestory("prefs set isAppStarted 1 --int");
    std::filesystem::path script = data.Path() / "story.run";
    std::ofstream(script)
        << "wait 3\ntap Canvas/MainMenu/ButtonContinue\nwait 1.5\nscreen\nback\nwait 2\nscreen\nquit\n";
    std::string transcript = Run(script.string(), "--scene MainMenu");
    EXPECT_NE(Section(transcript, "== screen (line 4").find("scene: scene_1"), std::string::npos)
        << transcript;
    EXPECT_NE(Section(transcript, "== screen (line 7").find("scene: MainMenu"), std::string::npos)
        << transcript;
    EXPECT_NE(log.find("Radimo escape za story"), std::string::npos);
    EXPECT_NE(log.find("...Save progress.."), std::string::npos);
}

}  // namespace
