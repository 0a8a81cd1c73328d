/*
 * Drives an animator with controllers parsed from inline XML and checks the states, clip values,
 * clip events, layer weights and warnings that come out. Most tests share a fixture that puts an
 * animator and a hook recorder on one object; they set parameters, step the engine by a chosen
 * time, then read back the state name, the position and the recorded calls. A parameter is just
 * stored when it is set and moves the state machine in the next step, so the order set, step,
 * check matters. The last test builds its own object tree to see which child and which component a
 * track writes to.
 */
#include "engine/animation/Animator.h"

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/media/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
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
    // Clip events name their method as text, so a hook that is absent from this table could not be
    // found by an event. The signatures follow the events in the controller: two hooks take the
    // event's int, and GoToNextScene takes nothing because its event carries no argument.
    static void RegisterMethods(engine::MethodTable& table) {
        table.Add("ChoiserAnima", &HookRecorder::ChoiserAnima);
        table.Add("AnswerShow", &HookRecorder::AnswerShow);
        table.Add("GoToNextScene", &HookRecorder::GoToNextScene);
    }
};

// Base runs Closed, Opening, Open, Closing and back to Closed, with the two clip states left by
// at-end transitions. The transition without a "from" applies from any state. The Open clip lists
// its 0.75 event before the 0.25 one, so the tests can tell time order from file order. Layer
// indices follow the order here: Base is 0, Joy is 1.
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
    // A failed ASSERT returns from SetUp, and GoogleTest then skips the test body, so the tests
    // can use the pointers without checking them.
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

    // GoogleTest makes a new fixture for each test, so states, triggers and recorded calls do not
    // carry over. The pointers below refer to things created through this engine and are usable
    // only while it exists.
    engine::Engine engine;
    engine::Object* panel = nullptr;
    HookRecorder* hooks = nullptr;
    engine::Animator* animator = nullptr;
};

TEST_F(AnimatorTest, PanelOpensAndClosesCallingEachHookOnceInTimeOrder) {
    engine.Step(0.1);
    EXPECT_EQ(animator->CurrentStateName(0), "Closed");
    animator->SetBool("IsOpen", true);
    // The transition and the first 0.1 s of the clip happen in the same step: y runs from -100 to
    // 0 over one second, so it is at -90 already, not still at -100.
    engine.Step(0.1);
    EXPECT_EQ(animator->CurrentStateName(0), "Opening");
    EXPECT_FLOAT_EQ(panel->LocalPosition().y, -90);
    // One long frame passes all three events and the clip's end.
    engine.Step(2.0);
    EXPECT_EQ(hooks->calls, (std::vector<std::string>{"AnswerShow 0", "AnswerShow 1", "ChoiserAnima 1"}));
    EXPECT_EQ(animator->CurrentStateName(0), "Open");
    // Open has no clip, so nothing writes the position any more and the last key's value stays.
    EXPECT_FLOAT_EQ(panel->LocalPosition().y, 0);
    engine.Step(1.0);
    EXPECT_EQ(hooks->calls.size(), 3u);

    animator->SetBool("IsOpen", false);
    // Sixty frames make one second, twice the length of the Close clip, which leaves time for a
    // wrongly repeated event to show up in the count below.
    for (int frame = 0; frame < 60; ++frame) {
        engine.Step(1.0 / 60);
    }
    EXPECT_EQ(hooks->calls.back(), "GoToNextScene");
    // The event sits at 0.5, exactly the clip's length, so the frame that ends the state must
    // still deliver it, and deliver it once.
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
    // With mode back at 0 the way out of Flying is shut. A trigger that was still set would
    // therefore take the panel to Flying and leave it there, where the check would see it.
    engine.Step(0.1);
    EXPECT_EQ(animator->CurrentStateName(0), "Closed");
    animator->SetTrigger("Fly");
    // Set and reset before a step: the state machine never gets to see the trigger.
    animator->ResetTrigger("Fly");
    engine.Step(0.1);
    EXPECT_EQ(animator->CurrentStateName(0), "Closed");
}

