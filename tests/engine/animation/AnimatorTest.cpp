#include "engine/animation/Animator.h"

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "platform/Log.h"
#include "platform/XmlDocument.h"

namespace {

// Records the hooks it receives, in order, with the time the engine had reached.
class HookRecorder final : public engine::Component {
public:
    static constexpr const char* kTypeName = "HookRecorder";
    std::vector<std::string> calls;

    void ChoiserAnima(int flag) { calls.push_back("ChoiserAnima " + std::to_string(flag)); }
    void AnswerShow(int index) { calls.push_back("AnswerShow " + std::to_string(index)); }
    void GoToNextScene() { calls.push_back("GoToNextScene"); }
    static void RegisterMethods(engine::MethodTable& table) {
        table.Add("ChoiserAnima", &HookRecorder::ChoiserAnima);
        table.Add("AnswerShow", &HookRecorder::AnswerShow);
        table.Add("GoToNextScene", &HookRecorder::GoToNextScene);
    }
};

constexpr const char* kPanel = R"(<controller>
  <parameter name="IsOpen" type="bool"/>
  <parameter name="Fly" type="trigger"/>
  <parameter name="mode" type="int"/>
  <clip name="Open" length="1">
    <track property="position"><key t="0" x="0" y="-100"/><key t="1" x="0" y="0"/></track>
    <event t="0.75" method="AnswerShow" int="1"/>
    <event t="0.25" method="AnswerShow" int="0"/>
    <event t="1" method="ChoiserAnima" int="1"/>
  </clip>
  <clip name="Close" length="0.5">
    <event t="0.5" method="GoToNextScene"/>
  </clip>
  <layer name="Base" default="Closed">
    <state name="Closed"/>
    <state name="Opening" clip="Open"/>
    <state name="Open"/>
    <state name="Closing" clip="Close"/>
    <state name="Flying"/>
    <transition from="Closed" to="Opening"><when param="IsOpen" is="true"/></transition>
    <transition from="Opening" to="Open" at-end="true"/>
    <transition from="Open" to="Closing"><when param="IsOpen" is="false"/></transition>
    <transition from="Closing" to="Closed" at-end="true"/>
    <transition to="Flying"><when param="Fly"/></transition>
    <transition from="Flying" to="Closed"><when param="mode" equals="3"/></transition>
  </layer>
  <layer name="Joy" weight="0"><state name="Idle"/></layer>
</controller>)";

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto document = platform::XmlDocument::Parse(kPanel, "Panel.controller.xml");
        ASSERT_TRUE(document);
        auto controller = engine::ReadController(*document);
        ASSERT_TRUE(controller);
        panel = &engine.CreateObject("Panel");
        hooks = &panel->AddComponent<HookRecorder>();
        animator = &panel->AddComponent<engine::Animator>();
        animator->SetController(controller);
    }

    engine::Engine engine;
    engine::Object* panel = nullptr;
    HookRecorder* hooks = nullptr;
    engine::Animator* animator = nullptr;
};

TEST_F(AnimatorTest, PanelOpensAndClosesCallingEachHookOnceInTimeOrder) {
    engine.Step(0.1);
    EXPECT_EQ(animator->CurrentStateName(0), "Closed");
    animator->SetBool("IsOpen", true);
    engine.Step(0.1);
    EXPECT_EQ(animator->CurrentStateName(0), "Opening");
    EXPECT_FLOAT_EQ(panel->LocalPosition().y, -90);
    // One long frame passes all three events and the clip's end.
    engine.Step(2.0);
    EXPECT_EQ(hooks->calls, (std::vector<std::string>{"AnswerShow 0", "AnswerShow 1", "ChoiserAnima 1"}));
    EXPECT_EQ(animator->CurrentStateName(0), "Open");
    EXPECT_FLOAT_EQ(panel->LocalPosition().y, 0);
    engine.Step(1.0);
    EXPECT_EQ(hooks->calls.size(), 3u);

    animator->SetBool("IsOpen", false);
    for (int frame = 0; frame < 60; ++frame) {
        engine.Step(1.0 / 60);
    }
    EXPECT_EQ(hooks->calls.back(), "GoToNextScene");
    EXPECT_EQ(std::count(hooks->calls.begin(), hooks->calls.end(), "GoToNextScene"), 1);
    EXPECT_EQ(animator->CurrentStateName(0), "Closed");
}

TEST_F(AnimatorTest, TriggerStaysSetUntilATransitionTakesIt) {
    animator->SetTrigger("Fly");
    engine.Step(0.1);
    EXPECT_EQ(animator->CurrentStateName(0), "Flying");
    animator->SetInteger("mode", 3);
    engine.Step(0.1);
    EXPECT_EQ(animator->CurrentStateName(0), "Closed");
    // Consumed: the any-state transition does not fire again by itself.
    animator->SetInteger("mode", 0);
    engine.Step(0.1);
    EXPECT_EQ(animator->CurrentStateName(0), "Closed");
    animator->SetTrigger("Fly");
    animator->ResetTrigger("Fly");
    engine.Step(0.1);
    EXPECT_EQ(animator->CurrentStateName(0), "Closed");
}

TEST_F(AnimatorTest, LayerWeightsByName) {
    int joy = animator->GetLayerIndex("Joy");
    ASSERT_EQ(joy, 1);
    EXPECT_EQ(animator->GetLayerIndex("Anger"), -1);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(joy), 0);
    animator->SetLayerWeight(joy, 1.5f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(joy), 1);
    EXPECT_EQ(animator->CurrentStateName(joy), "Idle");
}

TEST_F(AnimatorTest, DisabledAnimatorStandsStill) {
    animator->SetBool("IsOpen", true);
    animator->SetEnabled(false);
    engine.Step(2.0);
    EXPECT_EQ(animator->CurrentStateName(0), "Closed");
    EXPECT_TRUE(hooks->calls.empty());
    EXPECT_FLOAT_EQ(panel->LocalPosition().y, 0);
}

TEST_F(AnimatorTest, UnknownParameterIsAWarningAndChangesNothing) {
    platform::LogCapture log;
    animator->SetBool("IsOpn", true);
    animator->SetInteger("IsOpen", 1);  // wrong type
    engine.Step(0.1);
    EXPECT_EQ(animator->CurrentStateName(0), "Closed");
    EXPECT_TRUE(log.Contains("no bool parameter \"IsOpn\""));
    EXPECT_TRUE(log.Contains("no int parameter \"IsOpen\""));
}

}  // namespace
