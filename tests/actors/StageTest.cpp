// The stage: background sides, the actor camera, the name plate, showing a line's actor, extra
// animations, the clock, kiss and flower animations, hiding the stage, and the start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "actors/StageScene.h"
#include "engine/media/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progress/GlobalVariables.h"

namespace {

using namespace TemplateStory;
using testsupport::StageScene;
using Texts = std::vector<std::string>;

// std::fmod keeps the sign of its first argument, so a hand turned to -45 gives -45 and comes back
// as 315. A tiny negative remainder can round to exactly 360.0f when 360 is added, so a caller
// that compares with 0 has to wrap the result once more.
float Degrees(const engine::Object& hand) {
    float degrees = std::fmod(hand.Rotation(), 360.0f);
    return degrees < 0 ? degrees + 360.0f : degrees;
}

// Fills the three fields that SetActor is tested with and leaves the others at their defaults.
// Text between # marks makes the line a thought, so the default "Hello" counts as speech.
Line LineOf(const std::string& actor, GlobalEnum::ActorEmotion emotion, const std::string& text = "Hello") {
    Line line;
    line.actor = actor;
    line.emotion = emotion;
    line.textLine = text;
    return line;
}

// Each actor shown in turn; the background's triggers after the start's.
struct BackgroundCase {
    // Also becomes the test's name through the lambda at the instantiation, so it may hold only
    // letters, digits and underscores and must be unique within the suite.
    const char* label;
    // The name the scene is loaded under; the stage picks its background rule from it.
    std::string scene;
    // What the background took during Load, before an actor was shown, without the "Background:"
    // prefix.
    Texts atStart;
    Texts shown;
    Texts triggers;
    // The value of backgroundPosition after the last actor, which can differ from the last
    // trigger's wording: "goRightCenter" goes with "Right".
    std::string position;

    // The case's own label in test output, not a dump of its bytes.
    friend void PrintTo(const BackgroundCase& c, std::ostream* out) { *out << c.label; }
};

class BackgroundTest : public ::testing::TestWithParam<BackgroundCase> {};

// Drains the recorder once after Load and again after each actor, so the start's triggers stay
// apart from those caused by speakers. Taken also returns the triggers of other animators, so they
// are filtered by owner name.
TEST_P(BackgroundTest, MovesBySceneAndSpeaker) {
    const BackgroundCase& c = GetParam();
    StageScene scene;
    scene.Load(c.scene);
    Texts start;
    for (const std::string& taken : scene.Taken()) {
        if (taken.rfind("Background:", 0) == 0) {
            // 11 is the length of "Background:", which leaves the bare trigger name.
            start.push_back(taken.substr(11));
        }
    }
    EXPECT_EQ(start, c.atStart);
    Texts triggers;
    for (const std::string& actor : c.shown) {
        scene.Stage().ShowActor(actor);
        for (const std::string& taken : scene.Taken()) {
            if (taken.rfind("Background:", 0) == 0) {
                triggers.push_back(taken.substr(11));
            }
        }
    }
    EXPECT_EQ(triggers, c.triggers);
    EXPECT_EQ(scene.Stage().backgroundPosition, c.position);
}

// In scene_1 the start leaves the background right, the first Me moves it left, the second Me adds
// nothing and Narator centres it. In scene_2 Empty centres, Narator_Clock counts as an ordinary
// speaker and sends it right, and "none" finds it there already. The fixed scenes behave
// differently: scene_45 fires goCenter for each of its three shows, even for Granny twice in a
// row. Scene_104 fires nothing, at the start or later, and still reports "Center".
INSTANTIATE_TEST_SUITE_P(
    Scenes, BackgroundTest,
    ::testing::Values(
        BackgroundCase{"OrdinaryFiresOnAChangeOnly",
                       "scene_1",
                       {"goRightCenter"},
                       {"Me", "Me", "Narator"},
                       {"goLeftCenter", "goCenter"},
                       "Center"},
        BackgroundCase{"OnlyExactNaratorAndEmptyCentre",
                       "scene_2",
                       {"goRightCenter"},
                       {"Empty", "Narator_Clock", "none"},
                       {"goCenter", "goRightCenter"},
                       "Right"},
        BackgroundCase{"FixedCentreFiresEveryTime",
                       "scene_45",
                       {"goCenter"},
                       {"Me", "Granny", "Granny"},
                       {"goCenter", "goCenter", "goCenter"},
                       "Center"},
        BackgroundCase{"FixedLeft", "scene_19", {"goLeftCenter"}, {"Granny"}, {"goLeftCenter"}, "Left"},
        BackgroundCase{"FixedRight", "scene_73a", {"goRightCenter"}, {"Narator"}, {"goRightCenter"}, "Right"},
        BackgroundCase{"Scene104NeverMoves", "scene_104", {}, {"Me", "Narator"}, {}, "Center"}),
    [](const auto& info) { return std::string(info.param.label); });

// BackgroundSet moves the picture but does not write backgroundPosition, which keeps the "Right"
// that the start gave it. The tag and the argument are changed together before each new side, so
// the test covers only calls where the two agree.
TEST(BackgroundSetTest, FollowsTheTagAndLeavesThePositionAlone) {
    StageScene scene;
    scene.Load();
    scene.Taken();
    scene.At("CanvasBack").SetTag("Left");
    scene.Stage().BackgroundSet("Left");
    EXPECT_EQ(scene.Taken(), Texts{"Background:goLeftCenter"});
    scene.Stage().BackgroundSet("Left");  // already there
    EXPECT_EQ(scene.Taken(), Texts{});
    EXPECT_EQ(scene.Stage().backgroundPosition, "Right");
    scene.At("CanvasBack").SetTag("Up");
    scene.Stage().BackgroundSet("Up");
    // Errors returns the whole list, so this also proves that the two "Left" calls logged nothing.
    EXPECT_EQ(scene.Errors(), Texts{"BackgroundSet - invalid TAG : Up"});
}

struct CameraCase {
    const char* label;
    Texts shown;
    Texts triggers;
    // The rig left in GlobalVariables::actorToShow at the end; the string "null" means that no rig
    // is on camera.
    std::string onCamera;