TEST_F(AnimatorTest, LayerWeightsByName) {
    int joy = animator->GetLayerIndex("Joy");
    ASSERT_EQ(joy, 1);
    EXPECT_EQ(animator->GetLayerIndex("Anger"), -1);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(joy), 0);
    // Weights are clamped to 1, so 1.5 reads back as 1.
    animator->SetLayerWeight(joy, 1.5f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(joy), 1);
    // No step has run in this test: a layer is in its starting state as soon as the controller is
    // set.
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
    // The name exists but belongs to a bool. If the 1 were converted to true, the step below would
    // leave Closed.
    animator->SetInteger("IsOpen", 1);  // wrong type
    engine.Step(0.1);
    EXPECT_EQ(animator->CurrentStateName(0), "Closed");
    EXPECT_TRUE(log.Contains("no bool parameter \"IsOpn\""));
    EXPECT_TRUE(log.Contains("no int parameter \"IsOpen\""));
}

// Each track kind halfway through a one-second clip: the value lies halfway between its keys, on the
// child the track names.
TEST(AnimatorTrackTest, TracksSetTheirPropertyOnTheNamedChild) {
    auto document = platform::XmlDocument::Parse(R"(<controller>
  <clip name="Show" length="1">
    <track path="Shade" property="alpha"><key t="0" value="0"/><key t="1" value="1"/></track>
    <track path="Label" property="alpha"><key t="0" value="1"/><key t="1" value="0"/></track>
    <track path="Tint" property="color"><key t="0" color="#ff0000"/><key t="1" color="#0000ff"/></track>
    <track path="Icon" property="scale"><key t="0" x="1" y="1" z="1"/><key t="1" x="3" y="2" z="1"/></track>
    <track path="Icon/Needle" property="rotation"><key t="0" value="0"/><key t="1" value="90"/></track>
  </clip>
  <layer name="Base" default="Showing"><state name="Showing" clip="Show"/></layer>
</controller>)",
                                                 "Show.controller.xml");
    ASSERT_TRUE(document);
    auto controller = engine::ReadController(*document);
    ASSERT_TRUE(controller);
    engine::Engine engine;
    engine::Object& root = engine.CreateObject("Root");
    engine::Object& shade = engine.CreateObject("Shade", &root);
    // Shade has both a group and a graphic, so the alpha track has to choose; Label has no group,
    // and there the same property fades the text itself.
    shade.AddComponent<engine::CanvasGroup>();
    shade.AddComponent<engine::Image>();
    engine.CreateObject("Label", &root).AddComponent<engine::Text>();
    engine.CreateObject("Tint", &root).AddComponent<engine::SpriteRenderer>();
    engine::Object& icon = engine.CreateObject("Icon", &root);
    engine.CreateObject("Needle", &icon);
    root.AddComponent<engine::Animator>().SetController(controller);
    engine.Step(0.5);

    struct Case {
        const char* track;
        float got, expected;
    };
    // The values are read while this table is built, so it has to stand after the step. At 0.5 s
    // the scale's x is halfway from 1 to 3, that is 2, its y halfway from 1 to 2, that is 1.5, and
    // the needle is at 45 of 90 degrees.
    const Case cases[] = {
        {"alpha goes to the group", shade.GetComponent<engine::CanvasGroup>()->Alpha(), 0.5f},
        {"and leaves the group's graphic alone", shade.GetComponent<engine::Image>()->Color().a, 1},
        {"alpha without a group fades the graphic",
         engine.Find("Root/Label")->GetComponent<engine::Text>()->Color().a, 0.5f},
        {"colour red", engine.Find("Root/Tint")->GetComponent<engine::SpriteRenderer>()->Color().r, 0.5f},
        {"colour blue", engine.Find("Root/Tint")->GetComponent<engine::SpriteRenderer>()->Color().b, 0.5f},
        {"scale x", icon.Scale().x, 2},
        {"scale y", icon.Scale().y, 1.5f},
        {"rotation of a grandchild", engine.Find("Root/Icon/Needle")->Rotation(), 45},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(c.got, c.expected) << c.track;
    }
}

}  // namespace
