// A rig's emotion blends, its talk layer, and its wings by story progress.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>

#include "actors/StageScene.h"
#include "progress/GlobalVariables.h"

namespace {

using namespace TemplateStory;
using testsupport::StageScene;
using Texts = std::vector<std::string>;

// Makes one call in the next Update pass, before that frame's sequences run.
struct InUpdate final : engine::Component {
    static constexpr const char* kTypeName = "Test.InUpdate";
    std::function<void()> call;
    void Update() override {
        if (call) {
            std::exchange(call, nullptr)();
        }
    }
};

class EmotionTest : public ::testing::Test {
protected:
    EmotionTest() { scene.Load(); }

    // Steps at `dt` until the blend is over; the number of frames it took.
    int Finish(double dt) {
        int frames = 0;
        while (scene.Rig().IsSequenceRunning("EmotionBlend") && frames < 1000) {
            scene.game.engine.Step(dt);
            ++frames;
        }
        return frames;
    }
    Texts RigTriggers() {
        Texts found;
        for (const std::string& taken : scene.Taken()) {
            if (taken.rfind("Me:", 0) == 0) {
                found.push_back(taken.substr(3));
            }
        }
        std::sort(found.begin(), found.end());
        return found;
    }

    StageScene scene;
};

TEST_F(EmotionTest, TheFirstNeutralChangesNothing) {
    scene.Taken();
    scene.Rig().ChangeEmotion("Neutral");
    EXPECT_FALSE(scene.Rig().IsSequenceRunning("EmotionBlend"));
    EXPECT_EQ(RigTriggers(), Texts{});
    EXPECT_FLOAT_EQ(scene.Weight("Face_Neutral"), 1);
}

TEST_F(EmotionTest, BlendsEndExactlyAtAnyFrameRateAndTriggerEachLayerOnce) {
    struct Rate {
        double dt;
        int passes;  // the first at the call, one a frame after it, then one closing frame
    };
    for (Rate rate : {Rate{1.0 / 60, 16}, Rate{1.0 / 30, 8}, Rate{2.0, 1}}) {
        StageScene fresh;
        fresh.Load();
        fresh.Taken();
        fresh.game.engine.Step(rate.dt);  // the first pass runs at the call, with this frame time
        ActorControl& rig = fresh.Rig();
        rig.ChangeEmotion("Joy");
        EXPECT_EQ(rig.emoCurrent, GlobalEnum::ActorEmotion::Neutral);
        EXPECT_EQ(rig.emoToChange, GlobalEnum::ActorEmotion::Joy);
        int frames = 0;
        while (rig.IsSequenceRunning("EmotionBlend") && frames < 1000) {
            if (frames == 1 && rate.dt < 1) {
                EXPECT_GT(rig.GetEmoLayer("Face_Joy"), 0) << rate.dt;
                EXPECT_LT(rig.GetEmoLayer("Face_Joy"), 1) << rate.dt;
            }
            fresh.game.engine.Step(rate.dt);
            ++frames;
        }
        EXPECT_EQ(frames, rate.passes + 1) << rate.dt;  // frames after the call
        EXPECT_FLOAT_EQ(rig.GetEmoLayer("Face_Joy"), 1) << rate.dt;
        EXPECT_FLOAT_EQ(rig.GetEmoLayer("Body"), 1) << rate.dt;
        EXPECT_FLOAT_EQ(rig.GetEmoLayer("Face_Neutral"), 0) << rate.dt;
        Texts taken;
        for (const std::string& t : fresh.Taken()) {
            if (t.rfind("Me:", 0) == 0) {
                taken.push_back(t.substr(3));
            }
        }
        std::sort(taken.begin(), taken.end());
        EXPECT_EQ(taken, (Texts{"Trigger_Body", "Trigger_Face_Joy", "Trigger_Face_Neutral"})) << rate.dt;
    }
}

TEST_F(EmotionTest, TheSameTargetMidBlendLetsTheBlendGoOn) {
    scene.Rig().ChangeEmotion("Joy");
    scene.Step(3);
    const float reached = scene.Weight("Face_Joy");
    scene.Rig().ChangeEmotion("Joy");
    EXPECT_TRUE(scene.Rig().IsSequenceRunning("EmotionBlend"));
    scene.Step();
    EXPECT_GT(scene.Weight("Face_Joy"), reached);
    Finish(1.0 / 60);
    EXPECT_FLOAT_EQ(scene.Weight("Face_Joy"), 1);
    EXPECT_EQ(scene.Rig().emoCurrent, GlobalEnum::ActorEmotion::Neutral);
}

TEST_F(EmotionTest, AnInterruptedBlendLeavesOnlyTheNewFace) {
    scene.Rig().ChangeEmotion("Joy");
    scene.Step(2);
    EXPECT_GT(scene.Weight("Face_Neutral"), 0);
    scene.Rig().ChangeEmotion("Anger");  // Joy at full weight fades, Neutral goes on fading
    EXPECT_EQ(scene.Rig().emoCurrent, GlobalEnum::ActorEmotion::Joy);
    Finish(1.0 / 60);
    EXPECT_FLOAT_EQ(scene.Weight("Face_Anger"), 1);
    for (const char* layer : {"Face_Neutral", "Face_Joy", "Body"}) {
        EXPECT_FLOAT_EQ(scene.Weight(layer), 0) << layer;
    }
}

TEST_F(EmotionTest, AChangeMidBlendFadesAfreshAtOnePassAFrame) {
    ActorControl& rig = scene.Rig();
    rig.ChangeEmotion("Joy");
    scene.Step(3);
    // Made in the Update pass, before the running blend's turn: the frame has the change's pass only.
    scene.game.engine.Registry().Register<InUpdate>();
    scene.At("Aplikacija").AddComponent<InUpdate>().call = [&rig] { rig.ChangeEmotion("Sad"); };
    scene.Step();
    EXPECT_FLOAT_EQ(scene.Weight("Face_Sad"), 0);
    scene.Step();
    EXPECT_NEAR(scene.Weight("Face_Sad"), 4.0 / 60, 1e-5);
    // Made in the blend's closing frame, after its final weights: a whole new fade.
    Finish(1.0 / 60);
    rig.ChangeEmotion("Joy");
    scene.Step(16);
    EXPECT_FLOAT_EQ(scene.Weight("Face_Joy"), 1);
    EXPECT_TRUE(rig.IsSequenceRunning("EmotionBlend"));
    rig.ChangeEmotion("Anger");
    EXPECT_FLOAT_EQ(scene.Weight("Face_Joy"), 1);
    EXPECT_EQ(Finish(1.0 / 60), 17);
    EXPECT_FLOAT_EQ(scene.Weight("Face_Anger"), 1);
    EXPECT_FLOAT_EQ(scene.Weight("Face_Joy"), 0);
}

TEST_F(EmotionTest, ALayerInBothListsEndsAtZero) {
    scene.Rig().ChangeEmotion("Joy");
    Finish(1.0 / 60);
    scene.Rig().ChangeEmotion("Sad");
    Finish(1.0 / 60);
    EXPECT_FLOAT_EQ(scene.Weight("Face_Sad"), 1);
    EXPECT_FLOAT_EQ(scene.Weight("Face_Joy"), 0);
    EXPECT_FLOAT_EQ(scene.Weight("Body"), 0);
}

TEST_F(EmotionTest, UnknownLayersAndEmotionsAreSkipped) {
    scene.Rig().ChangeEmotion("Contempt");  // one of its layers is not in the controller
    Finish(1.0 / 60);
    EXPECT_FLOAT_EQ(scene.Weight("Face_Contempt"), 1);
    EXPECT_FLOAT_EQ(scene.Weight("Face_Neutral"), 0);
    scene.Rig().ChangeEmotion("Happy");
    EXPECT_EQ(scene.Rig().emoToChange, GlobalEnum::ActorEmotion::Contempt);
    EXPECT_EQ(scene.Errors(), Texts{"GetEnumType :Happy_"});
    // The rig's own lookup writes its text otherwise.
    EXPECT_EQ(ActorControl::GetEnumType<GlobalEnum::ActorEmotion>("Sad"), 4);
    EXPECT_EQ(ActorControl::GetEnumType<GlobalEnum::ActorEmotion>("Happy"), 6);
    EXPECT_EQ(scene.Errors().back(), "GetEnumType : _Happy_");
    scene.Rig().ChangeEmotion("Surprise");  // the entry lists no layers for it: the old face fades
    Finish(1.0 / 60);
    EXPECT_FALSE(scene.Rig().listEmoToChange.has_value());
    EXPECT_FLOAT_EQ(scene.Weight("Face_Contempt"), 0);
}

TEST_F(EmotionTest, AControllerSwappedMidBlendIsWrittenByItsOwnLayers) {
    // The same layers in another order: a blend must not write the old controller's places.
    scene.game.Write("TemplateStory/Animations/Reordered.controller.xml", R"(<controller>
  <layer name="Base"><state name="Idle"/></layer>
  <layer name="Face_Neutral" weight="1"><state name="Idle"/></layer>
  <layer name="Talk" weight="0"><state name="Idle"/></layer>
  <layer name="Face_Anger" weight="0"><state name="Idle"/></layer>
  <layer name="Face_Joy" weight="0"><state name="Idle"/></layer>
  <layer name="Body" weight="0"><state name="Idle"/></layer>
</controller>)");
    ActorControl& rig = scene.Rig();
    rig.ChangeEmotion("Joy");
    scene.Step(2);
    rig.ChangeEmotion("Anger");  // Joy fades out, and Body with it
    rig.Talk(true);
    scene.Step(2);
    rig.anim->SetController(engine::LoadController(scene.game.engine, "TemplateStory/Animations/Reordered"));
    Finish(1.0 / 60);
    scene.Step(40);
    EXPECT_FLOAT_EQ(scene.Weight("Face_Anger"), 1);
    EXPECT_FLOAT_EQ(scene.Weight("Talk"), 1);
    for (const char* layer : {"Face_Neutral", "Face_Joy", "Body"}) {
        EXPECT_FLOAT_EQ(scene.Weight(layer), 0) << layer;
    }
}

TEST_F(EmotionTest, TalkRisesAndFallsFromTheWeightReached) {
    ActorControl& rig = scene.Rig();
    rig.SetEmoLayer("Talk", 0.4f);
    rig.Talk(true);
    EXPECT_NEAR(scene.Weight("Talk"), 0.4, 1e-5);  // not from 0
    scene.Step(6);
    const float reached = scene.Weight("Talk");
    EXPECT_NEAR(reached, 0.4 + 6 * 2.0 / 60, 1e-3);
    rig.Talk(false);
    EXPECT_NEAR(scene.Weight("Talk"), reached, 1e-5);
    scene.Step(2);
    EXPECT_LT(scene.Weight("Talk"), reached);
    scene.Step(40);
    EXPECT_FLOAT_EQ(scene.Weight("Talk"), 0);
    rig.Talk(true);
    scene.Step(31);  // half a second from 0
    EXPECT_FLOAT_EQ(scene.Weight("Talk"), 1);
}

TEST_F(EmotionTest, AHiddenRigStopsTalkingWithoutAnError) {
    scene.Rig().Talk(true);
    scene.Step(10);
    scene.At("Actors/Me/Me").SetActive(false);
    scene.Rig().Talk(false);  // its animator starts afresh when it is shown again
    EXPECT_FALSE(scene.Rig().IsSequenceRunning("LayerBlendIn"));
    EXPECT_EQ(scene.Errors(), Texts{});
}

TEST_F(EmotionTest, HandInPocketBlendsInOnMaleRigsOnly) {
    scene.Rig("Hiro").HandInPocket();
    scene.Rig("Me").HandInPocket();
    scene.Step(60);  // at its own rate, half the talk's
    EXPECT_NEAR(scene.Weight("HandInPocket", "Hiro"), 0.5, 0.01);
    scene.Step(70);
    EXPECT_FLOAT_EQ(scene.Weight("HandInPocket", "Hiro"), 1);
    EXPECT_FLOAT_EQ(scene.Weight("HandInPocket", "Me"), 0);
}

TEST_F(EmotionTest, SetTriggerAfterFiresTheTargetsName) {
    scene.Rig().ChangeEmotion("Joy");
    scene.Rig().SetTriggerAfter();
    EXPECT_EQ(scene.Errors(), Texts{});
}

struct WingsCase {
    const char* label;
    std::string chapter;
    std::string scene;
    bool shown;
    bool error;

