/*
 * Moves each layer through its state machine, poses the objects and then sends the clip events
 * that came due. Advance drives this: StepLayer spends the step's seconds layer by layer and fills
 * one list of due events, ApplyTracks samples the clips the layers ended up in, and the list is
 * sorted by time and sent. The parameter values and the layer runs lie in the same order as the
 * controller's parameters and layers, so one index serves both sides. Restart rebuilds the two
 * together, which is why a change of controller has to go through it.
 */
#include "engine/animation/Animator.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "platform/Log.h"

namespace engine {

namespace {

// Bounds the state changes of one step, so that two clip-less states leading to each other at
// their end cannot hold the frame forever.
constexpr int kMaxStatesPerStep = 16;
// Bounds the laps of a looping clip within one step (a huge step after a stall).
constexpr int kMaxLapsPerStep = 64;

std::string_view ParameterTypeName(ParameterType type) {
    switch (type) {
        case ParameterType::Bool:
            return "bool";
        case ParameterType::Int:
            return "int";
        case ParameterType::Float:
            return "float";
        case ParameterType::Trigger:
            return "trigger";
    }
    return "?";
}

float Lerp(float from, float to, float weight) {
    return from + (to - from) * weight;
}

// The event's alternative picks the argument's type, so a method called with an int and one called
// with a float stay distinct.
Argument ToArgument(const EventArgument& argument) {
    return std::visit(
        [](const auto& value) -> Argument {
            using T = std::decay_t<decltype(value)>;
            // Decided at compile time, so Argument needs no conversion from monostate; an event
            // without an argument gives a default-constructed one.
            if constexpr (std::is_same_v<T, std::monostate>) {
                return {};
            } else {
                return value;
            }
        },
        argument);
}

}  // namespace

// Null is allowed: Restart then leaves no values and no layers, and Advance does nothing. Setting
// the same controller again also starts it over.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    Restart();
}

// When loading fails, the controller already playing stays and is not restarted.
bool Animator::LoadControllerSetting(std::string path) {
    std::shared_ptr<const AnimatorController> controller = LoadController(GetEngine(), path);
    if (!controller) {
        return false;
    }
    SetController(std::move(controller));
    return true;
}

void Animator::RegisterMethods(MethodTable& table) {
    table.Add("SetTrigger", &Animator::SetTriggerByName);
    table.Add("ResetTrigger", &Animator::ResetTriggerByName);
}

// Also drops weights given by SetLayerWeight, as each layer gets the controller's weight back. No
// pose is written here; that waits for the next Advance.
void Animator::Restart() {
    values_.clear();
    layers_.clear();
    if (!controller_) {
        return;
    }
    for (const AnimatorParameter& parameter : controller_->parameters) {
        values_.push_back(parameter.defaultValue);
    }
    for (const AnimatorLayer& layer : controller_->layers) {
        layers_.push_back({layer.defaultState, 0, true, false, layer.weight});
    }
}

// The gate for all parameter access by name. An index it returns is valid for both the
// controller's parameters and `values_`; without a controller the index is -1, so the type test
// that would dereference it is not reached.
int Animator::Parameter(std::string_view name, ParameterType type) const {
    int index = controller_ ? controller_->ParameterIndex(name) : -1;
    if (index < 0 || controller_->parameters[index].type != type) {
        platform::Log::Warning("Animator on \"{}\" has no {} parameter \"{}\"", Owner().Path(),
                               ParameterTypeName(type), name);
        return -1;
    }
    return index;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (int index = Parameter(name, ParameterType::Bool); index >= 0) {
        // All parameter types share one float array; bools and triggers are kept as 0 or 1, which
        // lets Holds test them like numbers.
        values_[index] = value ? 1.0f : 0.0f;
    }
}

bool Animator::GetBool(std::string_view name) const {
    int index = Parameter(name, ParameterType::Bool);
    return index >= 0 && values_[index] != 0;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (int index = Parameter(name, ParameterType::Int); index >= 0) {
        // A float holds whole numbers exactly up to 16,777,216 either side of zero, which bounds
        // the integers that come back unchanged.
        values_[index] = static_cast<float>(value);
    }
}