    // The case's own label in test output, not a dump of its bytes.
    friend void PrintTo(const CameraCase& c, std::ostream* out) { *out << c.label; }
};

class CameraTest : public ::testing::TestWithParam<CameraCase> {};

// The first Taken discards what the start fired. After that each actor is stepped to the end
// before the next is shown, so the triggers line up with the order of the speakers.
TEST_P(CameraTest, SwingsToTheSideOfTheRig) {
    const CameraCase& c = GetParam();
    StageScene scene;
    scene.Load();
    scene.Taken();
    Texts triggers;
    for (const std::string& actor : c.shown) {
        scene.Stage().ShowActor(actor);
        for (const std::string& taken : scene.Taken()) {
            if (taken.rfind("Actor Camera:", 0) == 0) {
                // 13 is the length of "Actor Camera:", with the space counted.
                triggers.push_back(taken.substr(13));
            }
        }
    }
    EXPECT_EQ(triggers, c.triggers);
    EXPECT_EQ(GlobalVariables::actorToShow, c.onCamera);
}

// When a rig is already on camera, the trigger follows the rig being left, not the one arriving.
// Hiro fires MoveCameraRight when he comes from nobody, but MoveCameraLeft when he replaces Me. A
// panel also sends the camera away from the rig, so Hiro, Granny, Hiro gives three triggers, while
// panels alone give none and the same rig twice gives one.
INSTANTIATE_TEST_SUITE_P(
    Sides, CameraTest,
    ::testing::Values(CameraCase{"NoneToMe", {"Me"}, {"MoveCameraLeft"}, "Me"},
                      CameraCase{"NoneToHiro", {"Hiro"}, {"MoveCameraRight"}, "Hiro"},
                      CameraCase{"MeToHiro", {"Me", "Hiro"}, {"MoveCameraLeft", "MoveCameraLeft"}, "Hiro"},
                      CameraCase{"HiroToMe", {"Hiro", "Me"}, {"MoveCameraRight", "MoveCameraRight"}, "Me"},
                      CameraCase{"MeToPanel", {"Me", "Granny"}, {"MoveCameraLeft", "MoveCameraLeft"}, "null"},
                      CameraCase{"SameRigTwice", {"Me", "Me"}, {"MoveCameraLeft"}, "Me"},
                      CameraCase{"RigPanelRig",
                                 {"Hiro", "Granny", "Hiro"},
                                 {"MoveCameraRight", "MoveCameraRight", "MoveCameraRight"},
                                 "Hiro"},
                      CameraCase{"PanelsOnly", {"Granny", "Narator"}, {}, "null"}),
    [](const auto& info) { return std::string(info.param.label); });

// Showing an actor closes the previous one, so after Narator only his panel may be open among the
// animators checked. The Me rig is checked too, because rigs and panels share the IsOpen flag.
TEST(StageTest, ShowActorOpensTheSpeakerOnlyAndAnOpenPanelIsNotReopened) {
    StageScene scene;
    scene.Load();
    scene.Stage().ShowActor("Granny");
    EXPECT_TRUE(scene.AnimatorAt("Canvas/Panel/Talk/Actor_Granny").GetBool("IsOpen"));
    scene.Stage().ShowActor("Narator");
    EXPECT_FALSE(scene.AnimatorAt("Canvas/Panel/Talk/Actor_Granny").GetBool("IsOpen"));
    EXPECT_TRUE(scene.AnimatorAt("Canvas/Panel/Talk/Actor_Narator").GetBool("IsOpen"));
    EXPECT_FALSE(scene.AnimatorAt("Actors/Me/Me").GetBool("IsOpen"));
    EXPECT_EQ(scene.Stage().currentActor, "Narator");
}

struct PlateCase {
    const char* label;
    std::string actor;
    // Whether the plate object itself is active; the text is compared only when this is true.
    bool shown;
    std::string text;

