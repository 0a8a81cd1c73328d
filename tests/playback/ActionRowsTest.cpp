// What each scripted action does to the scene, the store and the host, observed after its actions
// have run and a given time has passed.
#include <gtest/gtest.h>

#include <functional>

#include "engine/animation/Animator.h"
#include "engine/core/Object.h"
#include "engine/media/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "playback/ActionManager.h"
#include "playback/MiniGameInScene.h"
#include "playback/PlaybackScene.h"
#include "progress/GlobalVariables.h"

namespace {

using TemplateStory::ActionManager;
using TemplateStory::ActionStory;
using testsupport::PlaybackScene;

// Turns the seconds of a case into frames for Step, so it has to match the frame rate that Step
// advances by.
constexpr int kFps = 60;

// The path must name an existing object that carries an Animator, as neither lookup is checked
// before use. The same holds for the particle system in the next helper.
bool Animating(const PlaybackScene& s, const char* path) {
    return s.game.engine.Find(path)->GetComponent<engine::Animator>()->Enabled();
}

bool Emitting(const PlaybackScene& s, const char* path) {
    return s.game.engine.Find(path)->GetComponent<engine::ParticleSystem>()->IsEmitting();
}

// One row of the table: the actions run back to back with no frame between them, then time passes,
// then expect looks at the scene. Rows that share their actions but differ in seconds pin down
// when a delayed effect happens, from just before it to just after it.
struct RowCase {
    std::string name;
    std::vector<std::string> actions;  // as written in a scene file, run in order
    double seconds;                    // then this much time passes
    // Takes the scene by reference and runs while it is still alive, so it can read objects,
    // store, log and host calls directly.
    std::function<void(PlaybackScene&)> expect;