    // The case's own label in test output, not a dump of its bytes.
    friend void PrintTo(const WingsCase& c, std::ostream* out) { *out << c.label; }
};

class WingsTest : public ::testing::TestWithParam<WingsCase> {};

TEST_P(WingsTest, GrowFromSceneSixtyEightOfChapterTen) {
    const WingsCase& c = GetParam();
    StageScene scene;
    scene.RenameScene(c.scene, c.chapter);
    if (c.chapter.empty()) {
        GlobalVariables::storyBook->listChapter.clear();  // no current scene at all
    }
    scene.game.Load("scene_1");
    EXPECT_EQ(scene.At("Actors/Me/Me/HOLDER_Wings").ActiveSelf(), c.shown);
    EXPECT_EQ(!scene.Errors().empty(), c.error);
}

INSTANTIATE_TEST_SUITE_P(Progress, WingsTest,
                         ::testing::Values(WingsCase{"Chapter9", "9", "scene_80", false, false},
                                           WingsCase{"Ten67", "10", "scene_67", false, false},
                                           WingsCase{"Ten68", "10", "scene_68", true, false},
                                           WingsCase{"Ten68b", "10", "scene_68b", true, false},
                                           WingsCase{"Ten67a", "10", "scene_67a", false, false},
                                           WingsCase{"Ten68c", "10", "scene_68c", false, true},
                                           WingsCase{"Chapter11", "11", "scene_1", true, false},
                                           WingsCase{"EndCard", "End", "scene_1", false, true},
                                           WingsCase{"NoScene", "", "scene_1", false, true}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
