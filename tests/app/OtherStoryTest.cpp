// Every front-end on a second, different story (tests/fixtures/other-story): its own scene
// numbers, actors, languages and gallery, on the bundled art and shell layouts.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/Paths.h"

namespace {

class OtherStoryTest : public ::testing::Test {
protected:
    // Runs `templatestory COMMAND ARGUMENTS` on the fixture and this test's store; both streams.
    std::string Tool(const std::string& command, const std::string& arguments, int expectedStatus = 0) {
        std::string output;
        std::string store = command == "lint" ? "" : " --data " + data_.Path().string();
        std::string content = command == "prefs" ? "" : " --content " + content_.string();
        int status = testsupport::RunCommand(
            testsupport::Binary().string() + " " + command + store + content + " " + arguments + " 2>&1",
            output);
        EXPECT_EQ(status, expectedStatus) << command << " " << arguments << "\n" << output;
        return output;
    }
    // Puts the cursor at the start of the chapter with that index.
    void StartAt(int chapter) {
        const std::array<std::string, 5> settings{"currentChapter -- " + std::to_string(chapter),
                                                  "currentScene -- 0", "currentStoryItem -- 0",
                                                  "currentLine -- 0", "currentAnswer -- -1"};
        for (const std::string& setting : settings) {
            Tool("prefs", "set --int " + setting);
        }
    }
    std::string Run(const std::string& scenario, const std::string& extra = "--scene MainMenu") {
        return Tool("run", "--log-level off " + extra + " --script " +
                               testsupport::Fixture("scenarios/" + scenario).string());
    }

    std::filesystem::path content_ = testsupport::Fixture("fixtures/other-story");
    testsupport::TempDir data_;
};

TEST_F(OtherStoryTest, LintFindsNothingAndTheBookHasTheStorysOwnChaptersAndActors) {
    EXPECT_NE(Tool("lint", "").find("0 errors, 0 warnings"), std::string::npos);
    std::string book = Tool("book", "--lang _de --log-level off");
    EXPECT_EQ(book.find("3 playable chapters, 4 cards, 5 actors\n"
                        "chapter 1 [Unlock] \"Die Hafenbäckerei\"\n"
                        "  scene_30 (first)\n  scene_31a (last)\n  scene_31b (last)\n"),
              0u)
        << book;
    EXPECT_NE(book.find("actor Ferryman texture actor_ferryman, text on me, 0 emotions, 2 names"),
              std::string::npos);
    std::string scene = Tool("scene", "--chapter 1 --scene scene_31a --log-level off");
    EXPECT_NE(scene.find("> LoadFBVideo 31a\n    > Finished 1\n"), std::string::npos) << scene;
}

// `text` with its first `from` replaced by `to`.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    return text.replace(text.find(from), from.size(), to);
}

void Rewrite(const std::filesystem::path& file, const std::string& from, const std::string& to) {
    std::stringstream bytes;
    bytes << std::ifstream(file).rdbuf();
    std::string text = Replaced(bytes.str(), from, to);
    std::filesystem::remove(file);  // a link to the fixture's file: the copy gets its own
    std::ofstream(file) << text;
}

// The book against the layouts: a scene the build list lacks cannot be entered, an actor without
// a panel or rig speaks from the common box without its picture.
TEST_F(OtherStoryTest, LintTellsOfASceneOutsideTheBuildListAndAnActorOffStage) {
    testsupport::TempDir copy;
    std::filesystem::copy(content_, copy.Path(), std::filesystem::copy_options::recursive);
    const std::filesystem::path layouts = copy.Path() / "TemplateStory/Layouts";
    Rewrite(layouts / "BuildList.xml", "  <Scene name=\"scene_31b\"/>\n", "");
    Rewrite(layouts / "StoryScene.xml", "name=\"Actor_Ferryman\"", "name=\"Actor_Oskar\"");
    // A card's scenes are never played: no layout needed.
    Rewrite(copy.Path() / "TemplateStory/XML/StoryBook.xml", "<lang langauge=\"_de\">Bald mehr...</lang>",
            "<lang langauge=\"_de\">Bald mehr...</lang><scene name=\"scene_77\"/>");
    content_ = copy.Path();
    std::string output = Tool("lint", "", 1);
    const std::string book = (copy.Path() / "TemplateStory/XML/StoryBook.xml").string();
    EXPECT_EQ(output.substr(0, output.rfind(" in ")),
              book +
                  ":11: error: scene \"scene_31b\" is not in the build list "
                  "(TemplateStory/Layouts/BuildList.xml)\n" +
                  book +
                  ":67: warning: actor \"Ferryman\" has no panel "
                  "\"Canvas/Panel/Talk/Actor_Ferryman\" nor rig \"Actors/Ferryman\" in "
                  "TemplateStory/Layouts/StoryScene.xml\n"
                  "lint: 1 error, 1 warning");
}

