/*
 * Turns XML layouts into objects, components, settings and event listeners in an engine.
 * LayoutLoader chooses and loads a document, and a LayoutBuilder makes one build of it. The tree
 * is built first, while references and listeners are queued; once every object exists, the
 * references are resolved and then the listeners bound. A fault is logged and counted, and the
 * build goes on with the next part, so the result is a fault count, or -1 when the document did
 * not load. The parsed story scene layout is kept between builds and read again when its file
 * changes.
 */
#include "engine/layout/LayoutLoader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/ValueText.h"
#include "engine/layout/EngineComponents.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PageSnapList.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/XmlDocument.h"

namespace engine {

namespace {

constexpr std::string_view kLayoutFolder = "TemplateStory/Layouts/";
// Objects nest at most this deep: the build and every walk of the tree recurse per level.
constexpr int kMaxDepth = 256;
// Carries the folder prefix and no extension, the same form LayoutFor composes, because the scene
// builder compares the two strings to choose the cached route.
constexpr std::string_view kStorySceneLayout = "TemplateStory/Layouts/StoryScene";

// The attributes an <Object> element reads itself; any other attribute is a fault.
constexpr std::string_view kObjectAttributes[] = {
    "name",     "tag",    "active",    "persistent", "x",         "y",        "z",
    "rotation", "scaleX", "scaleY",    "scaleZ",     "scale",     "width",    "height",
    "pivotX",   "pivotY", "anchorMin", "anchorMax",  "offsetMin", "offsetMax"};
// Each value is both an index into kObjectAttributes and a bit number in the masks below, so the
// two lists must keep the same order and may not grow past 32 entries.
enum Attribute {
    kName,
    kTag,
    kActive,
    kPersistent,
    kX,
    kY,
    kZ,
    kRotation,
    kScaleX,
    kScaleY,
    kScaleZ,
    kScale,
    kWidth,
    kHeight,
    kPivotX,
    kPivotY,
    // The vectors array is indexed by distance from this one, so kOffsetMin (18) lands in slot 18
    // - 16 = 2. A number attribute added after this point would break that.
    kAnchorMin,  // the vector attributes, from here on
    kAnchorMax,
    kOffsetMin,
    kOffsetMax,
    kAttributeCount
};
// Catches an entry added to one list alone; two entries swapped in one of them would still
// compile.
static_assert(std::size(kObjectAttributes) == kAttributeCount);

// Inline, and done at the first differing letter.
bool Is(const char* text, std::string_view expected) {
    // A text shorter than `expected` stops here as well: its closing zero differs from the next
    // letter, so nothing past the end is read.
    for (char letter : expected) {
        if (*text++ != letter) {
            return false;
        }
    }
    // Rejects a longer text that merely starts with `expected`, such as "Objects" for "Object".
    return *text == '\0';
}

// For each first letter, the attributes that start with it (one bit per Attribute).
constexpr std::array<std::uint32_t, 128> kByFirstLetter = [] {
    // For 's' the bits of scaleX, scaleY, scaleZ and scale (8 to 11) come together as 0xF00.
    std::array<std::uint32_t, 128> table{};
    for (int i = 0; i < kAttributeCount; ++i) {
        table[static_cast<unsigned char>(kObjectAttributes[i][0])] |= 1u << i;
    }
    return table;
}();

// Gives the Attribute for a name, or -1 if there is none. Only names sharing the first letter are
// compared; an empty name looks up entry 0, which has no candidates.
int ObjectAttribute(const char* name) {
    const auto first = static_cast<unsigned char>(name[0]);
    // A first byte of 128 or more lies outside the table and has no candidates. Each step clears
    // the lowest set bit, so 0xF00 goes to 0xE00, 0xC00, 0x800 and then 0.
    for (std::uint32_t candidates = first < kByFirstLetter.size() ? kByFirstLetter[first] : 0; candidates;
         candidates &= candidates - 1) {
        const int i = std::countr_zero(candidates);
        if (Is(name, kObjectAttributes[i])) {
            return i;
        }
    }
    return -1;
}

// The reports a control makes, by the names layouts use, and the kind of value each passes on.
struct ControlEvent {
    // Null means the control has no event of that name; ReadListener tests this.
    EventListeners* listeners = nullptr;
    ArgKind value = ArgKind::None;
};

// The casts accept derived controls too. The kind returned with the listeners is what Bind later
// checks against the method when the control's own value is passed on.
ControlEvent FindEvent(Component& component, std::string_view name) {
    if (auto* button = dynamic_cast<Button*>(&component); button && name == "onClick") {
        return {&button->OnClick(), ArgKind::None};
    }
    if (auto* toggle = dynamic_cast<Toggle*>(&component); toggle && name == "onValueChanged") {
        return {&toggle->OnValueChanged(), ArgKind::Bool};
    }
    if (auto* slider = dynamic_cast<Slider*>(&component); slider && name == "onValueChanged") {
        return {&slider->OnValueChanged(), ArgKind::Float};
    }
    // Two events share this type, so the names are tested inside; an unknown one falls through to
    // the empty result.
    if (auto* field = dynamic_cast<InputField*>(&component)) {
        if (name == "onValueChanged") {
            return {&field->OnValueChanged(), ArgKind::String};
        }
        if (name == "onEndEdit") {
            return {&field->OnEndEdit(), ArgKind::String};
        }
    }
    if (auto* pages = dynamic_cast<PageSnapList*>(&component); pages && name == "onPageChanged") {
        return {&pages->OnPageChanged(), ArgKind::Int};
    }
    return {};
}

// One build of one layout document.
class LayoutBuilder {
public:
    // The document's own name opens the list of files being built, so a layout that includes
    // itself is caught at its first <Include>.
    LayoutBuilder(Engine& engine, const platform::XmlDocument& document, const platform::Resources& resources)
        : engine_(engine),
          document_(document),
          resources_(resources),
          lent_(engine, resources),
          building_{document.Name()} {}