int Animator::GetInteger(std::string_view name) const {
    int index = Parameter(name, ParameterType::Int);
    return index >= 0 ? static_cast<int>(values_[index]) : 0;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (int index = Parameter(name, ParameterType::Float); index >= 0) {
        values_[index] = value;
    }
}

float Animator::GetFloat(std::string_view name) const {
    int index = Parameter(name, ParameterType::Float);
    return index >= 0 ? values_[index] : 0;
}

// A flag and not a count: setting it twice before a transition takes it has the effect of setting
// it once.
void Animator::SetTrigger(std::string_view name) {
    if (int index = Parameter(name, ParameterType::Trigger); index >= 0) {
        values_[index] = 1;
    }
}

void Animator::ResetTrigger(std::string_view name) {
    if (int index = Parameter(name, ParameterType::Trigger); index >= 0) {
        values_[index] = 0;
    }
}

// Layer names need not be unique; the first match in controller order is given.
int Animator::GetLayerIndex(std::string_view name) const {
    if (controller_) {
        for (std::size_t i = 0; i < controller_->layers.size(); ++i) {
            if (controller_->layers[i].name == name) {
                return static_cast<int>(i);
            }
        }
    }
    return -1;
}

float Animator::GetLayerWeight(int layer) const {
    return layer >= 0 && layer < LayerCount() ? layers_[layer].weight : 0;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer < 0 || layer >= LayerCount()) {
        platform::Log::Warning("Animator on \"{}\" has no layer {}", Owner().Path(), layer);
        return;
    }
    layers_[layer].weight = std::clamp(weight, 0.0f, 1.0f);
}

// The text belongs to the controller, so the view must not be kept past a change of controller.
std::string_view Animator::CurrentStateName(int layer) const {
    if (layer < 0 || layer >= LayerCount()) {
        return {};
    }
    return controller_->layers[layer].states[layers_[layer].state].name;
}

// This is the position in the clip, so it runs at the state's speed: half a second at speed 2 adds
// 1. It goes back to 0 with each lap and stays 0 in a state without a clip.
float Animator::StateTime(int layer) const {
    return layer >= 0 && layer < LayerCount() ? layers_[layer].time : 0;
}

// A state without a clip counts as ended from the start, and a looping clip from its first full
// lap on. A state whose speed is 0 or less never sets `played`, so with a clip it does not reach
// its end.
bool Animator::AtEnd(const LayerRun& run, const AnimatorLayer& layer) const {
    return layer.states[run.state].clip < 0 || run.played;
}

// All conditions have to hold together. With none, the result rests on `atEnd` alone. Nothing is
// changed here; triggers are cleared by TakeTransition once a transition is chosen.
bool Animator::Holds(const AnimatorTransition& transition, int layer) const {
    if (transition.atEnd && !AtEnd(layers_[layer], controller_->layers[layer])) {
        return false;
    }
    for (const TransitionCondition& condition : transition.conditions) {
        float value = values_[condition.parameter];
        bool holds = false;
        switch (condition.test) {
            case ConditionTest::IsTrue:
                holds = value != 0;
                break;
            case ConditionTest::IsFalse:
                holds = value == 0;
                break;
            case ConditionTest::Equals:
                // Exact comparison is enough, since ControllerReader accepts equality tests for
                // int parameters alone.
                holds = value == condition.value;
                break;
            case ConditionTest::NotEquals:
                holds = value != condition.value;
                break;
            case ConditionTest::Greater:
                holds = value > condition.value;
                break;
            case ConditionTest::Less:
                holds = value < condition.value;
                break;
        }
        if (!holds) {
            return false;
        }
    }
    return true;
}

