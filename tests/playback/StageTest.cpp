// The stage as far as the story player needs it: which side the actor camera swings to, the
// common holder's transparency and the name plate.
#include "actors/ActorManager.h"

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "playback/PlaybackScene.h"
#include "progress/GlobalVariables.h"

namespace {

using TemplateStory::ActorManager;
using TemplateStory::GlobalVariables;
using testsupport::PlaybackScene;

class StageTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene.SetScenes({"Question.xml"});
        scene.Play();
        scene.Step(60);
    }
    ActorManager& Stage() { return *scene.game.engine.Find("Aplikacija")->GetComponent<ActorManager>(); }
    // The side the camera swung to for `actor` ("Still" when it did not move).
    std::string SwingFor(const std::string& actor) {
        TemplateStory::Line line;
        line.actor = actor;
        Stage().SetActor(line);
        scene.Step();
        auto* camera = scene.game.engine.Find("Actor Camera")->GetComponent<engine::Animator>();
        std::string side(camera->CurrentStateName(0));
        scene.Step(10);
        return side;
    }
    float HolderAlpha() {
        return scene.game.engine.Find("Canvas/Panel/Talk/Actor_Text")
            ->GetComponent<engine::CanvasGroup>()
            ->Alpha();
    }

    PlaybackScene scene;
};

TEST_F(StageTest, TheCameraSwingsTowardsTheSideOfItsNewRig) {
    EXPECT_EQ(SwingFor("Me"), "Left");
    EXPECT_EQ(SwingFor("Me"), "Still");  // already there: the box snaps to full size instead
    EXPECT_EQ(SwingFor("Hiro"), "Left");
    EXPECT_EQ(SwingFor("Me"), "Right");
    EXPECT_EQ(SwingFor("Granny"), "Left");
    EXPECT_EQ(GlobalVariables::actorToShow, "null");
    EXPECT_EQ(SwingFor("Hiro"), "Right");
}

TEST_F(StageTest, TheHolderAndTheNamePlateFollowWhereTheTextIsShown) {
    const std::string plate = "Canvas/Panel/Talk/Actor_Text/Name";
    SwingFor("Granny");
    EXPECT_EQ(HolderAlpha(), 1);
    EXPECT_FALSE(scene.Active(plate));
    SwingFor("Narator");  // its text is on its own panel
    EXPECT_EQ(HolderAlpha(), 0);
    EXPECT_TRUE(scene.Active(plate));
    EXPECT_EQ(scene.TextAt(plate), "");
    SwingFor("Me");
    EXPECT_EQ(HolderAlpha(), 1);
    EXPECT_EQ(scene.TextAt(plate), "Ana");
}

TEST_F(StageTest, AnUnknownSpeakerIsAnErrorAndTheLineStillTypes) {
    scene.game.log.Clear();
    scene.Box().ShowLine({"Who?", "Stranger", {}, {}});
    SwingFor("Stranger");
    EXPECT_EQ(scene.Errors(), std::vector<std::string>{"Ne postoji actor : -Stranger-"});
    EXPECT_EQ(scene.Label(), "Who?");
}

}  // namespace
