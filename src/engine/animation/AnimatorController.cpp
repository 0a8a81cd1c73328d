/*
 * Turns a controller's XML file into a checked, read-only AnimatorController and shares it between
 * the animators of one engine. LoadController looks in the engine's cache first and parses the
 * file when there is no entry or its stamp has changed. Parsing goes through ControllerReader,
 * which gathers parameters and clips in one pass and reads the layers after that, because states
 * and conditions store names as indexes into those lists. Faults are reported against their
 * element, and the faulty part is normally left out while the rest is kept. The result is null
 * when the file cannot be loaded, the root is wrong or no layer is left.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/ValueText.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/XmlDocument.h"

namespace engine {

namespace {

struct PropertyName {
    std::string_view name;
    TrackProperty property;
};

// The names a track's "property" attribute may have, matched exactly. ReadTrack lists them again
// in its error text, so a new entry has to be added there too.
constexpr PropertyName kProperties[] = {
    {"active", TrackProperty::Active}, {"position", TrackProperty::Position},
    {"scale", TrackProperty::Scale},   {"rotation", TrackProperty::Rotation},
    {"alpha", TrackProperty::Alpha},   {"color", TrackProperty::Color},
};

// Reads one controller file, reporting each fault against its element.
class ControllerReader {
public:
    // Keeps a reference, so the document has to outlive the reader. A reader serves for one Read,
    // since the list of waiting layers is not emptied.
    explicit ControllerReader(const platform::XmlDocument& document) : document_(document) {}

    // Gives null for a wrong root element or when no layer survives. Other faults still give a
    // controller, without the parts that were rejected.
    std::shared_ptr<const AnimatorController> Read() {
        pugi::xml_node root = document_.Root();
        if (std::string_view(root.name()) != "controller") {
            Fault(root, fmt::format("the root element is <{}>, expected <controller>", root.name()));
            return nullptr;
        }
        auto controller = std::make_shared<AnimatorController>();
        // The helpers fill the controller through this plain pointer, while the local shared
        // pointer owns it.
        controller_ = controller.get();
        controller->name = root.attribute("name").as_string();
        for (pugi::xml_node node : root.children()) {
            std::string_view kind = node.name();
            // Comments and text between elements are nodes too and are passed over without a
            // report.
            if (node.type() != pugi::node_element) {
                continue;
            }
            if (kind == "parameter") {
                ReadParameter(node);
            } else if (kind == "clip") {
                ReadClip(node);
            } else if (kind == "layer") {
                // A node is a light handle into the document, so keeping it copies none of the
                // layer's content.
                pending_.push_back(node);
            } else {
                Fault(node, fmt::format("unknown element <{}>", kind));
            }
        }
        // Layers come last so that they can name clips and parameters written after them.
        for (pugi::xml_node node : pending_) {
            ReadLayer(node);
        }
        // Rejected layers were not added, so this covers a file whose layers were all faulty as
        // well as one that has none.
        if (controller->layers.empty()) {
            Fault(root, "the controller has no usable layer");
            return nullptr;
        }
        // Becomes a pointer to const here, so the animators that share it cannot change it for
        // each other.
        return controller;
    }

private:
    // The message goes in as an argument and not as the format, because it can hold names from the
    // file, and braces in them would otherwise be read as placeholders.
    void Fault(pugi::xml_node node, std::string_view message) const { document_.Report(node, "{}", message); }

    // A required attribute; reports and gives none when it is missing or empty.
    std::optional<std::string_view> Required(pugi::xml_node node, const char* attribute) const {
        // A missing attribute reads as empty text, so one test covers both cases. The view points
        // into the document; callers copy it to keep it.
        std::string_view value = node.attribute(attribute).as_string();
        if (value.empty()) {
            Fault(node, fmt::format("<{}> needs the attribute \"{}\"", node.name(), attribute));
            return std::nullopt;
        }
        return value;
    }

    // An optional number: `fallback` when absent, none (reported) when it does not read.
    std::optional<float> Number(pugi::xml_node node, const char* attribute, float fallback) const {
        // Presence is tested first so that an absent attribute gives the fallback, while one that
        // is there but unreadable gives none and makes the caller drop its element.
        pugi::xml_attribute value = node.attribute(attribute);
        if (!value) {
            return fallback;
        }
        std::optional<float> number = ParseFloat(value.as_string());
        if (!number) {
            Fault(node, fmt::format("\"{}\" is not a number: \"{}\"", attribute, value.as_string()));
        }
        return number;
    }

    // Adds a parameter whose default is stored as a float whatever its type: "true" for a bool
    // becomes 1, "3" for an int becomes 3. Nothing is added until all checks have passed.
    void ReadParameter(pugi::xml_node node) {
        std::optional<std::string_view> name = Required(node, "name");
        // Both attributes are read before either is tested, so an element that lacks both gets
        // both reports.
        std::optional<std::string_view> type = Required(node, "type");
        if (!name || !type) {
            return;
        }
        // The first declaration stays. Names have to be unique because ParameterIndex finds the
        // first match and could never reach a second.
        if (controller_->ParameterIndex(*name) >= 0) {
            Fault(node, fmt::format("parameter \"{}\" is declared twice", *name));
            return;
        }
        AnimatorParameter parameter{std::string(*name), ParameterType::Bool, 0};
        pugi::xml_attribute initial = node.attribute("default");
        // Starts at 0 for a parameter without a default. From here on, none means that a default
        // was given but could not be read, which one test after the branches reports for all
        // types.
        std::optional<float> value = 0.0f;
        if (*type == "bool" || *type == "trigger") {
            parameter.type = *type == "bool" ? ParameterType::Bool : ParameterType::Trigger;
            if (initial) {
                std::optional<bool> flag = ParseBool(initial.as_string());
                value = flag ? std::optional<float>(*flag ? 1.0f : 0.0f) : std::nullopt;
            }
        } else if (*type == "int") {
            parameter.type = ParameterType::Int;
            if (initial) {
                std::optional<int> number = ParseInt(initial.as_string());
                value = number ? std::optional<float>(static_cast<float>(*number)) : std::nullopt;
            }
        } else if (*type == "float") {
            parameter.type = ParameterType::Float;
            if (initial) {
                value = ParseFloat(initial.as_string());
            }
        } else {
            Fault(node, fmt::format("unknown parameter type \"{}\" (bool, int, float or trigger)", *type));
            return;
        }
        if (!value) {
            Fault(node, fmt::format("bad default \"{}\" for {} parameter \"{}\"", initial.as_string(), *type,
                                    *name));
            return;
        }
        parameter.defaultValue = *value;
        // Conditions and animators refer to parameters by position, so entries are appended and
        // must not be moved afterwards.
        controller_->parameters.push_back(std::move(parameter));
    }

    // Reads the clip's own attributes before its children, because the times of keys and events
    // are checked against the length. A faulty track or event is left out and the clip is kept.
    void ReadClip(pugi::xml_node node) {
        std::optional<std::string_view> name = Required(node, "name");
        std::optional<float> length = Number(node, "length", 0);
        std::optional<bool> loop = ParseBool(node.attribute("loop").as_string("false"));
        if (!name || !length) {
            return;
        }
        if (ClipIndex(*name) >= 0) {
            Fault(node, fmt::format("clip \"{}\" is declared twice", *name));
            return;
        }
        // A looping clip of length 0 is refused because its laps would use up no time, and
        // Animator::StepLayer would run to its lap limit without getting on. Without looping,
        // length 0 is fine and makes a single pose.
        if (*length < 0 || !loop || (*loop && *length <= 0)) {
            Fault(node, "a clip needs a length of 0 or more (more than 0 to loop) and loop true or false");
            return;
        }
        AnimationClip clip{std::string(*name), *length, *loop, {}, {}};
        for (pugi::xml_node child : node.children()) {
            if (child.type() != pugi::node_element) {
                continue;
            }
            std::string_view kind = child.name();
            if (kind == "track") {
                ReadTrack(child, clip);
            } else if (kind == "event") {
                ReadEvent(child, clip);
            } else {
                Fault(child, fmt::format("unknown element <{}> in a clip", kind));
            }
        }
        // The file may list events in any order; sorting once here gives the clip the order its
        // `events` field promises.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        controller_->clips.push_back(std::move(clip));
    }

    // Adds a track when at least one of its keys can be used; keys that fail are reported by
    // ReadKey and left out.
    void ReadTrack(pugi::xml_node node, AnimationClip& clip) {
        std::optional<std::string_view> propertyName = Required(node, "property");
        if (!propertyName) {
            return;
        }
        auto found = std::find_if(std::begin(kProperties), std::end(kProperties),
                                  [&](const PropertyName& p) { return p.name == *propertyName; });
        if (found == std::end(kProperties)) {
            Fault(node,
                  fmt::format("unknown track property \"{}\" (active, position, scale, rotation, alpha, "
                              "color)",
                              *propertyName));
            return;
        }
        // Without a "path" the track's path is empty, which stands for the animated object itself.
        Track track{node.attribute("path").as_string(), found->property, {}};
        for (pugi::xml_node key : node.children("key")) {
            if (std::optional<Keyframe> frame = ReadKey(key, track.property, clip.length)) {
                track.keys.push_back(*frame);
            }
        }
        // Track::Sample searches by halves and needs the keys sorted. Keys at equal times keep
        // their file order, which allows a jump: with 0 and then 5 both at 1 s, the value runs
        // towards 0 before 1 s and is 5 from there on.
        std::stable_sort(track.keys.begin(), track.keys.end(),
                         [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
        if (track.keys.empty()) {
            Fault(node, "a track needs at least one <key>");
            return;
        }
        clip.tracks.push_back(std::move(track));
    }

    // Fills the value slots in the layout Animator::Apply reads for the property. Slots a property
    // does not use stay 0.
    std::optional<Keyframe> ReadKey(pugi::xml_node node, TrackProperty property, float length) const {
        std::optional<float> time = Number(node, "t", 0);
        if (!time) {
            return std::nullopt;
        }
        // Both ends belong to the clip: with a length of 2, keys at 0 and at 2 are accepted. A
        // later key could not be reached by playing.
        if (*time < 0 || *time > length) {
            Fault(node, fmt::format("key time {} lies outside the clip (0 to {})", *time, length));
            return std::nullopt;
        }
        Keyframe key{*time, {}};
        if (property == TrackProperty::Color) {
            std::optional<platform::Color> color = ParseColor(node.attribute("color").as_string());
            if (!color) {
                Fault(node, fmt::format("bad colour \"{}\"", node.attribute("color").as_string()));
                return std::nullopt;
            }
            key.value = {color->r, color->g, color->b, color->a};
            return key;
        }
        if (property == TrackProperty::Position || property == TrackProperty::Scale) {
            // An axis left out keeps its neutral value, 1 for scale and 0 for position, so a scale
            // key with just x="2" means (2, 1, 1).
            float fallback = property == TrackProperty::Scale ? 1.0f : 0.0f;
            std::optional<float> x = Number(node, "x", fallback);
            std::optional<float> y = Number(node, "y", fallback);
            std::optional<float> z = Number(node, "z", fallback);
            if (!x || !y || !z) {
                return std::nullopt;
            }
            key.value = {*x, *y, *z, 0};
            return key;
        }
        if (property == TrackProperty::Active) {
            std::optional<bool> on = ParseBool(node.attribute("value").as_string());
            if (!on) {
                Fault(node, fmt::format("bad active value \"{}\" (true or false)",
                                        node.attribute("value").as_string()));
                return std::nullopt;
            }
            // Stored as 1 or 0, which Apply turns back into a flag by comparing with 0.5.
            key.value[0] = *on ? 1.0f : 0.0f;
            return key;
        }
        // Rotation and alpha are what remains here. Presence is tested separately, since Number
        // would quietly take a missing value as 0.
        if (!node.attribute("value")) {
            Fault(node, "<key> needs the attribute \"value\"");
            return std::nullopt;
        }
        std::optional<float> value = Number(node, "value", 0);
        if (!value) {
            return std::nullopt;
        }
        key.value[0] = *value;
        return key;
    }

    // Adds an event that calls a method with no argument or with one. The attribute used decides
    // the argument's type: int="2" passes an int, float="2" a float and text="2" a string.
    void ReadEvent(pugi::xml_node node, AnimationClip& clip) {
        std::optional<float> time = Number(node, "t", 0);
        std::optional<std::string_view> method = Required(node, "method");
        if (!time || !method) {
            return;
        }
        if (*time < 0 || *time > clip.length) {
            Fault(node, fmt::format("event time {} lies outside the clip (0 to {})", *time, clip.length));
            return;
        }
        AnimationEvent event{*time, std::string(*method), {}};
        // Counts the argument attributes present. Each one found overwrites the argument, so
        // without the count an event with two of them would quietly keep the last.
        int given = 0;
        if (pugi::xml_attribute value = node.attribute("int")) {
            ++given;
            std::optional<int> number = ParseInt(value.as_string());
            if (!number) {
                Fault(node, fmt::format("\"int\" is not an integer: \"{}\"", value.as_string()));
                return;
            }
            event.argument = *number;
        }
        if (pugi::xml_attribute value = node.attribute("float")) {
            ++given;
            std::optional<float> number = Number(node, "float", 0);
            if (!number) {
                return;
            }
            event.argument = *number;
        }
        if (pugi::xml_attribute value = node.attribute("text")) {
            ++given;
            event.argument = std::string(value.as_string());
        }
        if (given > 1) {
            Fault(node, "an event takes at most one of \"int\", \"float\" and \"text\"");
            return;
        }
        clip.events.push_back(std::move(event));
    }

    // Goes through the children twice, states first, so that a transition may name a state written
    // after it.
    void ReadLayer(pugi::xml_node node) {
        std::optional<std::string_view> name = Required(node, "name");
        std::optional<float> weight = Number(node, "weight", 1);
        if (!name || !weight) {
            return;
        }
        // A weight outside 0 to 1 is brought into range without a report, so 1.5 becomes 1. The
        // default state is index 0, the first usable state, unless the layer names another.
        AnimatorLayer layer{std::string(*name), std::clamp(*weight, 0.0f, 1.0f), 0, {}, {}};
        for (pugi::xml_node state : node.children("state")) {
            ReadState(state, layer);
        }
        // A layer without states is dropped because Animator looks up the current state by index
        // without checking, and there would be nothing at index 0.
        if (layer.states.empty()) {
            Fault(node, fmt::format("layer \"{}\" has no usable state", *name));
            return;
        }
        if (pugi::xml_attribute initial = node.attribute("default")) {
            int index = StateIndex(layer, initial.as_string());
            // An unknown default is reported but does not cost the layer, which then starts in its
            // first state.
            if (index < 0) {
                Fault(node, fmt::format("default state \"{}\" is not a state of layer \"{}\"",
                                        initial.as_string(), *name));
            } else {
                layer.defaultState = index;
            }
        }
        for (pugi::xml_node child : node.children()) {
            std::string_view kind = child.name();
            // The states were read above and are skipped here, so they are not reported as unknown
            // elements.
            if (child.type() != pugi::node_element || kind == "state") {
                continue;
            }
            if (kind == "transition") {
                ReadTransition(child, layer);
            } else {
                Fault(child, fmt::format("unknown element <{}> in a layer", kind));
            }
        }
        controller_->layers.push_back(std::move(layer));
    }

    // Adds a state that plays a clip or, without one, nothing. Any readable speed is accepted; at
    // 0 or below, Animator leaves the clip standing at its start.
    void ReadState(pugi::xml_node node, AnimatorLayer& layer) {
        std::optional<std::string_view> name = Required(node, "name");
        std::optional<float> speed = Number(node, "speed", 1);
        if (!name || !speed) {
            return;
        }
        if (StateIndex(layer, *name) >= 0) {
            Fault(node, fmt::format("state \"{}\" is declared twice", *name));
            return;
        }
        AnimatorState state{std::string(*name), -1, *speed};
        if (pugi::xml_attribute clip = node.attribute("clip")) {
            state.clip = ClipIndex(clip.as_string());
            // The state is kept with index -1 and acts as one without a clip. Transitions that
            // name it still resolve, so one wrong clip name does not bring on further faults.
            if (state.clip < 0) {
                Fault(node,
                      fmt::format("state \"{}\" plays the unknown clip \"{}\"", *name, clip.as_string()));
            }
        }
        layer.states.push_back(std::move(state));
    }

    // Adds a transition with its state names turned into indexes within this layer. It is added
    // whole or not at all.
    void ReadTransition(pugi::xml_node node, AnimatorLayer& layer) {
        // A missing "from" means the same as "*", a transition from any state.
        std::string_view from = node.attribute("from").as_string("*");
        std::optional<std::string_view> to = Required(node, "to");
        std::optional<bool> atEnd = ParseBool(node.attribute("at-end").as_string("false"));
        if (!to) {
            return;
        }
        AnimatorTransition transition;
        transition.to = StateIndex(layer, *to);
        transition.from = from == "*" ? AnimatorTransition::kAnyState : StateIndex(layer, from);
        // The text is compared again so that the marker for any state is not mistaken for an
        // unknown one, whatever number it has.
        if (transition.to < 0 || (from != "*" && transition.from < 0)) {
            Fault(node, fmt::format("transition names an unknown state (\"{}\" to \"{}\")", from, *to));
            return;
        }
        if (!atEnd) {
            Fault(node,
                  fmt::format("bad at-end \"{}\" (true or false)", node.attribute("at-end").as_string()));
            return;
        }
        transition.atEnd = *atEnd;
        for (pugi::xml_node when : node.children()) {
            if (when.type() != pugi::node_element) {
                continue;
            }
            std::optional<TransitionCondition> condition = ReadCondition(when);
            if (!condition) {
                return;  // a transition missing one of its conditions would fire too eagerly
            }
            transition.conditions.push_back(*condition);
        }
        // With neither a condition nor at-end it would hold at every step, and its source state
        // would be left as soon as it was entered.
        if (transition.conditions.empty() && !transition.atEnd) {
            Fault(node, "a transition needs a condition or at-end=\"true\"");
            return;
        }
        // File order is priority: Animator::TakeTransition uses the first transition that holds,
        // after trying those from any state.
        layer.transitions.push_back(std::move(transition));
    }

    // Turns a <when> element into one test on one parameter, or gives none after a report. The
    // parameter's type decides which attributes are allowed.
    std::optional<TransitionCondition> ReadCondition(pugi::xml_node node) const {
        if (std::string_view(node.name()) != "when") {
            Fault(node, fmt::format("unknown element <{}> in a transition", node.name()));
            return std::nullopt;
        }
        std::optional<std::string_view> name = Required(node, "param");
        if (!name) {
            return std::nullopt;
        }
        int index = controller_->ParameterIndex(*name);
        if (index < 0) {
            Fault(node, fmt::format("unknown parameter \"{}\"", *name));
            return std::nullopt;
        }
        ParameterType type = controller_->parameters[index].type;
        // IsTrue is the start value because it is the test for a trigger, which is written without
        // a test attribute.
        TransitionCondition condition{index, ConditionTest::IsTrue, 0};
        struct Test {
            const char* attribute;
            ConditionTest test;
        };
        constexpr Test kComparisons[] = {{"equals", ConditionTest::Equals},
                                         {"not-equals", ConditionTest::NotEquals},
                                         {"greater", ConditionTest::Greater},
                                         {"less", ConditionTest::Less}};
        int given = 0;
        // Goes through all four names and does not stop at the first, so that `given` shows when a
        // condition carries more than one test.
        for (const Test& comparison : kComparisons) {
            if (node.attribute(comparison.attribute)) {
                ++given;
                condition.test = comparison.test;
                std::optional<float> value = Number(node, comparison.attribute, 0);
                if (!value) {
                    return std::nullopt;
                }
                condition.value = *value;
            }
        }
        if (pugi::xml_attribute is = node.attribute("is")) {
            ++given;
            std::optional<bool> flag = ParseBool(is.as_string());
            if (!flag) {
                Fault(node, fmt::format("bad \"is\" value \"{}\" (true or false)", is.as_string()));
                return std::nullopt;
            }
            condition.test = *flag ? ConditionTest::IsTrue : ConditionTest::IsFalse;
        }
        // Tells a comparison with a number from a true or false test by looking at the test chosen
        // so far.
        bool comparison = condition.test != ConditionTest::IsTrue && condition.test != ConditionTest::IsFalse;
        bool numeric = type == ParameterType::Int || type == ParameterType::Float;
        // A trigger takes no test, a bool exactly one "is", a number exactly one comparison. So a
        // bool with equals="1" is refused because it is a comparison, and an int with is="true"
        // because it is not.
        bool fits = given <= 1 && (type == ParameterType::Trigger ? given == 0
                                   : type == ParameterType::Bool  ? given == 1 && !comparison
                                                                  : given == 1 && comparison && numeric);
        // Floats are refused equality on top of that, since a computed float seldom hits a given
        // value exactly.
        if (!fits || (type == ParameterType::Float && (condition.test == ConditionTest::Equals ||
                                                       condition.test == ConditionTest::NotEquals))) {
            Fault(node,
                  fmt::format("condition on \"{}\" does not fit its type (triggers: no test; bools: is; "
                              "ints: equals, not-equals, greater, less; floats: greater, less)",
                              *name));
            return std::nullopt;
        }
        return condition;
    }

    // ReadClip uses this to refuse a second clip of the same name, so the match is unique. It sees
    // the clips read so far, which for ReadState are all of them.
    int ClipIndex(std::string_view name) const {
        for (std::size_t i = 0; i < controller_->clips.size(); ++i) {
            if (controller_->clips[i].name == name) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    // Works on a layer still being built and not yet in the controller, so it takes the layer as
    // an argument. An index is valid within that layer alone.
    static int StateIndex(const AnimatorLayer& layer, std::string_view name) {
        for (std::size_t i = 0; i < layer.states.size(); ++i) {
            if (layer.states[i].name == name) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    const platform::XmlDocument& document_;
    // Not owned, and null until Read has accepted the root element; the helpers that use it may
    // run only from there.
    AnimatorController* controller_ = nullptr;
    std::vector<pugi::xml_node> pending_;
};

}  // namespace

// The index also addresses the values an Animator keeps for itself. Names are compared exactly,
// and -1 means there is no such parameter.
int AnimatorController::ParameterIndex(std::string_view parameter) const {
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == parameter) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Reads afresh at each call and knows nothing of the cache, which LoadController handles.
std::shared_ptr<const AnimatorController> ReadController(const platform::XmlDocument& document) {
    return ControllerReader(document).Read();
}

namespace {

// The controllers one engine has read, by file. A file is checked for changes once per scene load, so
// an edited controller is read again on the next load and shared by every animator within one.
struct ControllerCache {
    struct Entry {
        std::shared_ptr<const AnimatorController> controller;
        // Time and size together describe the file as it was read; a difference in either makes
        // LoadController read it again.
        std::filesystem::file_time_type written;
        std::uintmax_t size = 0;
        // The scene load in which the file was last compared or read. While it equals the engine's
        // count, the entry is used without touching the disk.
        std::uint64_t checkedInLoad = 0;
    };
    // The key is the file that was found and not the name asked for, so names that lead to the
    // same path share an entry.
    std::map<std::filesystem::path, Entry> entries;
};

struct FileStamp {
    std::filesystem::file_time_type written;
    std::uintmax_t size = 0;
};

// Gives none when the time or the size cannot be read. The error code variants are used so that a
// file that has vanished does not throw.
std::optional<FileStamp> StampOf(const std::filesystem::path& file) {
    std::error_code error;
    FileStamp stamp{std::filesystem::last_write_time(file, error), 0};
    // The size is asked for only after the time was read, because a successful second call would
    // clear the error of the first.
    if (!error) {
        stamp.size = std::filesystem::file_size(file, error);
    }
    return error ? std::nullopt : std::optional<FileStamp>(stamp);
}

}  // namespace

// Gives the controller for a resource name, from the cache where possible. Null means there are no
// resources, the document did not load or ControllerReader rejected it.
std::shared_ptr<const AnimatorController> LoadController(Engine& engine, std::string_view path) {
    const platform::Resources* resources = engine.GetResources();
    if (!resources) {
        return nullptr;
    }
    ControllerCache& cache = engine.Extension<ControllerCache>();
    const std::uint64_t load = engine.SceneLoadCount();
    std::optional<std::filesystem::path> file = resources->Locate(path, ".controller.xml");
    // A name that leads to no file has no entry. Loading is still tried below, but the result is
    // not kept, as there is no stamp to compare later.
    auto it = file ? cache.entries.find(*file) : cache.entries.end();
    if (it != cache.entries.end() && it->second.checkedInLoad == load) {
        return it->second.controller;
    }
    // Taken before the file is read: if the file changes in between, the older stamp is stored and
    // the next scene load sees the difference.
    std::optional<FileStamp> stamp = file ? StampOf(*file) : std::nullopt;
    if (it != cache.entries.end() && stamp && stamp->written == it->second.written &&
        stamp->size == it->second.size) {
        // Unchanged since it was read, so the entry counts as checked and further calls in this
        // scene load return early.
        it->second.checkedInLoad = load;
        return it->second.controller;
    }
    std::optional<platform::XmlDocument> document =
        platform::XmlDocument::Load(*resources, std::string(path) + ".controller");
    if (!document) {
        return nullptr;
    }
    std::shared_ptr<const AnimatorController> controller = ReadController(*document);
    // A failed read is not stored, so the next call tries and reports again. An older entry stays
    // in the map, but its stamp no longer matches the changed file, so it is not handed out.
    if (controller && stamp) {
        // Replaces an older entry. Animators still playing the earlier controller keep it alive
        // through their own pointers and are not switched over.
        cache.entries[*file] = {controller, stamp->written, stamp->size, load};
    }
    return controller;
}

}  // namespace engine