    // The case's own label in test output, not a dump of its bytes.
    friend void PrintTo(const PlateCase& c, std::ostream* out) { *out << c.label; }
};

class NamePlateTest : public ::testing::TestWithParam<PlateCase> {};

TEST_P(NamePlateTest, ShowsTheSpeakersName) {
    const PlateCase& c = GetParam();
    StageScene scene;
    scene.Load();
    scene.Stage().ShowActor(c.actor);
    // The plate belongs to the common Text holder, so the same path serves all speakers, rigs
    // included.
    engine::Object& plate = scene.At("Canvas/Panel/Talk/Actor_Text/Name");
    EXPECT_EQ(plate.ActiveSelf(), c.shown);
    if (c.shown) {
        EXPECT_EQ(plate.GetComponent<engine::Text>()->GetText(), c.text);
    }
}

// An actor without a display name, and "none", keep the plate active with an empty text; they do
// not hide it. Me shows "Ana" instead of the actor key. Granny is the one case with the plate
// switched off.
INSTANTIATE_TEST_SUITE_P(Names, NamePlateTest,
                         ::testing::Values(PlateCase{"PanelWithTextBesideIt", "Granny", false, ""},
                                           PlateCase{"DexterAlways", "Dexter", true, "Dexter (en)"},
                                           PlateCase{"TextOnTheActor", "Narator", true, "Narator (en)"},
                                           PlateCase{"MeIsThePlayer", "Me", true, "Ana"},
                                           PlateCase{"NoDisplayName", "PhoneSMS", true, ""},
                                           PlateCase{"Nobody", "none", true, ""}),
                         [](const auto& info) { return std::string(info.param.label); });

// A spoken line raises the Talk layer to 1, and a thought changes the emotion but leaves Talk at
// 0. The 40 frames before each weight check give the layer time to reach its end value, since an
// exact comparison would fail halfway through a blend.
TEST(SetActorTest, ARigGetsTheEmotionAndTalksUnlessItThinks) {
    StageScene scene;
    scene.Load();
    scene.Stage().SetActor(LineOf("Me", GlobalEnum::ActorEmotion::Joy));
    EXPECT_EQ(scene.Rig().emoToChange, GlobalEnum::ActorEmotion::Joy);
    scene.Step(40);
    EXPECT_FLOAT_EQ(scene.Weight("Talk"), 1);
    // Talk has to be back at 0 before the thought is set; otherwise the next check could not tell
    // a thought that starts no talk from one that stops it.
    scene.Stage().CurrentActorStopTalk();
    scene.Step(40);
    EXPECT_FLOAT_EQ(scene.Weight("Talk"), 0);

    scene.Stage().SetActor(LineOf("Me", GlobalEnum::ActorEmotion::Sad, "#I wonder...#"));
    scene.Step(40);
    EXPECT_EQ(scene.Rig().emoToChange, GlobalEnum::ActorEmotion::Sad);
    EXPECT_FLOAT_EQ(scene.Weight("Talk"), 0);

    scene.Stage().SetActor(LineOf("Me", GlobalEnum::ActorEmotion::Sad, ""));  // empty is no thought
    scene.Step(40);
    EXPECT_FLOAT_EQ(scene.Weight("Talk"), 1);
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(scene.Errors().empty()) << scene.Errors().front();
}

// The sheet holds a sprite for Joy only. Joy enables the picture, and Anger, which finds no
// Granny_Anger, disables it without logging an error.
TEST(SetActorTest, APanelShowsItsEmotionPictureOrHidesIt) {
    StageScene scene;
    scene.game.Write("TemplateStory/Texture/actor_granny.sheet.xml",
                     R"(<sheet image="g.svg"><sprite name="Granny_Joy" x="0" y="0" w="1" h="1"/></sheet>)");
    scene.game.Write("TemplateStory/Texture/g.svg", "<svg/>");
    scene.Load();
    auto* picture = scene.At("Canvas/Panel/Talk/Actor_Granny/emotion").GetComponent<engine::Image>();
    scene.Stage().SetActor(LineOf("Granny", GlobalEnum::ActorEmotion::Joy));
    EXPECT_TRUE(picture->Enabled());
    // The sprite's path is the sheet's path without ".sheet.xml", followed by the sprite's own
    // name.
    EXPECT_EQ(picture->Sprite(), "TemplateStory/Texture/actor_granny/Granny_Joy");
    scene.Stage().SetActor(LineOf("Granny", GlobalEnum::ActorEmotion::Anger));
    EXPECT_FALSE(picture->Enabled());
    EXPECT_TRUE(scene.Errors().empty());
}

// The kind of the story item decides, not the spoken line: the same Narator line keeps the button
// with a Narator item and hides it with a Choices item.
TEST(SetActorTest, NarratorsHideTheirButtonOnlyForAQuestion) {
    StageScene scene;
    scene.Load();
    engine::Object& button = scene.At("Canvas/Panel/Talk/Actor_Narator/Btn");
    StoryScene& story = *GlobalVariables::storyBook->GetCurrentScene();
    // Narator here is a story item type; the actor of that name is only the string passed to
    // SetActor.
    story.listStoryItems.push_back(std::make_unique<Narator>());
    scene.Stage().SetActor(LineOf("Narator", GlobalEnum::ActorEmotion::Joy));
    EXPECT_TRUE(button.ActiveSelf());
    story.listStoryItems.front() = std::make_unique<Choices>();
    scene.Stage().SetActor(LineOf("Narator", GlobalEnum::ActorEmotion::Joy));
    EXPECT_FALSE(button.ActiveSelf());
    // The Choices item is still in place, yet setting another actor switches the narrator's button
    // back on, so a hidden button does not outlive the question.
    scene.Stage().SetActor(LineOf("Granny", GlobalEnum::ActorEmotion::Joy));
    EXPECT_TRUE(button.ActiveSelf());
}

// An unknown actor does not become current, which is why the stop call that follows reports
// "none". A known actor of the wrong kind is reported too, but does become current, as the last
// check shows.
TEST(SetActorTest, FaultsAreNamedAndTheStageStaysAsItWas) {
    StageScene scene;
    scene.Load();
    scene.Stage().SetActor(LineOf("Ghost", GlobalEnum::ActorEmotion::Joy));
    scene.Stage().CurrentActorStopTalk();  // "none"
    // A panel entry shown by a rig object: the kinds do not match.
    GlobalVariables::storyBook->dicActorsData.Find("Hiro")->isAnima2D = false;
    scene.Stage().SetActor(LineOf("Hiro", GlobalEnum::ActorEmotion::Joy));
    // The parentheses around Texts keep the preprocessor from splitting the macro's arguments at
    // the commas inside the braces.
    EXPECT_EQ(scene.Errors(),
              (Texts{"Ne postoji actor : -Ghost-", "GLUMAC Talk: none", "GLUMAC GRESAN: Hiro"}));
    EXPECT_EQ(scene.Stage().currentActor, "Hiro");
}

struct AnimationCase {
    const char* label;
    // Goes into GlobalVariables::strAnimActor, where AnimationActorCurrActor reads it; "none" asks
    // for nothing.
    std::string request;
    // With "none" the test skips ShowActor, so the request meets a stage without a current actor.
    std::string shown;
    Texts triggers;  // taken by the actors' animators
    // Empty means that no error may be logged.
    std::string error;