// Takes at most one transition, the first in controller order that holds, and tells whether the
// state changed.
bool Animator::TakeTransition(int layerIndex) {
    const AnimatorLayer& layer = controller_->layers[layerIndex];
    LayerRun& run = layers_[layerIndex];
    // Transitions from any state are tried first; none of them re-enters the state it is in.
    for (int pass = 0; pass < 2; ++pass) {
        for (const AnimatorTransition& transition : layer.transitions) {
            bool any = transition.from == AnimatorTransition::kAnyState;
            // Pass 0 looks at the any-state transitions, pass 1 at those leaving the current
            // state. One written from a state to itself passes this test and starts that state
            // again.
            if ((pass == 0) != any || (!any && transition.from != run.state) ||
                (any && transition.to == run.state) || !Holds(transition, layerIndex)) {
                continue;
            }
            // Just the triggers of the transition taken are used up. Values are shared by all
            // layers, so a trigger taken by an earlier layer is gone for the later ones in the
            // same step.
            for (const TransitionCondition& condition : transition.conditions) {
                if (controller_->parameters[condition.parameter].type == ParameterType::Trigger) {
                    values_[condition.parameter] = 0;
                }
            }
            // The weight belongs to the layer and not to the state, so it is carried over while
            // the rest starts anew.
            run = {transition.to, 0, true, false, run.weight};
            return true;
        }
    }
    return false;
}

// The window leaves out `from` and includes `to`, so an event on the border of two steps fires
// once; `inclusive` adds `from` for a clip just started. Needs `speed` above 0. The list points
// into the clip, which must outlive it.
void Animator::Collect(const AnimationClip& clip, float from, float to, bool inclusive, float at, float speed,
                       std::vector<DueEvent>& due) const {
    for (const AnimationEvent& event : clip.events) {
        if ((event.time > from || (inclusive && event.time == from)) && event.time <= to) {
            // Turns clip time into step time: an event 0.5 clip seconds after `from`, at speed 2
            // and with `at` 0.1, is due at 0.1 + 0.25 = 0.35.
            due.push_back({at + (event.time - from) / speed, &event});
        }
    }
}

// Tries one transition on the current parameters, then plays. Further transitions are tried in the
// same step just when a clip that does not loop has reached its end.
void Animator::StepLayer(int layerIndex, float dt, std::vector<DueEvent>& due) {
    const AnimatorLayer& layer = controller_->layers[layerIndex];
    float left = dt;  // seconds of this step not yet played
    TakeTransition(layerIndex);
    for (int states = 1;; ++states) {
        LayerRun& run = layers_[layerIndex];
        const AnimatorState& state = layer.states[run.state];
        // Such a state uses no time and ends the step for this layer, so a chain of states without
        // clips advances by one state per step. It also keeps the divisions by speed below away
        // from 0.
        if (state.clip < 0 || state.speed <= 0) {
            run.fresh = false;
            return;
        }
        const AnimationClip& clip = controller_->clips[state.clip];
        float budget = left * state.speed;  // clip seconds this step still covers
        if (clip.loop) {
            // With a `dt` of 0 no lap runs and `fresh` stays set, so events at time 0 wait for a
            // step that has time. Past the lap limit the rest of the step is dropped.
            for (int lap = 0; lap < kMaxLapsPerStep && budget > 0; ++lap) {
                float end = std::min(run.time + budget, clip.length);
                // `dt - left` is the part of the step already played. Collect has to run before
                // `left` and `run.time` move on, as it needs both as they were.
                Collect(clip, run.time, end, run.fresh, dt - left, state.speed, due);
                left -= (end - run.time) / state.speed;
                budget -= end - run.time;
                run.fresh = false;
                run.time = end;
                if (run.time >= clip.length) {
                    // For a clip of length 1 at time 0.8 with 0.5 left at speed 1, the first lap
                    // plays 0.2 and the next starts here and reaches 0.3. `fresh` makes events at
                    // time 0 due again.
                    run = {run.state, 0, true, true, run.weight};
                }
            }
            // A looping clip does not look for a transition when a lap ends; that waits for the
            // call at the top of the next step.
            return;
        }
        // A clip of length 0 ends here at once and uses no time, so its state can lead on even
        // when `dt` is 0.
        float end = std::min(run.time + budget, clip.length);
        Collect(clip, run.time, end, run.fresh, dt - left, state.speed, due);
        left -= (end - run.time) / state.speed;
        run.time = end;
        run.fresh = false;
        run.played = end >= clip.length;
        if (run.played) {
            // The clip's last pose stays, whatever state comes next.
            for (const Track& track : clip.tracks) {
                Apply(track, track.Sample(clip.length), run.weight);
            }
        }
        // A clip that ended within the step plays on into the state its end leads to, with the time left.
        if (!run.played || states >= kMaxStatesPerStep || !TakeTransition(layerIndex)) {
            return;
        }
    }
}