// Each answer of the first question takes its own road to the shared ending; the next run goes on
// from the saved place, chapter by chapter, to the story's end.
TEST_F(OtherStoryTest, ReadTakesEachBranchAndResumesToTheEnd) {
    std::string asked = Tool("read", "--log-level off --lang _de < /dev/null");  // no answer given
    EXPECT_NE(asked.find("  [1] Es kann warten.\nYour place is saved."), std::string::npos) << asked;
    std::string skipped = Tool("read", "--answers 1 --log-level off --lang _de");
    EXPECT_EQ(skipped.find("== 1 / scene_30 ==\nBäckerin Ida: Wer bringt den Korb zur Insel?\n"), 0u)
        << skipped;
    EXPECT_NE(skipped.find("Bäckerin Ida: Dann muss Oskar noch einen Tag warten.\n== 1 / scene_31b =="),
              std::string::npos)
        << skipped;
    EXPECT_NE(skipped.find("== end of chapter ==\nChapter 2 opens in 10 s."), std::string::npos);

    Tool("prefs", "clear");
    std::string rowed = Tool("read", "--answers 0 --all --log-level off");
    EXPECT_NE(rowed.find("== 1 / scene_31a ==\nOld Oskar: Fresh bread"), std::string::npos) << rowed;
    EXPECT_NE(rowed.find("== 1 / scene_31b =="), std::string::npos);
    std::string second = Tool("read", "--answers 1 --all --log-level off");
    EXPECT_EQ(second.find("== 2 / scene_33 =="), 0u) << second;
    EXPECT_NE(second.find("  [1] Right.\n== 2 / scene_34 =="), std::string::npos);  // no response
    std::string third = Tool("read", "--all --log-level off < /dev/null");
    EXPECT_NE(third.find("THE END !!!\n== end of story =="), std::string::npos) << third;
}

TEST_F(OtherStoryTest, AFirstStartShowsTheStorysLanguagesChaptersAndFirstScene) {
    Run("other-story-start.run", "");
}

TEST_F(OtherStoryTest, AnAnswerSkipsAClosingSceneTheTimerOpensTheNextChapterAndTheMomentShows) {
    Run("other-story-branch.run");
}

TEST_F(OtherStoryTest, AQuestAnswerWithoutResponseGoesOnIntoTheClosingScene) {
    StartAt(1);
    Run("other-story-quest.run");
}

TEST_F(OtherStoryTest, TheTerminalPlayerShowsTheStorysChapterCards) {
    std::string output;
    int status = testsupport::RunCommand(
        "(sleep 4; echo 8; sleep 1; echo 7; sleep 1.5; echo 1; sleep 1.5; echo q) | " +
            testsupport::Binary().string() + " play --tty --content " + content_.string() + " --data " +
            data_.Path().string() + " --log-level off 2>&1",
        output);
    ASSERT_EQ(status, 0) << output;
    EXPECT_NE(output.find("[8] Canvas/StartLanguage/_de \"Deutsch\""), std::string::npos) << output;
    EXPECT_NE(output.find("Card_1 \"Die Hafenbäckerei\""), std::string::npos) << output;
    EXPECT_NE(output.find("Your place is saved."), std::string::npos);
}

}  // namespace
