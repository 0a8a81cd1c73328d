// A clone refers to its own parts: every reference setting and every listener (target and object
// argument) that names a part of the copied subtree names the copy's part; the rest stay.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Object.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PageSnapList.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/XmlDocument.h"
#include "support/Paths.h"

namespace {

using engine::Object;

// Stands for a game component: a picker outside the page, and typed settings inside it.
class Picker final : public engine::Component {
public:
    // Layout text has to use exactly this name as its component type.
    static constexpr const char* kTypeName = "TemplateStory.Picker";
    // Keeps the objects in the order they were passed, so a test can tell which button passed
    // which slot.
    std::vector<Object*> picked;
    engine::Ref<Object> slot;
    // A reference to a component, not an object, so cloning has to find the matching component on
    // the copied object.
    engine::Ref<engine::Button> button;
    std::vector<engine::Ref<Object>> slots;
    void Pick(Object* object) { picked.push_back(object); }
    void Nothing() {}
    // The method names that listeners in the layouts refer to.
    static void RegisterMethods(engine::MethodTable& table) {
        table.Add("Pick", &Picker::Pick);
        table.Add("Nothing", &Picker::Nothing);
    }
    // Entering a field here lets the layout set it by name. The three cover a reference to an
    // object, one to a component and a list of references.
    static void RegisterSettings(engine::SettingTable& table) {
        table.Add("slot", &Picker::slot);
        table.Add("button", &Picker::button);
        table.Add("slots", &Picker::slots);
    }
};

// Returns nothing because ASSERT_TRUE can only be used in a void function. It leaves this helper
// alone, not the calling test.
void Build(engine::Engine& engine, const std::string& objects) {
    platform::Resources resources(testsupport::Fixture("fixtures/engine/content"));
    // Needed before the layout is built, which creates components by type name.
    engine.Registry().Register<Picker>();
    platform::LogCapture log(platform::LogChannel::Error);
    auto document = platform::XmlDocument::Parse("<Layout>\n" + objects + "\n</Layout>", "Clone.xml");
    ASSERT_TRUE(document);
    // The logged text is fetched only when the check fails, so an empty log is not indexed on
    // success.
    EXPECT_EQ(engine::LayoutLoader(resources).Build(engine, *document), 0)
        << log.Texts(platform::LogChannel::Error)[0];
}

// Two listeners: one on a part of the page, one on the picker outside it passing a part of the page.
std::string Listeners(const char* event) {
    return std::string(R"(<Listener event=")") + event + R"(" target="Page/Slot" method="Nothing"/>)" +
           R"(<Listener event=")" + event + R"(" target="Picker" method="Pick" object="Page/Slot"/>)";
}

// One row per component type that holds references. `component` is layout text, and `references`
// reads the same references back from either the original control or its copy.
struct RemapCase {
    const char* type;
    std::string component;  // on Page/Control
    // What the control refers to, in order; the test expects the copy's Slot where the original names
    // its Slot, and the same object elsewhere.
    std::function<std::vector<Object*>(Object& control)> references;
};

// Relies on the order that Listeners writes: the target inside the page, then the outside target
// and its argument. For the original this gives Slot, Picker, Slot; for the copy only the two
// slots may change. std::get throws if the argument is not an object.
std::vector<Object*> ListenerReferences(const engine::EventListeners& listeners) {
    return {listeners.PersistentAt(0).target.Get(), listeners.PersistentAt(1).target.Get(),
            std::get<Object*>(listeners.PersistentAt(1).argument)};
}

template <typename T>
T& Get(Object& object) {
    // The object must have a T; the result is dereferenced without a check.
    return *object.GetComponent<T>();
}

TEST(CloneRemapTest, EveryReferenceIntoTheCopiedSubtreeNamesTheCopy) {
    const RemapCase cases[] = {
        {"Button", "<Component type=\"Button\">" + Listeners("onClick") + "</Component>",
         [](Object& o) { return ListenerReferences(Get<engine::Button>(o).OnClick()); }},
        {"Toggle",
         "<Component type=\"Toggle\" graphic=\"Page/Slot\">" + Listeners("onValueChanged") + "</Component>",
         [](Object& o) {
             auto& toggle = Get<engine::Toggle>(o);
             auto refs = ListenerReferences(toggle.OnValueChanged());
             refs.push_back(toggle.Graphic());
             return refs;
         }},
        {"Slider", "<Component type=\"Slider\">" + Listeners("onValueChanged") + "</Component>",
         [](Object& o) { return ListenerReferences(Get<engine::Slider>(o).OnValueChanged()); }},
        {"InputField",
         "<Component type=\"InputField\">" + Listeners("onValueChanged") + Listeners("onEndEdit") +
             "</Component>",
         [](Object& o) {
             // Two events with two listeners each give six references, so a remap that handled
             // just one event would show.
             auto refs = ListenerReferences(Get<engine::InputField>(o).OnValueChanged());
             auto more = ListenerReferences(Get<engine::InputField>(o).OnEndEdit());
             refs.insert(refs.end(), more.begin(), more.end());
             return refs;
         }},
        {"PageSnapList", "<Component type=\"PageSnapList\">" + Listeners("onPageChanged") + "</Component>",
         [](Object& o) { return ListenerReferences(Get<engine::PageSnapList>(o).OnPageChanged()); }},
        {"ScrollRect", R"(<Component type="ScrollRect" content="Page/Slot"/>)",
         [](Object& o) { return std::vector<Object*>{Get<engine::ScrollRect>(o).Content()}; }},
        {"a game type", R"(<Component type="TemplateStory.Picker" slot="Page/Slot" button="Page/Control">
           <List setting="slots"><Item path="Page/Slot"/><Item path="Picker"/></List></Component><Component type="Button"/>)",
         [](Object& o) {
             auto& picker = Get<Picker>(o);
             // The button is compared through its owner, as the list holds objects. It names the
             // control itself, which tests a reference from a copied part to its own object. The
             // last slot names the outside picker and must stay.
             return std::vector<Object*>{picker.slot.Get(), &picker.button->Owner(), picker.slots[0].Get(),
                                         picker.slots[1].Get()};
         }},
    };
    for (const RemapCase& c : cases) {
        SCOPED_TRACE(c.type);
        // A fresh engine for each row keeps the paths Page and Picker free of objects from the row
        // before.
        engine::Engine engine;
        Build(engine, R"(<Object name="Picker"><Component type="TemplateStory.Picker"/></Object>
<Object name="Page"><Object name="Slot"><Component type="TemplateStory.Picker"/></Object>
<Object name="Control">)" +
                          c.component + "</Object></Object>");
        Object& page = *engine.Find("Page");
        Object& copy = engine.Clone(page);
        const std::vector<Object*> original = c.references(*page.FindChild("Control"));
        std::vector<Object*> expected;
        // Works out the answer by identity: a part of the page is replaced by the part of the same
        // name in the copy, and anything else, such as the outside Picker, stays the same object.
        for (Object* reference : original) {
            if (reference == page.FindChild("Slot")) {
                expected.push_back(copy.FindChild("Slot"));
            } else if (reference == page.FindChild("Control")) {
                expected.push_back(copy.FindChild("Control"));
            } else {
                expected.push_back(reference);
            }
        }
        EXPECT_EQ(c.references(*copy.FindChild("Control")), expected);
        // Read again after cloning, because writing the new targets into data shared with the
        // original would alter both.
        EXPECT_EQ(c.references(*page.FindChild("Control")), original) << "the original is untouched";
    }
}

