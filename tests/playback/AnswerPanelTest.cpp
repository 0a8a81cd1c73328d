// The answer panels: the speech box riding the question panel in and staying home after an answer,
// and what the quest panel leaves alone.
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "playback/PlaybackScene.h"
#include "progress/GlobalVariables.h"

namespace {

using TemplateStory::GlobalVariables;
using testsupport::PlaybackScene;

class AnswerPanelTest : public ::testing::Test {
protected:
    // Plays `fixture` up to its question's panel, opened this frame.
    void OpenQuestion(const std::string& fixture) {
        scene.SetScenes({fixture});
        scene.Play();
        scene.Step(60);
        scene.Box().Next();
    }
    engine::Object* At(const std::string& path) { return scene.game.engine.Find(path); }
    engine::Object* BoxParent() { return scene.Box().Owner().Parent(); }
    float HolderAlpha() {
        return At("Canvas/Panel/Talk/Actor_Text")->GetComponent<engine::CanvasGroup>()->Alpha();
    }

    PlaybackScene scene;
    const std::string home = "Canvas/Panel/Talk/Actor_Text/HolderTexBox/PositionTexBox";
    const std::string holder = "Canvas/Panel/Talk/Choiceser/TextHolder/PositionTexBox";
};

TEST_F(AnswerPanelTest, TheBoxJoinsThePanelOnlyOnceItsHolderHasComeUpToIt) {
    OpenQuestion("LastQuestion.xml");
    scene.Step();
    EXPECT_EQ(GlobalVariables::isChoserAnima, 1);  // the rise's event at its start came in its first step
    scene.Step(20);                                // the holder is still below the box
    EXPECT_EQ(BoxParent(), At(home));
    scene.Step(10);
    EXPECT_EQ(BoxParent(), At(holder));
    EXPECT_FLOAT_EQ(scene.Box().Owner().LocalPosition().y, 10);
    EXPECT_EQ(scene.Box().Owner().Width(), 580);
    EXPECT_EQ(HolderAlpha(), 0);
    scene.Step(30);
    EXPECT_FLOAT_EQ(scene.Box().Owner().WorldPosition().y, 510);  // it rode with the panel
}

TEST_F(AnswerPanelTest, AfterAnAnswerTheBoxStaysHomeWhileThePanelSinks) {
    OpenQuestion("LastQuestion.xml");
    scene.Step(60);
    scene.Tap("Canvas/Panel/Talk/Choiceser/Answer0");
    // The sink's event at its start fires in the step that enters it, before the slide looks again.
    EXPECT_EQ(GlobalVariables::isChoserAnima, 2);
    EXPECT_EQ(BoxParent(), At(home));
    scene.Step(40);
    EXPECT_EQ(BoxParent(), At(home));
    EXPECT_EQ(scene.Box().Owner().AnchoredPosition(), (engine::Vec2{0, 0}));
    EXPECT_FALSE(scene.Story().isSetOldValue);
    EXPECT_EQ(HolderAlpha(), 1);
    EXPECT_EQ(At("Canvas/Panel/Talk/BlackCoverChoiceser")->AnchoredPosition().y, 3000);
}

TEST_F(AnswerPanelTest, TheQuestPanelKeepsTheBoxWidthAndTheHolderTransparency) {
    OpenQuestion("Quest.xml");
    scene.Step(60);
    EXPECT_EQ(scene.Box().Owner().Width(), 610);
    EXPECT_EQ(HolderAlpha(), 1);
    EXPECT_EQ(At("Canvas/Panel/Talk/BlackCoverChoiceser")->AnchoredPosition().y, 0);
    EXPECT_EQ(scene.TextAt("Canvas/Panel/Talk/ChoiceserQuest/Answer1/Text"), "Right");
    EXPECT_FALSE(scene.Active("Canvas/Panel/Talk/ChoiceserQuest/Answer2"));
}

TEST_F(AnswerPanelTest, AQuestAnsweredWithoutASlideLeavesTheBoxWhereItIs) {
    OpenQuestion("Quest.xml");
    engine::Object* granny = At("Canvas/Panel/Talk/Actor_Granny");
    scene.Box().SetPosition(granny);
    scene.Tap("Canvas/Panel/Talk/ChoiceserQuest/Answer1");
    EXPECT_EQ(BoxParent(), granny->FindChild("HolderTexBox/PositionTexBox"));
    scene.Step(60);
    EXPECT_EQ(scene.Label(), "Right it is.");
}

TEST_F(AnswerPanelTest, TheLayoutsAnswerSequenceBringsTheShownButtonsInHalfASecondApart) {
    OpenQuestion("Question.xml");  // here that stops at the question's own line
    scene.Step(60);
    scene.Box().Next();
    auto open = [this](int i) {
        return At("Canvas/Panel/Talk/Choiceser/Answer" + std::to_string(i))
            ->GetComponent<engine::Animator>()
            ->GetBool("IsOpen");
    };
    scene.Story().CallMethod("AnswerAnimation");
    scene.Step(30);
    EXPECT_FALSE(open(0));
    scene.Step(2);
    EXPECT_TRUE(open(0));
    EXPECT_FALSE(open(1));
    scene.Step(30);
    EXPECT_TRUE(open(1));
}

TEST_F(AnswerPanelTest, FewerThanFourButtonsAreFilledWithOneError) {
    scene.SetScenes({"Question.xml"});
    scene.Play();
    scene.Story().listBtnAnswers.resize(2);
    scene.Step(60);
    scene.Box().Next();
    scene.Step(60);
    scene.game.log.Clear();
    scene.Box().Next();
    EXPECT_EQ(scene.TextAt("Canvas/Panel/Talk/Choiceser/Answer1/Text"), "Fay second");
    EXPECT_EQ(scene.Errors(),
              std::vector<std::string>{"ShowChoiceser: the panel has 2 answer buttons, 4 expected"});
}

}  // namespace
