// The action dispatcher's frame: what each kind of action does or logs.
#include "playback/ActionManager.h"

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "playback/PlaybackScene.h"

namespace {

using TemplateStory::ActionManager;
using TemplateStory::ActionStory;
using testsupport::PlaybackScene;

struct ActionCase {
    std::string name;
    std::string action;  // as written in a scene file; empty: an action without a name
    std::string logged;  // the line it leaves in the log, if any
    std::string key;     // a store key it writes, with its value
    std::string value;

    // The case's own label in test output, not a dump of its bytes.
    friend void PrintTo(const ActionCase& c, std::ostream* out) { *out << c.name; }
};

class ActionManagerTest : public ::testing::TestWithParam<ActionCase> {};

TEST_P(ActionManagerTest, DoesOrReports) {
    const ActionCase& c = GetParam();
    PlaybackScene scene;
    scene.SetScenes({"Question.xml"});
    scene.Play();
    scene.game.log.SetLevel(platform::LogChannel::Debug);
    scene.game.log.Clear();
    ActionStory action;
    if (!c.action.empty()) {
        action.SetAction(c.action);
    }
    scene.game.engine.Find("Aplikacija")->GetComponent<ActionManager>()->DoAction(action);
    if (!c.logged.empty()) {
        EXPECT_TRUE(scene.game.log.Contains(c.logged)) << c.logged;
    }
    if (!c.key.empty()) {
        EXPECT_EQ(scene.game.store->GetString(c.key), c.value);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Actions, ActionManagerTest,
    ::testing::Values(
        ActionCase{"WithoutAName", "", "Nema akcije za ovaj deo price!!!", "", ""},
        ActionCase{"UnknownName", "Dance_fast", "Ne postoji HANDLER za funkciju : Dance", "", ""},
        ActionCase{"NamesAreCaseSensitive", "nextScene_3", "Ne postoji HANDLER za funkciju : nextScene", "",
                   ""},
        ActionCase{"MissingParameter", "ClockSet_10", "ClockSet: 2 parameters needed, 1 given", "", ""},
        ActionCase{"RouteChoice", "NextScene_23a", "", "NextScene_scene_1", "23a"},
        ActionCase{"FinishedChapter", "Finished_1", "", "Finished_1", "End"}),
    [](const ::testing::TestParamInfo<ActionCase>& info) { return info.param.name; });

TEST(ActionManagerRowsTest, ShowChapterNameAndShowChoiceserReachTheStoryPlayer) {
    PlaybackScene scene;
    scene.SetScenes({"Question.xml"});
    scene.Play();
    auto* actions = scene.game.engine.Find("Aplikacija")->GetComponent<ActionManager>();
    actions->DoAction(ActionStory("ShowChapterName_"));
    EXPECT_EQ(scene.TextAt("Canvas/Panel/Talk/ChapterName/Holder/Text"), "Title");
    scene.Step(60);
    scene.Box().Next();  // on to the question's line, still typing
    actions->DoAction(ActionStory("ShowChoiceser_"));
    EXPECT_TRUE(scene.Active("Canvas/Panel/Talk/Choiceser/Answer1"));
    EXPECT_EQ(scene.Label(), "Which?");
}

}  // namespace