    // Returns the number of faults. A wrong root element ends the build before the engine is
    // touched by it; later faults cost only the part they concern.
    int Build() {
        pugi::xml_node root = document_.Root();
        if (std::string_view(root.name()) != "Layout") {
            Fault(root, fmt::format("the root element is <{}>, expected <Layout>", root.name()));
            return faults_;
        }
        // Has to come before any object is built, since BuildComponent finds types by name in this
        // registry.
        RegisterEngineComponents(engine_.Registry());
        // Lives until Build returns, so the hold covers the references and listeners as well as
        // the creation of objects.
        Engine::LifecycleHold hold(engine_);
        for (pugi::xml_node node : root.children()) {
            // Comments and stray text in the XML are nodes too, and are passed over without a
            // fault.
            if (node.type() != pugi::node_element) {
                continue;
            }
            if (std::string_view(node.name()) == "Object") {
                BuildObject(node, nullptr, 1);
            } else {
                Fault(node,
                      fmt::format("unknown element <{}> (a layout holds <Object> elements)", node.name()));
            }
        }
        // References can point anywhere in the layout, so they are resolved once it all exists.
        for (const Reference& reference : references_) {
            Resolve(reference);
        }
        // Both queues are in reading order, so several listeners on one control are added in the
        // order the layout gives them.
        for (const Binding& binding : bindings_) {
            Bind(binding);
        }
        return faults_;
    }

private:
    // An object or component setting, resolved once the whole layout exists.
    struct Reference {
        // Made by this build: nothing frees a component before the engine's next step.
        Component* component;
        // A pugixml node is a light handle into its document, which must therefore stay loaded
        // until the queues are worked through.
        pugi::xml_node node;
        // The name, not the table entry, is kept; Resolve looks it up again in the component's own
        // type.
        std::string setting;
        // Exactly one path for an object or component setting, and zero or more for a list.
        std::vector<std::string> paths;
    };
    // Holds the control's side of a listener. The target, method and argument stay in the node
    // until Bind reads them.
    struct Binding {
        EventListeners* listeners;
        ArgKind value;
        pugi::xml_node node;
    };

    // The message goes in as an argument of "{}" rather than as the format itself, because it can
    // quote layout text: a value such as "{x}" would otherwise be taken for a placeholder.
    void Fault(pugi::xml_node node, std::string_view message) {
        ++faults_;
        DocumentOf(node).Report(node, "{}", message);
    }

    // The file a node was read from: the layout itself or one it includes.
    const platform::XmlDocument& DocumentOf(pugi::xml_node node) const {
        // Every node knows the root of its document, which is enough to tell the files apart. The
        // search is linear but runs only when a fault is reported.
        for (const auto& included : included_) {
            if (node.root() == included->Document()) {
                return *included;
            }
        }
        return document_;
    }

    // <Include layout="Rigs/Me"/>: the objects of Layouts/Rigs/Me.xml built here, as if written in place.
    void Include(pugi::xml_node node, Object& parent, int depth) {
        // An absent attribute reads as empty text, so both cases are reported by the one test
        // below.
        std::string_view name = node.attribute("layout").as_string();
        if (name.empty()) {
            Fault(node, "<Include> needs a layout");
            return;
        }
        const std::string path = std::string(kLayoutFolder) + std::string(name);
        // Only the chain of files still open is searched. A rig may thus be included twice side by
        // side, but A including B including A is refused, which would otherwise recurse. The
        // comparison relies on document names being the load path with ".xml" added.
        if (std::find(building_.begin(), building_.end(), path + ".xml") != building_.end()) {
            Fault(node, fmt::format("the layout \"{}\" includes itself", name));
            return;
        }
        std::optional<platform::XmlDocument> loaded = platform::XmlDocument::Load(resources_, path);
        if (!loaded) {
            Fault(node, fmt::format("the included layout \"{}\" does not load", name));
            return;
        }
        // Each document gets its own heap block because nested includes append to this vector:
        // growth moves the pointers, while this reference and the queued nodes stay valid. Storing
        // it before the root is checked also lets a fault there name the right file.
        const platform::XmlDocument& document =
            *included_.emplace_back(std::make_unique<platform::XmlDocument>(std::move(*loaded)));
        pugi::xml_node root = document.Root();
        if (std::string_view(root.name()) != "Layout") {
            Fault(root, fmt::format("the root element is <{}>, expected <Layout>", root.name()));
            return;
        }
        // Every early return lies above this line, so the push is matched by the pop at the end.
        building_.push_back(document.Name());
        for (pugi::xml_node child : root.children()) {
            if (child.type() != pugi::node_element) {
                continue;
            }
            if (Is(child.name(), "Object")) {
                // The caller has already added one to the depth, so included objects count towards
                // kMaxDepth just like those written in place.
                BuildObject(child, &parent, depth);
            } else {
                Fault(child,
                      fmt::format("unknown element <{}> (a layout holds <Object> elements)", child.name()));
            }
        }
        building_.pop_back();
    }