    // The case's own label in test output, not a dump of its bytes.
    friend void PrintTo(const RowCase& c, std::ostream* out) { *out << c.name; }
};

class ActionRowsTest : public ::testing::TestWithParam<RowCase> {};

TEST_P(ActionRowsTest, LeavesTheSceneAsTheActionSays) {
    const RowCase& c = GetParam();
    PlaybackScene scene;
    scene.SetScenes({"Question.xml"});
    // Gives the catalogue an accessory with id "8" before play starts. The rows that change
    // clothes depend on it: "8" can be found, and "5" cannot.
    TemplateStory::GlobalVariables::storyBook->AddHairAccessories({"8", "Crown"});
    scene.Play();
    // Drops whatever starting the scene has logged, so that rows checking messages see just what
    // their own actions caused.
    scene.game.log.Clear();
    // Known values in both keys make an untouched key visible: one that still reads "before" was
    // not written by the action.
    for (const char* key : {"AvatartClothesType", "AvatartHairAccessories"}) {
        scene.game.store->SetString(key, "before");
    }
    auto* actions = scene.game.engine.Find("Aplikacija")->GetComponent<ActionManager>();
    for (const std::string& text : c.actions) {
        actions->DoAction(ActionStory(text));
    }
    // The cast drops any fraction of a frame: 0.9 s gives 54 frames and 1.1 s gives 66, on either
    // side of the 60 frames in one second. With 0 seconds no frame is asked for, so those rows see
    // what the actions did at once.
    scene.Step(static_cast<int>(c.seconds * kFps));
    c.expect(scene);
}

// Compared for exact equality below, so the green part is written as a float division by 255
// instead of a rounded decimal such as 0.753.
const platform::Color kLightBlue{0, 192.0f / 255, 1, 1};

// The name of each row becomes part of the test's name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Rows, ActionRowsTest,
    ::testing::Values(
        RowCase{"LightRoomOn",
                {"LightRoom_Off", "LightRoom_On"},
                0,
                [](PlaybackScene& s) {
                    EXPECT_FALSE(s.Active("CanvasBack/BlackCoverLight"));
                    // Reads the child's own flag, because a child left switched on could go
                    // unnoticed beneath a parent that is switched off.
                    EXPECT_FALSE(s.game.engine.Find("CanvasBack/BlackCoverLight/Dark")->ActiveSelf());
                }},
        RowCase{"LightRoomOff",
                {"LightRoom_Off"},
                0,
                [](PlaybackScene& s) { EXPECT_TRUE(s.Active("CanvasBack/BlackCoverLight/Dark")); }},
        RowCase{"PotionLightBlue",
                {"ShowPoitionBackground_1"},
                0,
                [](PlaybackScene& s) {
                    EXPECT_TRUE(s.Active("CanvasBack/Holder_CoverColour"));
                    // The cover's colour is checked as well as its holder being shown, since
                    // showing the holder alone would not prove that index 1 picked light blue.
                    EXPECT_EQ(s.game.engine.Find("CanvasBack/Holder_CoverColour/Cover")
                                  ->GetComponent<engine::Image>()
                                  ->Color(),
                              kLightBlue);
                }},
        RowCase{"GlowOffStopsAtOnceAndStaysUntilOneSecond",
                {"Glow_On", "Glow_Off"},
                0.9,
                [](PlaybackScene& s) {
                    // After 54 frames the object is still shown but gives off no new particles,
                    // which leaves those already in the air time to fade. The next row finds it
                    // hidden at 66 frames.
                    EXPECT_TRUE(s.Active("CanvasBack/Glow"));
                    EXPECT_FALSE(Emitting(s, "CanvasBack/Glow/Particles"));
                }},
        RowCase{"GlowOffHiddenAfterOneSecond",
                {"Glow_On", "Glow_Off"},
                1.1,
                [](PlaybackScene& s) { EXPECT_FALSE(s.Active("CanvasBack/Glow")); }},
        RowCase{"SmokeOffThinsOutAndStays",
                {"Smoke_On", "Smoke_Off"},
                1.5,
                [](PlaybackScene& s) {
                    // Unlike the glow, the smoke object is still active after a second and a half;
                    // just its emission has stopped.
                    EXPECT_TRUE(s.Active("CanvasBack/Smoke"));
                    EXPECT_FALSE(Emitting(s, "CanvasBack/Smoke/Particles"));
                }},
        RowCase{"FireBallShownForOneSecond",
                {"FireBall"},
                0.9,
                [](PlaybackScene& s) { EXPECT_TRUE(s.Active("CanvasBack/Panel_FireBall")); }},
        RowCase{"FireBallGoneAfterOneSecond",
                {"FireBall"},
                1.1,
                [](PlaybackScene& s) { EXPECT_FALSE(s.Active("CanvasBack/Panel_FireBall")); }},
        RowCase{"ShakeStillOnJustBeforeTwoSeconds",
                {"Shake"},
                1.95,
                [](PlaybackScene& s) {
                    // 1.95 s is 117 frames, just short of the 120 that make two seconds.
                    // Background and actors shake through separate animators, so both are checked
                    // here and again after the limit.
                    EXPECT_TRUE(Animating(s, "CanvasBack/Panel"));
                    EXPECT_TRUE(Animating(s, "Actors"));
                }},
        RowCase{"ShakeOffJustAfterTwoSeconds",
                {"Shake"},
                2.05,
                [](PlaybackScene& s) {
                    EXPECT_FALSE(Animating(s, "CanvasBack/Panel"));
                    EXPECT_FALSE(Animating(s, "Actors"));
                }},
        RowCase{"ChatSwitchedOffInAnyCase",
                {"SMSConversation_off_Me", "SMSConversation_PhoneSMS_Me", "SMSConversation_OFF"},
                0,
                [](PlaybackScene& s) {
                    // Only the one chat message: nothing filed yet, no error.
                    EXPECT_EQ(s.game.engine.Find("Canvas/Panel/Talk/Actor_PhoneSMS/Chat/List")->ChildCount(),
                              2u);
                    // The last action spells the word "OFF" in capitals where the first uses
                    // "off"; an unrecognised spelling would be expected to show up here as an
                    // error.
                    EXPECT_TRUE(s.Errors().empty());
                }},
        RowCase{"CrownChangesOnlyTheAccessory",
                {"ChangeClothes_Crown"},
                0,
                [](PlaybackScene& s) {
                    // The action names the accessory, but the store receives its catalogue id,
                    // "8".
                    EXPECT_EQ(s.game.store->GetString("AvatartHairAccessories"), "8");
                    EXPECT_EQ(s.game.store->GetString("AvatartClothesType"), "before");
                }},
        RowCase{"MissingCatalogueIdIsNotStored",
                {"ChangeClothes_CostumeDress"},
                0,
                [](PlaybackScene& s) {
                    // The costume sets clothes "5" and then looks for an accessory with the same
                    // id, which the catalogue lacks. The miss is logged and the accessory key
                    // keeps its old value, but the clothes are stored all the same.
                    EXPECT_TRUE(s.game.log.Contains("the catalogue has no accessory \"5\""));
                    EXPECT_EQ(s.game.store->GetString("AvatartHairAccessories"), "before");
                    EXPECT_EQ(s.game.store->GetString("AvatartClothesType"), "5");
                }},
        RowCase{"MiniGameWithTheBear",
                {"MiniGame_Bear"},
                0,
                [](PlaybackScene& s) {
                    EXPECT_TRUE(s.Active("Canvas/Panel/Talk/MiniGame/Bear"));
                    // Both animals sit under the same MiniGame object, so the one not asked for
                    // must be off as well.
                    EXPECT_FALSE(s.Active("Canvas/Panel/Talk/MiniGame/Boar"));
                }},
        RowCase{"ShowWings",
                {"ShowWings"},
                0,
                [](PlaybackScene& s) { EXPECT_EQ(s.game.store->GetInt("HasWings"), 1); }},
        RowCase{"AnimationStopUsesUpTheRequest",
                {"AnimationActorStop_SMSopen"},
                0,
                [](PlaybackScene& s) { EXPECT_TRUE(s.game.log.Contains("Neman dodatnih animacija.")); }},
        RowCase{"Piano", {"Piano"}, 0, [](PlaybackScene& s) { EXPECT_TRUE(s.Active("Aplikacija/Piano")); }},
        RowCase{"MoveBackground",
                {"MoveBackground_Left"},
                0,
                [](PlaybackScene& s) { EXPECT_EQ(s.game.engine.Find("CanvasBack")->Tag(), "Left"); }},
        RowCase{"HostCalls",
                {"AnalitcStoryItem_3_0", "LoadFBVideo_3"},
                0,
                [](PlaybackScene& s) {
                    const std::vector<std::string> calls = s.game.HostCalls();
                    // Stops the test when there are too few calls, because size() - 2 is unsigned
                    // and would wrap round to a huge index.
                    ASSERT_GE(calls.size(), 2u);
                    // Counted from the end, since starting the scene may already have made calls
                    // to the host. The parameters 3 and 0 appear as scene and item, whereas the
                    // video call below is recorded without its 3.
                    EXPECT_EQ(calls[calls.size() - 2], "flurryAnalytics(StortyItem|scene|3|item|0)");
                    EXPECT_EQ(calls.back(), "LoadFbVideo()");
                }},
        RowCase{"EditorFirstThenNextLine",
                {"ShowEditAvatar"},
                0,
                [](PlaybackScene& s) {
                    EXPECT_TRUE(s.Active("Canvas/Panel/EditorOpened"));
                    // The stored 1 marks that the editor has been shown, and it decides what the
                    // same action does the next time.
                    EXPECT_EQ(s.game.store->GetInt("ShowEditAvatar"), 1);
                }},
        RowCase{"EditorSecondTimeGoesOn",
                {"ShowEditAvatar", "ShowEditAvatar"},
                2,
                [](PlaybackScene& s) {
                    // The second run finds the mark left by the first, removes it and moves the
                    // story on, so the key works as a switch between the two behaviours. The two
                    // seconds that pass leave time for the new line to be typed out before its
                    // text is compared.
                    EXPECT_FALSE(s.game.store->HasKey("ShowEditAvatar"));
                    EXPECT_EQ(s.Label(), "Which?");  // Next was pressed: on to the question's line
                }},
        RowCase{"PotionIndexNotANumber",
                {"ShowPoitionBackground_x"},
                0,
                [](PlaybackScene& s) { EXPECT_FALSE(s.Active("CanvasBack/Holder_CoverColour")); }}),
    [](const ::testing::TestParamInfo<RowCase>& info) { return info.param.name; });

}  // namespace