// A colour page copied for each colour set: each copy's slot buttons pass their own slot.
TEST(CloneRemapTest, CopiedColourPageButtonsPassTheirOwnSlots) {
    engine::Engine engine;
    std::string slots;
    // Each button passes its own slot to the one Editor outside the page, so the listener's target
    // stays and only its argument has to change in a copy.
    for (const char* slot : {"Slot0", "Slot1", "Slot2"}) {
        slots += std::string(R"(<Object name=")") + slot + R"("><Component type="Button">)" +
                 R"(<Listener event="onClick" target="Editor" method="Pick" object="ColorPage/)" + slot +
                 R"("/></Component></Object>)";
    }
    Build(engine,
          R"(<Object name="Editor"><Component type="TemplateStory.Picker"/><Object name="Pages"/></Object>
<Object name="ColorPage">)" +
              slots + "</Object>");
    Object& pages = *engine.Find("Editor/Pages");
    // Both copies get the same name under Pages, so a path reaches only one of them; the test
    // expects that to be the first.
    Object& first = engine.Clone(*engine.Find("ColorPage"), &pages);
    Object& second = engine.Clone(*engine.Find("ColorPage"), &pages);
    engine.Step(1.0 / 60);
    EXPECT_EQ(engine.DeliverTap("Editor/Pages/ColorPage(Clone)/Slot1"), engine::TapOutcome::Clicked);
    // Pressed through the reference from Clone, since the shared path leads to the first copy.
    second.FindChild("Slot2")->GetComponent<engine::Button>()->Press();
    // The original page must still pass its own slot after being copied twice.
    engine.Find("ColorPage/Slot0")->GetComponent<engine::Button>()->Press();
    // Compares object addresses in press order. The slots have equal names on all three pages, so
    // names alone would not show a copy that still passes the original's slot.
    EXPECT_EQ(engine.Find("Editor")->GetComponent<Picker>()->picked,
              (std::vector<Object*>{first.FindChild("Slot1"), second.FindChild("Slot2"),
                                    engine.Find("ColorPage/Slot0")}));
}

}  // namespace