    // Reports a bad value itself, so a caller that gets nothing back has only to leave the setting
    // out.
    std::optional<float> Number(pugi::xml_node node, pugi::xml_attribute value) {
        std::optional<float> number = ParseFloat(value.value());
        if (!number) {
            Fault(node,
                  fmt::format("bad value \"{}\" for \"{}\": expected a number", value.value(), value.name()));
        }
        return number;
    }

    // Makes one object with everything inside it, calling itself for nested objects, directly or
    // through Include. Roots come in at depth 1, so depth 256 is still built and 257 is refused.
    // An object refused here takes its whole subtree with it.
    void BuildObject(pugi::xml_node node, Object* parent, int depth) {
        if (depth > kMaxDepth) {
            Fault(node,
                  fmt::format("objects nest more than {} deep; this one and those inside it are left out",
                              kMaxDepth));
            return;
        }
        // A missing attribute gives an empty string rather than null, so testing the first
        // character covers both a missing and an empty name.
        const char* name = node.attribute("name").value();
        if (!*name) {
            Fault(node, "<Object> needs a name");
            return;
        }
        Object& object = engine_.CreateObject(name, parent);
        // Done before the children are made, so a child that is anchored to or sized against this
        // object finds its rectangle already set.
        ReadObjectAttributes(node, object);
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) {
                continue;
            }
            const char* kind = child.name();
            if (Is(kind, "Object")) {
                // Children are created in document order, mixed with components and includes as
                // they come.
                BuildObject(child, &object, depth + 1);
            } else if (Is(kind, "Component")) {
                BuildComponent(child, object);
            } else if (Is(kind, "Include")) {
                Include(child, object, depth + 1);
            } else {
                Fault(child,
                      fmt::format("unknown element <{}> in an object (<Object>, <Component> or <Include>)",
                                  kind));
            }
        }
    }

    // One pass over the attributes (pugixml finds each by a linear scan), then the transform; an
    // object that gives only its name keeps the defaults it was made with.
    void ReadObjectAttributes(pugi::xml_node node, Object& object) {
        // Left uninitialised: a slot holds a value only if its bit in `read` is set, and the
        // `number` helper below checks that bit.
        float numbers[kAttributeCount];
        Vec2 vectors[kAttributeCount - kAnchorMin];
        // The two masks differ for a bad value. With x="abc" the bit is in `given` but not in
        // `read`, so the position is still set, with 0 for x.
        unsigned given = 0, read = 0;  // one bit per Attribute: present, and read without fault
        bool persistent = false, active = true;
        for (pugi::xml_attribute attribute = node.first_attribute(); attribute;
             attribute = attribute.next_attribute()) {
            int which = ObjectAttribute(attribute.name());
            if (which < 0) {
                // An unknown attribute is reported and skipped; the object and its other
                // attributes are kept.
                Fault(node, fmt::format("unknown object attribute \"{}\"", attribute.name()));
                continue;
            }
            given |= 1u << which;
            switch (which) {
                case kName:
                    break;
                case kTag:
                    object.SetTag(attribute.value());
                    break;
                case kPersistent:
                    // A value that does not parse is reported by Flag and then counts as false.
                    // The flag is acted on only after the loop.
                    persistent = Flag(node, attribute, false).value_or(false);
                    break;
                case kActive:
                    active = Flag(node, attribute, true).value_or(true);
                    break;
                case kAnchorMin:
                case kAnchorMax:
                case kOffsetMin:
                case kOffsetMax:
                    if (std::optional<Vec2> vector = ParseVec2(attribute.value())) {
                        // Subtracting kAnchorMin turns the attribute into its slot, and the
                        // `vector` helper does the same when reading it back.
                        vectors[which - kAnchorMin] = *vector;
                        read |= 1u << which;
                    } else {
                        Fault(node, fmt::format("bad value \"{}\" for \"{}\": expected x,y",
                                                attribute.value(), attribute.name()));
                    }
                    break;
                // Takes every attribute without a case of its own as a number, so a new attribute
                // of another kind needs its own case above.
                default:
                    if (std::optional<float> number = Number(node, attribute)) {
                        numbers[which] = *number;
                        read |= 1u << which;
                    }
                    break;
            }
        }
        auto has = [&](Attribute which) { return (given & (1u << which)) != 0; };
        // Attributes that are absent and attributes that failed to parse both end in the fallback.
        auto number = [&](Attribute which, float fallback) {
            return (read & (1u << which)) != 0 ? numbers[which] : fallback;
        };
        auto vector = [&](Attribute which, Vec2 fallback) {
            return (read & (1u << which)) != 0 ? vectors[which - kAnchorMin] : fallback;
        };
        // Anchors first: the size is measured against them.
        if (has(kAnchorMin) || has(kAnchorMax)) {
            // If one anchor alone is given, the other is written back unchanged.
            object.SetAnchorMin(vector(kAnchorMin, object.AnchorMin()));
            object.SetAnchorMax(vector(kAnchorMax, object.AnchorMax()));
        }
        // One coordinate is enough to set all three, the others becoming 0: x="5" alone gives (5,
        // 0, 0).
        if (has(kX) || has(kY) || has(kZ)) {
            object.SetLocalPosition({number(kX, 0), number(kY, 0), number(kZ, 0)});
        }
        if (has(kRotation)) {
            object.SetRotation(number(kRotation, 0));
        }
        if (has(kScale) || has(kScaleX) || has(kScaleY) || has(kScaleZ)) {
            // The single scale is the fallback for each axis, so scale="2" with scaleX="3" gives
            // (3, 2, 2), whatever the order of the attributes.
            float uniform = number(kScale, 1);
            object.SetScale({number(kScaleX, uniform), number(kScaleY, uniform), number(kScaleZ, uniform)});
        }
        if (has(kWidth) || has(kHeight)) {
            // A side that is not given keeps its present length, read here after the anchors have
            // changed.
            object.SetSize(number(kWidth, object.Width()), number(kHeight, object.Height()));
        }
        if (has(kPivotX) || has(kPivotY)) {
            // An axis left out gets 0.5, not the pivot the object had.
            object.SetPivot({number(kPivotX, 0.5f), number(kPivotY, 0.5f)});
        }
        // Comes after the size, so along a stretched axis the offsets have the last word over a
        // width or height. It runs even when no offset is given, which puts stretched edges on
        // their anchors.
        PlaceStretchedEdges(object, vector(kOffsetMin, {}), vector(kOffsetMax, {}));
        if (persistent) {
            // An included object is always built under a parent, so persistent on one ends here as
            // a fault.
            if (object.Parent()) {
                Fault(node, "only a root object can be persistent");
            } else {
                engine_.DontDestroyOnLoad(object);
            }
        }
        if (!active) {
            object.SetActive(false);
        }
    }