void Animator::AnimatorStep() {
    Advance(static_cast<float>(GetEngine().DeltaTime()));
}

// A `dt` of 0 is valid: transitions are taken and the pose is written without time passing.
void Animator::Advance(float dt) {
    if (!controller_ || !Enabled() || dt < 0) {
        return;
    }
    std::vector<DueEvent> due;
    for (int layer = 0; layer < LayerCount(); ++layer) {
        StepLayer(layer, dt, due);
    }
    // The pose is written before events are sent, so the methods they call find the objects where
    // this step put them.
    ApplyTracks();
    // A stable sort, so events due at the same moment go out in layer order, and within a layer in
    // the order they were collected.
    std::stable_sort(due.begin(), due.end(),
                     [](const DueEvent& a, const DueEvent& b) { return a.at < b.at; });
    // Keeps the controller alive while events run: a hook may give this animator another one.
    std::shared_ptr<const AnimatorController> playing = controller_;
    for (const DueEvent& event : due) {
        if (!IsActiveAndEnabled() || controller_ != playing) {
            return;  // a hook switched this animator or its object off
        }
        Owner().SendMessage(event.event->method, ToArgument(event.event->argument));
    }
}

// Layers are written in order, each blended over what the ones before it left; at weight 1 a later
// layer replaces them on the properties it animates.
void Animator::ApplyTracks() {
    for (int layerIndex = 0; layerIndex < LayerCount(); ++layerIndex) {
        const LayerRun& run = layers_[layerIndex];
        const AnimatorState& state = controller_->layers[layerIndex].states[run.state];
        if (state.clip < 0 || run.weight <= 0) {
            continue;
        }
        for (const Track& track : controller_->clips[state.clip].tracks) {
            Apply(track, track.Sample(run.time), run.weight);
        }
    }
}

// Blends from the value the target has now towards the sampled one: a position of 10, a sample of
// 20 and weight 0.25 give 12.5. A path that finds no child is skipped silently, so a clip may name
// children this object lacks.
void Animator::Apply(const Track& track, const TrackValue& value, float weight) {
    Object* target = track.path.empty() ? &Owner() : Owner().FindChild(track.path);
    if (!target) {
        return;
    }
    switch (track.property) {
        case TrackProperty::Active:
            // A flag cannot be blended, so the weight plays no part here.
            target->SetActive(value[0] >= 0.5f);
            break;
        case TrackProperty::Position: {
            Vec3 at = target->LocalPosition();
            target->SetLocalPosition(
                {Lerp(at.x, value[0], weight), Lerp(at.y, value[1], weight), Lerp(at.z, value[2], weight)});
            break;
        }
        case TrackProperty::Scale: {
            Vec3 at = target->Scale();
            target->SetScale(
                {Lerp(at.x, value[0], weight), Lerp(at.y, value[1], weight), Lerp(at.z, value[2], weight)});
            break;
        }
        case TrackProperty::Rotation:
            // Degrees blend as plain numbers and do not take the shorter way round: halfway from
            // 350 to 10 is 180.
            target->SetRotation(Lerp(target->Rotation(), value[0], weight));
            break;
        case TrackProperty::Alpha:
            // A group takes precedence; with both components on the target, the graphic's own
            // alpha is left alone.
            if (CanvasGroup* group = target->GetComponent<CanvasGroup>()) {
                group->SetAlpha(Lerp(group->Alpha(), value[0], weight));
            } else if (Graphic* graphic = target->GetComponent<Graphic>()) {
                graphic->SetAlpha(Lerp(graphic->Color().a, value[0], weight));
            }
            break;
        case TrackProperty::Color:
            if (Graphic* graphic = target->GetComponent<Graphic>()) {
                const platform::Color& at = graphic->Color();
                // All four channels are computed before SetColor runs, so it does no harm if `at`
                // refers to the graphic's own colour.
                graphic->SetColor({Lerp(at.r, value[0], weight), Lerp(at.g, value[1], weight),
                                   Lerp(at.b, value[2], weight), Lerp(at.a, value[3], weight)});
            }
            break;
    }
}

}  // namespace engine
