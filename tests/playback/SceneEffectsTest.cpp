// The story player's scene effects: each operation with "On" and with another value, and the
// state it leaves its object in.
#include <gtest/gtest.h>

#include <functional>

#include "engine/animation/Animator.h"
#include "engine/core/Object.h"
#include "engine/media/ParticleSystem.h"
#include "playback/PlaybackScene.h"

namespace {

using TemplateStory::StoryManager;
using testsupport::PlaybackScene;

// The trailing slash lets PathOf append an object's name directly.
constexpr const char* kTalk = "Canvas/Panel/Talk/";

// One row of the table: an operation, the object it acts on and the activity expected of that
// object for both values. The aggregate has no constructor, so Shows and Switches fill its members
// in declaration order.
struct EffectCase {
    std::string name;
    // Both kinds of operation fit this signature: the wrapper made by Shows ignores the string,
    // the one made by Switches passes it on.
    std::function<void(StoryManager&, const std::string&)> run;
    std::string object;      // under Talk, or a full path from "CanvasBack"
    bool shownOn, shownOff;  // its activity after "On", after "Off" (each on a fresh scene)

    // The case's own label in test output, not a dump of its bytes.
    friend void PrintTo(const EffectCase& c, std::ostream* out) { *out << c.name; }
};

class SceneEffectsTest : public ::testing::TestWithParam<EffectCase> {};

// Short names are taken as children of Talk, so "FadeIn" becomes "Canvas/Panel/Talk/FadeIn", while
// a path that starts with "CanvasBack" is returned unchanged.
std::string PathOf(const std::string& object) {
    return object.starts_with("CanvasBack") ? object : kTalk + object;
}

// Builds a new scene for either value, so an object shown by "On" cannot still be showing when
// "Off" is checked. The log is cleared after Play to keep start-up messages out of the error
// check.
TEST_P(SceneEffectsTest, OnAndAnotherValue) {
    const EffectCase& c = GetParam();
    for (const char* value : {"On", "Off"}) {
        PlaybackScene scene;
        scene.SetScenes({"Question.xml"});
        scene.Play();
        scene.game.log.Clear();
        c.run(scene.Story(), value);
        // The value is turned into a std::string because comparing the const char* with a literal
        // would compare addresses.
        EXPECT_EQ(scene.Active(PathOf(c.object)), std::string(value) == "On" ? c.shownOn : c.shownOff)
            << value;
        EXPECT_TRUE(scene.Errors().empty()) << value;
    }
}

// Operations without a parameter only ever show their object.
EffectCase Shows(std::string name, void (StoryManager::*op)(), std::string object) {
    // The member pointer is captured by value, so the stored function stays valid after Shows
    // returns. Both expectations are true because the value never reaches the operation.
    return {std::move(name), [op](StoryManager& s, const std::string&) { (s.*op)(); }, std::move(object),
            true, true};
}

// With the default the object must be hidden after "Off"; an operation that shows its object for
// any value passes true instead.
EffectCase Switches(std::string name, void (StoryManager::*op)(const std::string&), std::string object,
                    bool shownOff = false) {
    return {std::move(name), [op](StoryManager& s, const std::string& v) { (s.*op)(v); }, std::move(object),
            true, shownOff};
}

// The last argument makes the case name part of the test name, so names must be unique and hold
// only letters, digits and underscores. Sentinel therefore has two rows with different names: the
// same operation is run twice to check two objects.
INSTANTIATE_TEST_SUITE_P(
    Effects, SceneEffectsTest,
    ::testing::Values(
        Shows("PaperAnimation", &StoryManager::PaperAnimation, "PaperFlaying"),
        Shows("PhotoAnimation", &StoryManager::PhotoAnimation, "FoundPhoto"),
        Shows("FoundItem", &StoryManager::FoundItem, "FoundItem"),
        Shows("FoundItem2", &StoryManager::FoundItem2, "FoundItem2"),
        Shows("UnconsciousAnimation", &StoryManager::UnconsciousAnimation, "Unconscious"),
        Shows("FadeInAnimation", &StoryManager::FadeInAnimation, "FadeIn"),
        Shows("MomentAnimation", &StoryManager::MomentAnimation, "Moment"),
        Shows("MomentAnimationShare", &StoryManager::MomentAnimationShare, "MomentShare"),
        Switches("MomentAnimationStay", &StoryManager::MomentAnimationStay, "MomentStay"),
        Switches("MomentAnimationStay1", &StoryManager::MomentAnimationStay1, "MomentStay1"),
        Switches("MomentAnimationStay2", &StoryManager::MomentAnimationStay2, "MomentStay2"),
        Switches("ShowItem", &StoryManager::ShowItem, "ShowItem"),
        Switches("BallSetActive", &StoryManager::BallSetActive, "BasketballMoving"),
        Switches("Sentinel", &StoryManager::Sentinel, "CanvasBack/Panel/Background/Image1/Sentinel1"),
        Switches("SentinelTwo", &StoryManager::Sentinel, "CanvasBack/Panel/Background/Image1/Sentinel2"),
        // Off leaves the particles' object as it was: hidden here.
        Switches("ParticleOn", &StoryManager::ParticleOn, "Particle"),
        // Any animal starts the game.
        Switches("MiniGame", &StoryManager::MiniGame, "MiniGame", true)),
    [](const ::testing::TestParamInfo<EffectCase>& info) { return info.param.name; });

// Looks at component state, which the activity checks of the table cannot see.
TEST(SceneEffectsStateTest, ParticlesGrandpaAndBallReachTheirComponents) {
    PlaybackScene scene;
    scene.SetScenes({"Question.xml"});
    scene.Play();
    scene.game.log.Clear();
    StoryManager& story = scene.Story();
    auto* sparks =
        scene.game.engine.Find("Canvas/Panel/Talk/Particle/Sparks")->GetComponent<engine::ParticleSystem>();
    story.ParticleOn("On");
    EXPECT_TRUE(sparks->IsEmitting());
    story.ParticleOn("on");  // not exactly "On": off
    // Switching off stops the playback and disables the emission, yet the object stays active, as
    // the earlier "On" had left it.
    EXPECT_FALSE(sparks->IsPlaying());
    EXPECT_FALSE(sparks->EmissionEnabled());
    EXPECT_TRUE(scene.Active("Canvas/Panel/Talk/Particle"));

    auto* grandpa =
        scene.game.engine.Find("Canvas/Panel/Talk/MomentGrandpa")->GetComponent<engine::Animator>();
    story.MomentGrandpa("On");
    // The animator's flag has to follow the value in both directions.
    EXPECT_TRUE(grandpa->GetBool("IsOpen"));
    story.MomentGrandpa("Off");
    EXPECT_FALSE(grandpa->GetBool("IsOpen"));
    EXPECT_TRUE(scene.Errors().empty());
}

// The object is destroyed and a frame is stepped before the operation runs. The call has to return
// normally, since an escaping exception would fail the test, and the log must name both the
// operation and the full path it looked for.
TEST(SceneEffectsStateTest, AMissingObjectIsNamedAndTheStoryGoesOn) {
    PlaybackScene scene;
    scene.SetScenes({"Question.xml"});
    scene.Play();
    scene.game.engine.Destroy(*scene.game.engine.Find("Canvas/Panel/Talk/FoundItem"));
    scene.Step();
    scene.Story().FoundItem();
    EXPECT_TRUE(scene.game.log.Contains("FoundItem: no object \"Canvas/Panel/Talk/FoundItem\""));
}

}  // namespace