    // Along a stretched axis the edges sit at the offsets from the anchors (0: on them).
    static void PlaceStretchedEdges(Object& object, Vec2 offsetMin, Vec2 offsetMax) {
        // An axis is stretched when its two anchors differ. Anchors 0,0.5 and 1,0.5 stretch x and
        // leave y alone.
        const bool stretchX = object.AnchorMin().x != object.AnchorMax().x;
        const bool stretchY = object.AnchorMin().y != object.AnchorMax().y;
        if (!stretchX && !stretchY) {
            return;
        }
        // Both offsets are read before either is written, so the axis that is not stretched gets
        // back the values it had.
        const Vec2 min = object.OffsetMin(), max = object.OffsetMax();
        object.SetOffsetMin({stretchX ? offsetMin.x : min.x, stretchY ? offsetMin.y : min.y});
        object.SetOffsetMax({stretchX ? offsetMax.x : max.x, stretchY ? offsetMax.y : max.y});
    }

    // Three outcomes: the fallback for an absent attribute, the parsed value, or nothing once a
    // bad value has been reported. Bind depends on the first, as it hands over an empty attribute
    // when `pass` is not given.
    std::optional<bool> Flag(pugi::xml_node node, pugi::xml_attribute value, bool fallback) {
        if (!value) {
            return fallback;
        }
        std::optional<bool> flag = ParseBool(value.value());
        if (!flag) {
            Fault(node, fmt::format("bad value \"{}\" for \"{}\": expected true or false", value.value(),
                                    value.name()));
        }
        return flag;
    }