    // The case's own label in test output, not a dump of its bytes.
    friend void PrintTo(const AnimationCase& c, std::ostream* out) { *out << c.label; }
};

class AnimationActorTest : public ::testing::TestWithParam<AnimationCase> {};

// The request is back to "none" after a refusal as well as after a success, so one request cannot
// be played twice.
TEST_P(AnimationActorTest, PlaysOrRefusesAndResetsTheRequest) {
    const AnimationCase& c = GetParam();
    StageScene scene;
    scene.Load();
    if (c.shown != "none") {
        scene.Stage().ShowActor(c.shown);
    }
    // Discards the triggers of the start and of ShowActor, so only those of the request remain.
    scene.Taken();
    GlobalVariables::strAnimActor = c.request;
    scene.Stage().AnimationActorCurrActor();
    Texts triggers;
    for (const std::string& taken : scene.Taken()) {
        // The background and the camera are no actors; their triggers are covered by their own
        // tests above.
        if (taken.rfind("Background", 0) != 0 && taken.rfind("Actor Camera", 0) != 0) {
            triggers.push_back(taken);
        }
    }
    EXPECT_EQ(triggers, c.triggers);
    EXPECT_EQ(scene.Errors(), c.error.empty() ? Texts{} : Texts{c.error});
    EXPECT_EQ(GlobalVariables::strAnimActor, "none");
}

// The phone requests reach the animator of the Phone object inside the actor, so the triggers
// carry "Phone:" and not the actor's name. A refusal names the actor's object, "Actor_Granny", and
// falls back to "none" when nobody is shown. Money and the scarf are known requests that Granny
// cannot play, and they fail with the same message as the unknown "Dance".
INSTANTIATE_TEST_SUITE_P(
    Rows, AnimationActorTest,
    ::testing::Values(AnimationCase{"Nothing", "none", "PhoneSMS", {}, ""},
                      AnimationCase{"SmsNotification", "SMSnotif", "PhoneSMS", {"Phone:notification"}, ""},
                      AnimationCase{"SmsOpen", "SMSopen", "PhoneSMS", {"Phone:open"}, ""},
                      AnimationCase{"SmsOnAnotherActor",
                                    "SMSnotif",
                                    "Granny",
                                    {},
                                    "Neodgovarajuci format funkcije : SMSnotif - za Glumca: Actor_Granny"},
                      AnimationCase{"MoneyOnAnotherActor",
                                    "Money",
                                    "Granny",
                                    {},
                                    "Neodgovarajuci format funkcije : Money - za Glumca: Actor_Granny"},
                      AnimationCase{
                          "ScarfWithoutLayla",
                          "LaylaMaramaOn",
                          "Granny",
                          {},
                          "Neodgovarajuci format funkcije : LaylaMaramaOn - za Glumca: Actor_Granny"},
                      AnimationCase{"UnknownRequest",
                                    "Dance",
                                    "Granny",
                                    {},
                                    "Neodgovarajuci format funkcije : Dance - za Glumca: Actor_Granny"},
                      AnimationCase{"NoCurrentActor",
                                    "SMSopen",
                                    "none",
                                    {},
                                    "Neodgovarajuci format funkcije : SMSopen - za Glumca: none"}),
    [](const auto& info) { return std::string(info.param.label); });

// These requests set a flag and start particles instead of firing a trigger, so the table above
// cannot express them. The plain test may share the name because the parameterized suite runs
// under the prefix "Rows/".
TEST(AnimationActorTest, PhoneOpensAndMoneyPlaysOnAna) {
    StageScene scene;
    scene.Load();
    scene.Stage().ShowActor("PhoneSMS");
    GlobalVariables::strAnimActor = "Phone";
    scene.Stage().AnimationActorCurrActor();
    EXPECT_TRUE(scene.AnimatorAt("Canvas/Panel/Talk/Actor_PhoneSMS/Phone").GetBool("IsOpen"));
    scene.Stage().ShowActor("Granny");  // closing the phone actor closes its phone
    EXPECT_FALSE(scene.AnimatorAt("Canvas/Panel/Talk/Actor_PhoneSMS/Phone").GetBool("IsOpen"));
    scene.Stage().ShowActor("Ana");
    GlobalVariables::strAnimActor = "Money";
    scene.Stage().AnimationActorCurrActor();
    EXPECT_TRUE(
        scene.At("Canvas/Panel/Talk/Actor_Ana/Money").GetComponent<engine::ParticleSystem>()->IsPlaying());
    EXPECT_TRUE(scene.Errors().empty());
}

TEST(ClockTest, HandsAreSetNotAdded) {
    struct Time {
        int hour, minute;
        float small, big;
    };
    StageScene scene;
    scene.Load();
    scene.Stage().ShowActor("Narator_Clock");
    engine::Object& small =
        scene.At("Canvas/Panel/Talk/Actor_Narator_Clock/HolderTexBox/Image/Shadow/Clock/mala");
    engine::Object& big =
        scene.At("Canvas/Panel/Talk/Actor_Narator_Clock/HolderTexBox/Image/Shadow/Clock/velika");
    for (Time t :
         {Time{11, 45, 7.5f, 90}, Time{0, 0, 0, 0}, Time{13, 30, 315, 180}, Time{11, 45, 7.5f, 90}}) {
        scene.Stage().ClockSet(t.hour, t.minute);
        // The second fmod turns a result of exactly 360 into 0, which matters for the 0:00 row.
        EXPECT_NEAR(std::fmod(Degrees(small), 360.0f), t.small, 0.01) << t.hour << ":" << t.minute;
        EXPECT_NEAR(std::fmod(Degrees(big), 360.0f), t.big, 0.01) << t.hour << ":" << t.minute;
    }
}

// One frame is one minute, so 100 frames give animaH 1 and animaMin 40, and 2400 frames give
// exactly 40 hours. The hour count is not wrapped at 12 or 24.
TEST(ClockTest, TheAnimationRunsAMinuteAFrameToFortyOClockAndRestartsFromZero) {
    StageScene scene;
    scene.Load();
    scene.Stage().ShowActor("Narator_Clock");
    engine::Object& small =
        scene.At("Canvas/Panel/Talk/Actor_Narator_Clock/HolderTexBox/Image/Shadow/Clock/mala");
    scene.Stage().AnimationClock(true);
    scene.Step(100);
    EXPECT_EQ(scene.Stage().animaH * 60 + scene.Stage().animaMin, 100);
    scene.Stage().AnimationClock(true);  // a restart begins at 0:00 again
    // Checked before another frame runs, so the restart itself must clear the counters.
    EXPECT_EQ(scene.Stage().animaH * 60 + scene.Stage().animaMin, 0);
    scene.Step(2400);
    EXPECT_EQ(scene.Stage().animaH, 40);
    EXPECT_EQ(scene.Stage().animaMin, 0);
    // 40 hours turn the small hand by 1200 degrees clockwise; -1200 leaves -120 after whole turns,
    // which Degrees reports as 240.
    EXPECT_NEAR(Degrees(small), 240, 0.01);  // as at 4 o'clock
    // Further frames must not push the clock past its end.
    scene.Step(10);
    EXPECT_EQ(scene.Stage().animaH, 40);
    scene.Stage().AnimationClock(false);
    EXPECT_EQ(scene.Stage().animaH, 0);
}

// An actor without a clock is no error: the minute stays at 0 and the log stays empty. After
// CloseAll there is no current actor, and ClockSet reports that case by name.
TEST(ClockTest, WithoutAClockTheAnimationStopsAndWithoutAnActorItIsNamed) {
    StageScene scene;
    scene.Load();
    scene.Stage().ShowActor("Granny");
    scene.Stage().AnimationClock(true);
    scene.Step(5);
    EXPECT_EQ(scene.Stage().animaMin, 0);
    EXPECT_TRUE(scene.Errors().empty());
    scene.Stage().CloseAll();
    scene.Stage().ClockSet(10, 30);
    EXPECT_EQ(scene.Errors(), Texts{"ActorManager.ClockSet: no current actor (\"none\") to show a clock"});
}

// Push leaves the animator's mode at 0 until CheckFinishChoiceser runs, which sets mode 3 and
// moves the object to the end of its siblings.
TEST(KissTest, APushWaitsForTheChoicePanelOnce) {
    StageScene scene;
    scene.Load();
    engine::Animator& kiss = scene.AnimatorAt("Canvas/Panel/Talk/Me_Steven");
    scene.Stage().KissAnimation("Steven", "Push");
    EXPECT_EQ(kiss.GetInteger("mode"), 0);
    scene.Stage().CheckFinishChoiceser();
    EXPECT_EQ(kiss.GetInteger("mode"), 3);
    EXPECT_EQ(kiss.Owner().SiblingIndex(), static_cast<int>(kiss.Owner().Parent()->ChildCount()) - 1);
    // The mode is cleared by hand so that a second call would show if the push were still pending.
    kiss.SetInteger("mode", 0);
    scene.Stage().CheckFinishChoiceser();
    EXPECT_EQ(kiss.GetInteger("mode"), 0);
}

// Move activates its object at once but keeps the request. Switching the object off by hand shows
// that CheckFinishChoiceser plays it again, and only then are actor and animMode back to "none".
TEST(KissTest, AMovePlaysAtOnceAndStaysPendingUntilTheChoicePanelEnds) {
    StageScene scene;
    scene.Load();
    engine::Object& pedro = scene.At("Canvas/Panel/Talk/Me_Pedro");
    scene.Stage().KissAnimation("Pedro", "Move");
    EXPECT_TRUE(pedro.ActiveSelf());
    pedro.SetActive(false);
    scene.Stage().CheckFinishChoiceser();
    EXPECT_TRUE(pedro.ActiveSelf());
    EXPECT_EQ(scene.Stage().actor, "none");
    EXPECT_EQ(scene.Stage().animMode, "none");
}

// Unlike a Push, a flower needs no call to CheckFinishChoiceser: it is active and last among its
// siblings straight away. A name without an object is reported with the full path that was looked
// up, under Me_ for a kiss and Flower_ for a flower.
TEST(KissTest, FlowersPlayAtOnceAndMissingObjectsAreNamed) {
    StageScene scene;
    scene.Load();
    scene.Stage().FlowerAnimation("Pedro", "Give");
    engine::Object& flower = scene.At("Canvas/Panel/Talk/Flower_Pedro");
    EXPECT_TRUE(flower.ActiveSelf());
    EXPECT_EQ(flower.SiblingIndex(), static_cast<int>(flower.Parent()->ChildCount()) - 1);
    scene.Stage().KissAnimation("Nobody", "Move");
    scene.Stage().FlowerAnimation("Nobody", "Give");
    EXPECT_EQ(scene.Errors(),
              (Texts{"ActorManager.KissAnimation: no \"Canvas/Panel/Talk/Me_Nobody\"",
                     "ActorManager.FlowerAnimation: no \"Canvas/Panel/Talk/Flower_Nobody\""}));
}

// Hiding stores the speaker in lastShowActor and closes the panel; showing again reopens it
// without being told the name.
TEST(ShowCurrentActorTest, HidesTheStageAndBringsTheSameActorBack) {
    StageScene scene;
    scene.Load();
    scene.Stage().ShowActor("Granny");
    scene.Stage().ShowCurrentActor(false);
    EXPECT_EQ(scene.Stage().lastShowActor, "Granny");
    EXPECT_FALSE(scene.AnimatorAt("Canvas/Panel/Talk/Actor_Granny").GetBool("IsOpen"));
    scene.Stage().ShowCurrentActor(true);
    EXPECT_TRUE(scene.AnimatorAt("Canvas/Panel/Talk/Actor_Granny").GetBool("IsOpen"));
    // Afterwards the kiss object is first among its siblings and the flower is off, the reverse of
    // how KissAnimation and FlowerAnimation leave them.
    EXPECT_EQ(scene.At("Canvas/Panel/Talk/Me_Steven").SiblingIndex(), 0);
    EXPECT_FALSE(scene.At("Canvas/Panel/Talk/Flower_Pedro").ActiveSelf());
}

// dicActors must iterate in the order of registration, not sorted by name. An actor that the
// catalogue lists but the scene lacks gets a warning and no entry.
TEST(StageStartTest, RegistersInCatalogueOrderWarnsOfAbsentActorsAndParksTheRigs) {
    StageScene scene;
    scene.Load();
    Texts names;
    for (const auto& [name, object] : scene.Stage().dicActors) {
        names.push_back(name);
    }
    EXPECT_EQ(names, (Texts{"Text", "Narator", "Narator_Clock", "Granny", "Dexter", "PhoneSMS", "Ana", "Me",
                            "Hiro"}));
    EXPECT_EQ(scene.game.log.Texts(platform::LogChannel::Warning),
              Texts{"Nema ga odgovarajuci actor : _Layla_"});
    // The rigs' parent objects are parked at y 50 while no rig is on camera, which actorToShow
    // marks with the string "null", not "none".
    EXPECT_EQ(scene.At("Actors/Me").LocalPosition().y, 50);
    EXPECT_EQ(scene.At("Actors/Hiro").LocalPosition().y, 50);
    EXPECT_EQ(GlobalVariables::actorToShow, "null");
}

// The settings are stored before Load because the stage dresses the rig while it starts. The ids
// are catalogue keys, not positions in a name: clothes "1" is Costume04 and hair "1" is
// HairBack02. Both markers must give the same look.
TEST(StageStartTest, DressesTheAvatarFromTheSettingsWhateverTheMarker) {
    for (const char* marker : {"Casual", "Editor"}) {
        StageScene scene;
        scene.WriteMesh("Outfits/Fablewood/Costume04/OutfitCostume04_Body");
        scene.WriteMesh("Outfits/Fablewood/HairAccessories/Daisy");
        GlobalVariables::strMyChlothes = marker;
        GlobalVariables::SetAvatartHairType("1");
        GlobalVariables::SetAvatartClothesType("1");
        GlobalVariables::SetAvatartHairAccessories("2");
        GlobalVariables::SetAvatarSkinColor("1");
        scene.Load();
        EXPECT_TRUE(scene.At("Actors/Me/Me/HOLDER_HairBack/HairBack02").ActiveSelf()) << marker;
        EXPECT_FALSE(scene.At("Actors/Me/Me/HOLDER_HairBack/HairBack01").ActiveSelf()) << marker;
        auto* body = scene.At("Actors/Me/Me/OUTFIT_Body").GetComponent<engine::SpriteMeshRenderer>();
        // A fatal check, because the next line reads the mesh's name and must not run on a null
        // mesh.
        ASSERT_TRUE(body->Mesh()) << marker;
        EXPECT_EQ(body->Mesh()->name, "OutfitCostume04_Body");
        EXPECT_EQ(scene.At("Actors/Me/Me/AC_Hair").GetComponent<engine::SpriteMeshRenderer>()->Mesh()->name,
                  "Daisy");
        EXPECT_NEAR(scene.At("Actors/Me/Me/SKIN_Head").GetComponent<engine::SpriteMeshRenderer>()->Color().r,
                    241 / 255.0f, 1e-4);
        // The outfit is put on once, by the full dressing.
        Texts info = scene.game.log.Texts(platform::LogChannel::Info);
        EXPECT_EQ(std::count(info.begin(), info.end(), "SetClothes: Costume04"), 1) << marker;
    }
}

// Loads the same layout under the name "EditorCharacter", so the scene's name alone keeps the body
// without a mesh.
TEST(StageStartTest, TheAvatarEditorIsNotDressedByTheStage) {
    StageScene scene;
    scene.WriteMesh("Outfits/Fablewood/Costume01/OutfitCostume01_Body");
    scene.game.WriteLayout("EditorCharacter", scene.layout);
    scene.game.Load("EditorCharacter");
    EXPECT_FALSE(scene.At("Actors/Me/Me/OUTFIT_Body").GetComponent<engine::SpriteMeshRenderer>()->Mesh());
}

// Clothes "99" has no entry, but the valid hair id is still applied, so one bad setting does not
// stop the rest of the dressing.
TEST(StageStartTest, AStoredIdMissingFromTheCatalogueSkipsOnlyThatFeature) {
    StageScene scene;
    GlobalVariables::SetAvatartClothesType("99");
    GlobalVariables::SetAvatartHairType("1");
    scene.Load();
    EXPECT_TRUE(scene.At("Actors/Me/Me/HOLDER_HairBack/HairBack02").ActiveSelf());
    Texts errors = scene.Errors();
    // front() needs at least one entry, so an empty list has to end the test here.
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(
        errors.front(),
        "ActorControl: the avatar setting \"AvatartClothesType\" holds \"99\", which the catalogue lacks; "
        "that part of the look is left as it is");
}

// Moving by 40 takes x from -260 to -220, and the reset brings back -260. Granny is on the stage
// but is a panel, so resetting her is refused like an absent rig. The final list holds the three
// refusals in call order and nothing from the calls that succeeded.
TEST(StageTest, MovesResetsAndEquipsOnlyWhatIsThere) {
    StageScene scene;
    scene.Load();
    engine::Object& me = scene.At("Actors/Me/Me");
    scene.Stage().MoveActor("Me", 40);
    EXPECT_FLOAT_EQ(me.LocalPosition().x, -220);
    scene.Stage().ResetLocalPosition("Me");
    EXPECT_FLOAT_EQ(me.LocalPosition().x, -260);
    scene.Stage().MoveActor("Ghost", 1);
    scene.Stage().ResetLocalPosition("Granny");
    scene.Stage().SetHelmetHiro("On");
    EXPECT_TRUE(
        scene
            .At("Actors/Hiro/Hiro/BONE_Hips/BONE_Spine_1/BONE_Spine_2/BONE_Spine_3/BONE_Neck/BONE_Head/"
                "SPRITE_Hiroki_Slem")
            .ActiveSelf());
    scene.Stage().ChangeHairStyle("Mohawk", "Me");
    EXPECT_EQ(scene.Errors(), (Texts{"ActorManager.MoveActor: \"Ghost\" is not on the stage",
                                     "ActorManager.ResetLocalPosition: \"Granny\" is not a rig on the stage",
                                     "GetEnumType :Mohawk_"}));
}

// The marker is stored for Me only. The name "Ballgown" does not choose the outfit: the clothes
// come from the stored setting, where id "1" is Costume04.
TEST(StageTest, ChangeClothesRedressesMeFromTheSettingsAndStoresTheMarker) {
    StageScene scene;
    scene.WriteMesh("Outfits/Fablewood/Costume04/OutfitCostume04_Body");
    scene.Load();
    // Set after Load, so the outfit found at the end can come only from ChangeClothes and not from
    // the start's dressing.
    GlobalVariables::SetAvatartClothesType("1");
    scene.Stage().ChangeClothes("Ballgown", "Hiro");
    EXPECT_NE(GlobalVariables::strMyChlothes, "Ballgown");
    scene.Stage().ChangeClothes("Ballgown", "Me");
    EXPECT_EQ(GlobalVariables::strMyChlothes, "Ballgown");
    EXPECT_EQ(scene.At("Actors/Me/Me/OUTFIT_Body").GetComponent<engine::SpriteMeshRenderer>()->Mesh()->name,
              "OutfitCostume04_Body");
}

}  // namespace
