#pragma once
// An animation controller as content describes it: parameters, clips, and layers, each a state
// machine whose states play clips and whose transitions fire on conditions.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace platform {
class Resources;
class XmlDocument;
}  // namespace platform

namespace engine {

class Engine;

enum class ParameterType { Bool, Int, Float, Trigger };

struct AnimatorParameter {
    std::string name;
    ParameterType type = ParameterType::Bool;
    float defaultValue = 0;  // bools and triggers: 0 or 1
};

enum class ConditionTest { IsTrue, IsFalse, Equals, NotEquals, Greater, Less };

struct TransitionCondition {
    int parameter = 0;  // index into the controller's parameters
    ConditionTest test = ConditionTest::IsTrue;
    float value = 0;
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;
    int to = 0;
    bool atEnd = false;  // waits until the state's clip has played to its end
    std::vector<TransitionCondition> conditions;
};

struct AnimatorState {
    std::string name;
    int clip = -1;  // index into the controller's clips; -1: the state holds still
    float speed = 1;
};

struct AnimatorLayer {
    std::string name;
    float weight = 1;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;  // in file order, which is the order they are tried
};

struct AnimatorController {
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimationClip> clips;
    std::vector<AnimatorLayer> layers;

    int ParameterIndex(std::string_view parameter) const;
};

// Reads a controller document. Every fault is logged as "<file>:<line>: <what>" and the faulty
// element is left out; a document without a usable layer gives none.
std::shared_ptr<const AnimatorController> ReadController(const platform::XmlDocument& document);

// Loads the controller resource at `path` (".controller.xml") through the engine's resources. Each
// engine reads a file once and shares it, reading it again in a later scene load if it has changed.
std::shared_ptr<const AnimatorController> LoadController(Engine& engine, std::string_view path);

}  // namespace engine