    // Adds one component, applies its attributes in the order written, then reads its lists and
    // listeners. An unknown type drops the element with everything in it, while a bad setting
    // costs just that setting.
    void BuildComponent(pugi::xml_node node, Object& object) {
        std::string_view typeName = node.attribute("type").value();
        if (typeName.empty()) {
            Fault(node, "<Component> needs a type");
            return;
        }
        const ComponentType* type = engine_.Registry().FindByName(typeName);
        if (!type) {
            Fault(node, fmt::format("unknown component type \"{}\"", typeName));
            return;
        }
        Component& component = object.AddComponent(*type);
        for (pugi::xml_attribute attribute = node.first_attribute(); attribute;
             attribute = attribute.next_attribute()) {
            const char* name = attribute.name();
            if (Is(name, "type")) {
                continue;
            }
            if (Is(name, "enabled")) {
                // A bad value leaves the component enabled or disabled as it was made.
                if (std::optional<bool> enabled = Flag(node, attribute, true)) {
                    component.SetEnabled(*enabled);
                }
                continue;
            }
            // The settings come from the type's own table, so this code needs no change when a
            // component gains a setting of a kind Apply knows.
            const SettingTable::Setting* setting = type->settings.Find(name);
            if (!setting) {
                Fault(node, fmt::format("{} has no setting \"{}\"", typeName, name));
                continue;
            }
            Apply(component, node, name, *setting, attribute.value());
        }
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) {
                continue;
            }
            const char* kind = child.name();
            if (Is(kind, "List")) {
                ReadList(child, component);
            } else if (Is(kind, "Listener")) {
                ReadListener(child, component);
            } else {
                Fault(child, fmt::format("unknown element <{}> in a component (<List> or <Listener>)", kind));
            }
        }
    }

    // Reads the text as the setting's kind asks and hands the result to its setter. Object and
    // component settings are queued instead, since the path may name something further down the
    // layout.
    void Apply(Component& component, pugi::xml_node node, std::string_view name,
               const SettingTable::Setting& setting, std::string_view text) {
        std::optional<SettingValue> value;
        switch (setting.kind) {
            case SettingKind::Int:
                if (std::optional<int> number = ParseInt(text)) {
                    value = *number;
                }
                break;
            case SettingKind::Float:
                if (std::optional<float> number = ParseFloat(text)) {
                    value = *number;
                }
                break;
            case SettingKind::String:
                // Any text will do for a string, including an empty one.
                value = std::string(text);
                break;
            case SettingKind::Bool:
                if (std::optional<bool> flag = ParseBool(text)) {
                    value = *flag;
                }
                break;
            case SettingKind::Color:
                if (std::optional<platform::Color> color = ParseColor(text)) {
                    value = *color;
                }
                break;
            case SettingKind::Vec2:
                if (std::optional<Vec2> vector = ParseVec2(text)) {
                    value = *vector;
                }
                break;
            case SettingKind::Object:
            case SettingKind::Component:
                // The node kept is the <Component> element, so a path that fails later is reported
                // at that place.
                references_.push_back({&component, node, std::string(name), {std::string(text)}});
                return;
            case SettingKind::ObjectList:
            case SettingKind::ComponentList:
            case SettingKind::StringList:
                // An attribute holds a single value, so lists have to come as child elements;
                // ReadList handles them.
                Fault(node, fmt::format("\"{}\" is a {}: give it as <List setting=\"{}\">", name,
                                        SettingKindName(setting.kind), name));
                return;
        }
        // Still empty only if parsing failed. The setter below can turn down a value that did
        // parse, and that is reported separately.
        if (!value) {
            Fault(node, fmt::format("bad value \"{}\" for \"{}\": expected {}", text, name,
                                    SettingKindName(setting.kind)));
            return;
        }
        if (!setting.set(component, *value)) {
            Fault(node, fmt::format("\"{}\" refused the value \"{}\"", name, text));
        }
    }

    // <List setting="..."> with one <Item path="..."/> per object or component, or one
    // <Item text="..."/> per text.
    void ReadList(pugi::xml_node node, Component& component) {
        // A missing attribute gives an empty name, which is looked up like any other.
        std::string_view name = node.attribute("setting").as_string();
        const SettingTable::Setting* setting = component.Type().settings.Find(name);
        const bool texts = setting && setting->kind == SettingKind::StringList;
        // Refuses unknown names and settings that are not lists. The null test must come first, as
        // the others read through the pointer.
        if (!setting || (!texts && setting->kind != SettingKind::ObjectList &&
                         setting->kind != SettingKind::ComponentList)) {
            Fault(node, fmt::format("{} has no list setting \"{}\"", component.TypeName(), name));
            return;
        }
        const char* itemAttribute = texts ? "text" : "path";
        std::vector<std::string> items;
        for (pugi::xml_node item = node.first_child(); item; item = item.next_sibling()) {
            if (item.type() != pugi::node_element) {
                continue;
            }
            pugi::xml_attribute value = item.attribute(itemAttribute);
            // Tests that the attribute is there, not that it has content, so text="" is a valid
            // empty entry. One bad item drops the whole list, leaving the setting as it was.
            if (!Is(item.name(), "Item") || !value) {
                Fault(item, fmt::format("a list holds <Item {}=\"...\"/> elements", itemAttribute));
                return;
            }
            items.emplace_back(value.value());
        }
        // Texts name no objects, so they can be set at once; lists of paths wait for Resolve.
        if (texts) {
            SettingValue value = std::move(items);
            setting->set(component, value);
            return;
        }
        references_.push_back({&component, node, std::string(name), std::move(items)});
    }

    // Finds the object at `path` and, for a typed reference, its component of the type wanted.
    Tracked* Referent(pugi::xml_node node, std::string_view what, std::string_view path,
                      const ComponentPick* pick) {
        // An empty path counts as missing without asking the engine. A failure is reported in this
        // method, so callers just stop on null.
        Object* object = path.empty() ? nullptr : engine_.Find(path);
        if (!object) {
            Fault(node, fmt::format("\"{}\" names the missing object \"{}\"", what, path));
            return nullptr;
        }
        // Without a pick the object itself is wanted. Resolve relies on this when it casts the
        // result.
        if (!pick) {
            return object;
        }
        Component* component = pick->FindOn(*object);
        if (!component) {
            Fault(node, fmt::format("\"{}\" names \"{}\", which has no {}", what, path, pick->typeName));
        }
        return component;
    }

    // All or nothing: the first path that fails ends it, and the setting keeps the value it had,
    // even if other paths were found.
    void Resolve(const Reference& reference) {
        Component* component = reference.component;
        // Cannot come back null: Apply and ReadList queue a name only after finding it in this
        // same table.
        const SettingTable::Setting* setting = component->Type().settings.Find(reference.setting);
        std::vector<Object*> objects;
        std::vector<Component*> components;
        for (const std::string& path : reference.paths) {
            Tracked* found = Referent(reference.node, reference.setting, path, setting->pick);
            if (!found) {
                return;
            }
            // A setting with a pick gets a Component from Referent and one without gets an Object,
            // so the same test tells which cast fits.
            if (setting->pick) {
                components.push_back(static_cast<Component*>(found));
            } else {
                objects.push_back(static_cast<Object*>(found));
            }
        }
        SettingValue value;
        switch (setting->kind) {
            case SettingKind::Object:
                // Apply queued exactly one path and the loop found it, so there is a first
                // element. The same holds for the single component below.
                value = objects.front();
                break;
            case SettingKind::ObjectList:
                value = std::move(objects);
                break;
            case SettingKind::Component:
                value = components.front();
                break;
            // Only four kinds are ever queued, which leaves the component list for this case.
            default:
                value = std::move(components);
                break;
        }
        if (!setting->set(*component, value)) {
            Fault(reference.node, fmt::format("\"{}\" refused the object", reference.setting));
        }
    }

    // Checks just the event, which depends on the control at hand. The rest of the element waits
    // for Bind, because the target may not exist yet.
    void ReadListener(pugi::xml_node node, Component& component) {
        std::string_view event = node.attribute("event").as_string();
        ControlEvent found = FindEvent(component, event);
        if (!found.listeners) {
            Fault(node, fmt::format("{} reports no event \"{}\"", component.TypeName(), event));
            return;
        }
        bindings_.push_back({found.listeners, found.value, node});
    }

    // The attributes of a <Listener>, read in one pass.
    struct ListenerAttributes {
        // Views into the document's own text, valid as long as that document is loaded.
        std::string_view target, method, component;
        pugi::xml_attribute pass;
        pugi::xml_attribute argument;  // the fixed argument, if one is given
        ArgKind kind = ArgKind::None;
        // How many argument attributes were seen. `argument` and `kind` describe the last of them,
        // so they mean something only when this is 1.
        int arguments = 0;
    };

    static ListenerAttributes ReadListenerAttributes(pugi::xml_node node) {
        struct Given {
            const char* attribute;
            ArgKind kind;
        };
        // The attribute's name fixes the argument's type: int="3" is a number, while text="3" is a
        // string.
        constexpr Given kArguments[] = {{"int", ArgKind::Int},
                                        {"float", ArgKind::Float},
                                        {"text", ArgKind::String},
                                        {"bool", ArgKind::Bool},
                                        {"object", ArgKind::Object}};
        ListenerAttributes read;
        for (pugi::xml_attribute attribute = node.first_attribute(); attribute;
             attribute = attribute.next_attribute()) {
            const char* name = attribute.name();
            if (Is(name, "target")) {
                read.target = attribute.value();
            } else if (Is(name, "method")) {
                read.method = attribute.value();
            } else if (Is(name, "component")) {
                read.component = attribute.value();
            } else if (Is(name, "pass")) {
                read.pass = attribute;
            } else {
                // A name that matches nothing here is passed over; "event" is one, already read by
                // ReadListener.
                for (const Given& candidate : kArguments) {
                    if (Is(name, candidate.attribute)) {
                        read.argument = attribute;
                        read.kind = candidate.kind;
                        ++read.arguments;
                    }
                }
            }
        }
        return read;
    }

    // The fixed argument of a binding, from the one argument attribute it may carry.
    std::optional<Argument> FixedArgument(pugi::xml_node node, const ListenerAttributes& given) {
        if (given.arguments > 1) {
            Fault(node, "a listener takes at most one argument (int, float, text, bool or object)");
            return std::nullopt;
        }
        // No argument is a valid answer and gives an empty Argument; nullopt is kept for a fault
        // already reported.
        if (given.arguments == 0) {
            return Argument();
        }
        std::string_view text = given.argument.value();
        std::optional<Argument> read;
        switch (given.kind) {
            case ArgKind::Int:
                if (std::optional<int> number = ParseInt(text)) {
                    read = *number;
                }
                break;
            case ArgKind::Float:
                if (std::optional<float> number = ParseFloat(text)) {
                    read = *number;
                }
                break;
            case ArgKind::String:
                read = std::string(text);
                break;
            case ArgKind::Bool:
                if (std::optional<bool> flag = ParseBool(text)) {
                    read = *flag;
                }
                break;
            // Stands for an object, the one kind in the table not handled above. Objects can be
            // looked up now because binding starts after the tree is complete.
            default:
                if (Object* object = engine_.Find(text)) {
                    read = object;
                } else {
                    Fault(node, fmt::format("the argument names the missing object \"{}\"", text));
                    // Returns at once, since going on would report the same argument a second time
                    // below.
                    return std::nullopt;
                }
                break;
        }
        if (!read) {
            Fault(node, fmt::format("bad value \"{}\" for \"{}\"", text, given.argument.name()));
        }
        return read;
    }

    // Checks the target, the method and the argument type while the layout is loading, and adds
    // the listener only if all of them hold. A faulty listener is left out and the next one is
    // tried.
    void Bind(const Binding& binding) {
        pugi::xml_node node = binding.node;
        ListenerAttributes given = ReadListenerAttributes(node);
        Object* target = given.target.empty() ? nullptr : engine_.Find(given.target);
        if (!target) {
            Fault(node, fmt::format("the listener's target \"{}\" is missing", given.target));
            return;
        }
        if (given.method.empty()) {
            Fault(node, "<Listener> needs a method");
            return;
        }
        // Both are read before either is tested, so a listener with a bad `pass` and a bad
        // argument gets both reports.
        std::optional<bool> passValue = Flag(node, given.pass, false);
        std::optional<Argument> argument = FixedArgument(node, given);
        if (!passValue || !argument) {
            return;
        }
        // With pass="true" the method must take what the control reports, a Bool for a toggle;
        // otherwise it must take the fixed argument, so int="3" asks for an Int method.
        ArgKind kind = *passValue ? binding.value : KindOf(*argument);
        const MethodTable::Method* found = nullptr;
        if (!Accepts(node, *target, given.component, given.method, kind, found)) {
            return;
        }
        // `found` stays null for the built-in SetActive. When the value is passed on there is no
        // fixed argument to convert.
        if (found && found->kind == ArgKind::Component && !*passValue) {
            // The object argument stands for its component of the type the method takes.
            auto* object = std::get<Object*>(*argument);
            // FixedArgument never yields a component, so an argument accepted for a component
            // method is an object, as the get above expects. It is swapped for the component now,
            // so the listener stores what the method takes.
            Component* component = found->pick->FindOn(*object);
            if (!component) {
                Fault(node, fmt::format("\"{}\" takes a {}, and \"{}\" has none", given.method,
                                        found->pick->typeName, object->Path()));
                return;
            }
            *argument = component;
        }
        binding.listeners->AddPersistent({Ref<Object>(target), std::string(given.component),
                                          std::string(given.method), std::move(*argument), *passValue, true});
    }

    // Whether the target has the method (then `found`), taking an argument of `kind` (an object
    // given for a component); reports why not.
    bool Accepts(pugi::xml_node node, const Object& target, std::string_view typeName,
                 std::string_view method, ArgKind kind, const MethodTable::Method*& found) {
        // SetActive acts on the object itself, so it is in no component's table and `found` is
        // left null. If the listener names a component, the method is looked up like any other.
        if (typeName.empty() && method == "SetActive") {
            if (kind != ArgKind::Bool) {
                Fault(node, "SetActive takes a bool");
                return false;
            }
            return true;
        }
        // The first component with the method wins, in the object's own order. A given type must
        // match by exact name.
        for (std::size_t i = 0; i < target.ComponentCount() && !found; ++i) {
            const Component& component = target.ComponentAt(i);
            if (typeName.empty() || component.TypeName() == typeName) {
                found = component.Type().methods.Find(method);
            }
        }
        if (!found) {
            Fault(node, typeName.empty() ? fmt::format("no component of \"{}\" has the method \"{}\"",
                                                       target.Path(), method)
                                         : fmt::format("\"{}\" has no {} with the method \"{}\"",
                                                       target.Path(), typeName, method));
            return false;
        }
        // Let through for now; Bind still has to find a component of the right type on that
        // object.
        const bool objectForComponent = found->kind == ArgKind::Component && kind == ArgKind::Object;
        // A method that takes nothing accepts any listener. Otherwise the kinds must be equal with
        // no conversion: a slider's Float passed to an Int method is refused.
        if (found->kind != ArgKind::None && found->kind != kind && !objectForComponent) {
            Fault(node, fmt::format("\"{}\" takes {}, the listener gives {}", method,
                                    ArgKindName(found->kind), ArgKindName(kind)));
            return false;
        }
        return true;
    }

    // The engine reads content through the loader's resources while the build runs, if it has none.
    class LentResources {
    public:
        // Whether the engine lacked resources has to be noted before they are set, because the
        // destructor must undo only its own loan.
        LentResources(Engine& engine, const platform::Resources& resources)
            : engine_(engine), lent_(!engine.GetResources()) {
            if (lent_) {
                engine_.SetResources(&resources);
            }
        }
        // Runs when the builder goes away, also on an early return or an exception. Resources the
        // engine already had are left in place.
        ~LentResources() {
            if (lent_) {
                engine_.SetResources(nullptr);
            }
        }
        // A copy's destructor would take the resources away while the first one was still lending
        // them.
        LentResources(const LentResources&) = delete;
        LentResources& operator=(const LentResources&) = delete;

    private:
        Engine& engine_;
        bool lent_;
    };

    Engine& engine_;
    const platform::XmlDocument& document_;
    const platform::Resources& resources_;
    LentResources lent_;
    std::vector<std::unique_ptr<platform::XmlDocument>> included_;  // kept for the faults found later
    std::vector<std::string> building_;                             // the files being built, outermost first
    int faults_ = 0;
    std::vector<Reference> references_;
    std::vector<Binding> bindings_;
};

}  // namespace

// True for "scene_" followed by one or more digits and at most one lowercase letter: "scene_12"
// and "scene_12b" pass, "scene_", "scene_b", "scene_12ab" and "scene_12B" do not.
bool IsStorySceneName(std::string_view name) {
    constexpr std::string_view kPrefix = "scene_";
    if (name.substr(0, kPrefix.size()) != kPrefix) {
        return false;
    }
    std::string_view rest = name.substr(kPrefix.size());
    std::size_t digits = 0;
    // The cast matters because isdigit is undefined for negative values, which a plain char can
    // hold.
    while (digits < rest.size() && std::isdigit(static_cast<unsigned char>(rest[digits]))) {
        ++digits;
    }
    std::string_view letter = rest.substr(digits);
    return digits > 0 &&
           (letter.empty() || (letter.size() == 1 && std::islower(static_cast<unsigned char>(letter[0]))));
}

// The builder is a temporary that lasts to the end of this statement, so lent resources are
// withdrawn before the caller goes on.
int LayoutLoader::Build(Engine& engine, const platform::XmlDocument& document) const {
    return LayoutBuilder(engine, document, resources_).Build();
}

// -1 says the document did not load; 0 or more is the number of faults in a build that ran.
int LayoutLoader::Load(Engine& engine, std::string_view path) const {
    std::optional<platform::XmlDocument> document = platform::XmlDocument::Load(resources_, path);
    return document ? Build(engine, *document) : -1;
}

// A scene's own file comes first, so one numbered scene can replace the shared layout simply by
// having a file. An empty result means there is nothing to build.
std::string LayoutLoader::LayoutFor(std::string_view sceneName) const {
    std::string own = std::string(kLayoutFolder) + std::string(sceneName);
    std::optional<std::filesystem::path> file = resources_.Locate(own, ".xml");
    std::error_code error;
    // This overload reports trouble through `error` instead of throwing, and returns false then,
    // so an unreadable path counts as no file.
    if (file && std::filesystem::is_regular_file(*file, error)) {
        return own;
    }
    return IsStorySceneName(sceneName) ? std::string(kStorySceneLayout) : std::string();
}

// The file's size and time of writing tell a changed file from the one parsed.
struct LayoutLoader::ParsedLayout {
    std::filesystem::file_time_type written;
    std::uintmax_t size = 0;
    platform::XmlDocument document;
};

// Builds the shared story layout, parsing it again only when needed. The build takes the document
// as const, so one parsed copy can serve many scenes.
int LayoutLoader::BuildStoryScene(Engine& engine) const {
    std::optional<std::filesystem::path> file = resources_.Locate(kStorySceneLayout, ".xml");
    std::error_code error;
    std::filesystem::file_time_type written{};
    std::uintmax_t size = 0;
    if (file) {
        written = std::filesystem::last_write_time(*file, error);
        // The size is asked for only if the time was read, as a successful second call would clear
        // the first error and make the file look known.
        size = error ? 0 : std::filesystem::file_size(*file, error);
    }
    const bool known = file && !error;  // a file whose changes can be told
    // The order counts: the stored copy is looked into only after it is known to exist. A change
    // in either the time or the size is enough to parse again.
    if (!known || !storyScene_ || storyScene_->written != written || storyScene_->size != size) {
        // Let go before loading, so a failed load leaves no outdated copy behind.
        storyScene_.reset();
        std::optional<platform::XmlDocument> document =
            platform::XmlDocument::Load(resources_, kStorySceneLayout);
        if (!document) {
            return -1;
        }
        // Without a time and size there is nothing to compare next time, so the document is used
        // once and not kept.
        if (!known) {
            return Build(engine, *document);
        }
        // The stamp was taken before the file was read. If the file changed in between, the next
        // call sees a different stamp and parses again.
        storyScene_ = std::make_shared<const ParsedLayout>(ParsedLayout{written, size, std::move(*document)});
    }
    return Build(engine, storyScene_->document);
}

// The returned function keeps a pointer to this loader, so it must not be called once the loader
// is gone.
SceneBuilder LayoutLoader::Builder() const {
    return [this](Engine& engine, const std::string& sceneName) {
        // The loader outlives the engine's use of it, so its resources can stay the engine's.
        if (!engine.GetResources()) {
            // With this set, the build finds the engine supplied and neither lends resources nor
            // takes them away afterwards.
            engine.SetResources(&resources_);
        }
        std::string layout = LayoutFor(sceneName);
        // The scene name matched no file and no story pattern; the engine gets no objects from
        // this call.
        if (layout.empty()) {
            platform::Log::Error("Scene \"{}\" has no layout ({}{}.xml)", sceneName, kLayoutFolder,
                                 sceneName);
            return;
        }
        // Compares the path, not the scene's name, so a scene called "StoryScene" uses the kept
        // copy just as "scene_12" does when it has no file of its own.
        if (layout == kStorySceneLayout) {
            BuildStoryScene(engine);
        } else {
            Load(engine, layout);
        }
    };
}

}  // namespace engine
