// Objects: hierarchy and sibling order, transforms, path lookup, weak handles, cloning.
#include <gtest/gtest.h>

#include "engine/core/CloneMap.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "platform/Log.h"

namespace enginetest {
namespace {

using engine::Engine;
using engine::Object;
using engine::Ref;
using engine::Vec2;
using engine::Vec3;

// Joins the names of the direct children in sibling order, with no separator, so a whole order can
// be compared as one string such as "BCDA". A parent without children gives an empty string.
std::string ChildNames(const Object& parent) {
    std::string names;
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
        names += parent.Child(i).Name();
    }
    return names;
}

struct SiblingCase {
    const char* name;
    const char* move;  // which child
    std::function<void(Object&)> apply;
    const char* order;
};

// GoogleTest finds this overload through the namespace of the type and prints the case name in
// failure messages instead of the raw bytes of the struct.
void PrintTo(const SiblingCase& c, std::ostream* out) {
    *out << c.name;
}

class SiblingTest : public ::testing::TestWithParam<SiblingCase> {};

TEST_P(SiblingTest, MovesKeepTheOthersInOrder) {
    Engine engine;
    Object& parent = engine.CreateObject("P");
    for (const char* name : {"A", "B", "C", "D"}) {
        engine.CreateObject(name, &parent);
    }
    // The result of FindChild is used without a check, so `move` has to name one of the four
    // children created above.
    GetParam().apply(*parent.FindChild(GetParam().move));
    EXPECT_EQ(ChildNames(parent), GetParam().order);
}

// An index is the place the child ends up at once it has been taken out of the row: A moved to 2
// leaves BCD and goes in before D, giving BCAD. Indices outside the row are clamped, so 99 means
// last and -5 means first. The lambda at the end turns the case names into test name suffixes, so
// they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Order, SiblingTest,
    ::testing::Values(SiblingCase{"LastSibling", "A", [](Object& o) { o.SetAsLastSibling(); }, "BCDA"},
                      SiblingCase{"FirstSibling", "C", [](Object& o) { o.SetAsFirstSibling(); }, "CABD"},
                      SiblingCase{"IndexTwo", "A", [](Object& o) { o.SetSiblingIndex(2); }, "BCAD"},
                      SiblingCase{"IndexOne", "D", [](Object& o) { o.SetSiblingIndex(1); }, "ADBC"},
                      SiblingCase{"IndexPastTheEnd", "B", [](Object& o) { o.SetSiblingIndex(99); }, "ACDB"},
                      SiblingCase{"NegativeIndex", "C", [](Object& o) { o.SetSiblingIndex(-5); }, "CABD"}),
    [](const ::testing::TestParamInfo<SiblingCase>& info) { return std::string(info.param.name); });

TEST(ObjectTest, ActiveInHierarchyFollowsParents) {
    Engine engine;
    Object& root = engine.CreateObject("Root");
    Object& child = engine.CreateObject("Child", &root);
    Object& grandchild = engine.CreateObject("Grandchild", &child);
    child.SetActive(false);
    // Switching a parent off leaves the flag of its descendants alone; only the combined state
    // changes.
    EXPECT_TRUE(grandchild.ActiveSelf());
    EXPECT_FALSE(grandchild.ActiveInHierarchy());
    // Leaving the inactive parent is enough to be active again, because the grandchild's own flag
    // was never cleared.
    grandchild.SetParent(&root);
    EXPECT_TRUE(grandchild.ActiveInHierarchy());
    root.SetActive(false);
    // The reverse case: the child's own flag is on, yet the inactive root still decides.
    child.SetActive(true);
    EXPECT_FALSE(child.ActiveInHierarchy());
}

TEST(ObjectTest, WorldPositionComposesParents) {
    Engine engine;
    Object& parent = engine.CreateObject("P");
    parent.SetLocalPosition({10, 20, 0});
    parent.SetRotation(90);
    parent.SetScale({2, 2, 1});
    Object& child = engine.CreateObject("C", &parent);
    child.SetLocalPosition({1, 0, 5});
    // The child's offset is scaled, then rotated, then moved: (1, 0) becomes (2, 0), a turn of 90
    // degrees makes it (0, 2), and adding (10, 20) gives (10, 22). The depth is 0 + 5 * 1 = 5.
    const Vec3 world = child.WorldPosition();
    EXPECT_NEAR(world.x, 10, 1e-5);
    EXPECT_NEAR(world.y, 22, 1e-5);
    EXPECT_NEAR(world.z, 5, 1e-5);
    EXPECT_FLOAT_EQ(child.WorldRotation(), 90);

    // Setting a world position runs the same steps backwards: (-10, -20) relative to the parent
    // turns back to (-20, 10) and halves to a local (-10, 5). The check is a round trip through
    // both directions, hence the wider tolerance.
    child.SetWorldPosition({0, 0, 0});
    EXPECT_NEAR(child.WorldPosition().x, 0, 1e-4);
    EXPECT_NEAR(child.WorldPosition().y, 0, 1e-4);

    // Re-parenting keeps the world position unless asked not to.
    child.SetLocalPosition({1, 0, 0});
    // Without a parent, local and world position are the same, so the local position takes over
    // the former world position (10, 22).
    child.SetParent(nullptr);
    EXPECT_NEAR(child.LocalPosition().x, 10, 1e-5);
    EXPECT_NEAR(child.LocalPosition().y, 22, 1e-5);
    // With false the local numbers are carried over as they are and the object moves in the world.
    // Had the world position been kept, the local x would be 1 again instead of 10.
    child.SetParent(&parent, false);
    EXPECT_NEAR(child.LocalPosition().x, 10, 1e-5);
}

TEST(ObjectTest, RectAnchoredPositionIsTheLocalPosition) {
    Engine engine;
    Object& panel = engine.CreateObject("Panel");
    EXPECT_FALSE(panel.HasRect());
    panel.SetAnchoredPosition({5, -7});
    panel.SetSize(300, 80);
    panel.SetPivot({0, 1});
    EXPECT_TRUE(panel.HasRect());
    // With no parent there is no anchor point to measure from, so both positions agree; size and
    // pivot do not shift them. The Dot in the next test shows them apart.
    EXPECT_EQ(panel.LocalPosition(), (Vec3{5, -7, 0}));
    EXPECT_EQ(panel.AnchoredPosition(), (Vec2{5, -7}));
    EXPECT_EQ(panel.Width(), 300);
    EXPECT_EQ(panel.Height(), 80);
    EXPECT_EQ(panel.Pivot(), (Vec2{0, 1}));
}

TEST(ObjectTest, StretchedRectFollowsItsParentAndOffsetsMoveOneEdge) {
    Engine engine;
    Object& panel = engine.CreateObject("Panel");
    panel.SetSize(400, 200);
    panel.SetPivot({0, 0});  // lower left at the origin
    Object& fill = engine.CreateObject("Fill", &panel);
    fill.SetAnchorMin({0, 0});
    fill.SetAnchorMax({1, 1});
    // With anchors on opposite corners the size is the parent's size plus this delta, so zero
    // makes the child fill the parent exactly and follow each later resize.
    fill.SetSizeDelta({});
    EXPECT_EQ(fill.WorldRect(), (engine::Rect{0, 0, 400, 200}));
    panel.SetSize(800, 100);
    EXPECT_EQ(fill.WorldRect(), (engine::Rect{0, 0, 800, 100}));
    // Each offset is measured from its own anchor corner. In the 800 by 100 panel the left edge
    // goes to 10 and the bottom to 20, the right edge to 800 - 30 = 770 and the top stays at 100,
    // which leaves a rect of 760 by 80.
    fill.SetOffsetMin({10, 20});
    fill.SetOffsetMax({-30, 0});
    EXPECT_EQ(fill.WorldRect(), (engine::Rect{10, 20, 760, 80}));
    EXPECT_EQ(fill.OffsetMin(), (Vec2{10, 20}));
    // Default anchors hang a child on the parent's centre, wherever the parent's pivot is.
    Object& dot = engine.CreateObject("Dot", &panel);
    dot.SetSize(10, 10);
    // The panel's pivot lies in its lower left corner at the origin, so its centre is at (400,
    // 50).
    EXPECT_EQ(dot.WorldPosition(), (Vec3{400, 50, 0}));
    // The world position is turned into an offset from the anchor point: 0 - 400 and 0 - 50.
    dot.SetWorldPosition({0, 0, 0});
    EXPECT_EQ(dot.AnchoredPosition(), (Vec2{-400, -50}));
}

TEST(ObjectTest, FindResolvesPathsFromRootsIncludingInactiveAndPersistent) {
    Engine engine;
    engine.SetBuildList(engine::BuildList({"One", "Two"}));
    engine.SetSceneBuilder([](Engine& e, const std::string& scene) {
        Object& canvas = e.CreateObject("Canvas");
        e.CreateObject("Panel", &canvas);  // a namesake without "Talk" comes first
        Object& panel = e.CreateObject("Panel", &canvas);
        // The leaf is inactive in both scenes, so each successful lookup below also shows that
        // inactive objects are found.
        e.CreateObject(scene == "One" ? "Talk" : "Other", &panel).SetActive(false);
        if (scene == "One") {
            e.DontDestroyOnLoad(e.CreateObject("VantrelCMS"));
        }
    });
    engine.LoadScene("One");
    engine.Step(0.1);
    ASSERT_NE(engine.Find("Canvas/Panel/Talk"), nullptr);
    EXPECT_EQ(engine.Find("Canvas/Panel/Talk")->Path(), "Canvas/Panel/Talk");
    // A leading slash is accepted. When a path ends at a name shared by siblings the first one
    // wins, here the Panel without "Talk"; the longer path above has to go on to the second Panel.
    EXPECT_EQ(engine.Find("/Canvas/Panel"), &engine.Find("Canvas")->Child(0));
    EXPECT_EQ(engine.Find("Canvas")->FindChild("Panel/Talk"), engine.Find("Canvas/Panel/Talk"));
    EXPECT_EQ(engine.Find("Talk"), engine.Find("Canvas/Panel/Talk")) << "a bare name searches the whole tree";
    // A path has to name each level and begin at a root, so neither skipping Panel nor starting at
    // it finds anything. Only a name without a slash is searched for at any depth.
    EXPECT_EQ(engine.Find("Canvas/Talk"), nullptr);
    EXPECT_EQ(engine.Find("Panel/Talk"), nullptr);
    EXPECT_EQ(engine.Find(""), nullptr);
    EXPECT_EQ(engine.Find("Canvas")->FindChild(""), nullptr);

    engine.LoadScene("Two");
    engine.Step(0.1);
    // The second load replaced the Canvas of the first scene. The persistent object is still found
    // although the builder does not create it for this scene.
    EXPECT_EQ(engine.Find("Canvas/Panel/Talk"), nullptr);
    EXPECT_NE(engine.Find("Canvas/Panel/Other"), nullptr);
    EXPECT_NE(engine.Find("VantrelCMS"), nullptr);
}

TEST(ObjectTest, HandlesReadNoneOnceTheTargetIsDestroyedAtFrameEnd) {
    Engine engine;
    Object& object = engine.CreateObject("A");
    Object& child = engine.CreateObject("B", &object);
    struct Plain : engine::Component {};
    Ref<Object> ref = object;
    Ref<Object> childRef = child;
    Ref<engine::Component> componentRef = child.AddComponent<Plain>();
    Ref<Plain> typed = *child.GetComponent<Plain>();
    // Marks the object and its whole subtree right away, while the removal itself waits for the
    // end of the step.
    engine.Destroy(object);
    EXPECT_TRUE(ref) << "still there until the end of the frame";
    EXPECT_TRUE(object.IsDestroyMarked());
    EXPECT_TRUE(child.IsDestroyMarked());
    engine.Step(0.1);
    // From here on only the handles are read; the plain references to the object and its child
    // must not be used after the step.
    EXPECT_FALSE(ref);
    EXPECT_EQ(childRef.Get(), nullptr);
    EXPECT_EQ(componentRef.Get(), nullptr);
    EXPECT_EQ(typed.Get(), nullptr);
    EXPECT_EQ(engine.RootCount(), 0u);

    Ref<engine::Component> widened = typed;  // a dead handle stays dead when converted
    EXPECT_FALSE(widened);
}

TEST(ObjectTest, MovingOutOfOrIntoADestroyedParentDecidesTheFate) {
    Engine engine;
    Object& dying = engine.CreateObject("Dying");
    Object& living = engine.CreateObject("Living");
    Object& rescued = engine.CreateObject("Rescued", &dying);
    Object& doomed = engine.CreateObject("Doomed", &living);
    engine.Destroy(dying);
    // The mark follows the parent at the time of the move: going under a living parent clears it,
    // going under a marked one sets it. This works only before the step that carries out the
    // removal.
    rescued.SetParent(&living);
    doomed.SetParent(&dying);
    EXPECT_FALSE(rescued.IsDestroyMarked());
    EXPECT_TRUE(doomed.IsDestroyMarked());
    // Handles are taken before the step because the plain reference to the doomed object cannot be
    // asked afterwards.
    const Ref<Object> rescuedRef = rescued;
    const Ref<Object> doomedRef = doomed;
    engine.Step(0.1);
    EXPECT_TRUE(rescuedRef);
    EXPECT_FALSE(doomedRef);
    engine.Destroy(rescued);
    engine.Step(0.1);
    EXPECT_FALSE(rescuedRef) << "a rescued object can still be destroyed";
}

TEST(ObjectTest, DestroyingAComponentLeavesTheObject) {
    Engine engine;
    Object& object = engine.CreateObject("A");
    struct Plain : engine::Component {};
    Ref<Plain> plain = object.AddComponent<Plain>();
    engine.Destroy(*plain);
    engine.Step(0.1);
    EXPECT_FALSE(plain);
    EXPECT_EQ(object.ComponentCount(), 0u);
    // Comparing addresses shows that the very same object is still in the tree, not just one with
    // its name.
    EXPECT_EQ(engine.Find("A"), &object);
}

// A card whose settings point at its own child and at something outside.
class Card : public engine::Component {
public:
    // The key under which the registry knows this type; the lookups by string in
    // ComponentsByTypeName have to spell it exactly.
    static constexpr std::string_view kTypeName = "TemplateStory.ScrolItemChapter";
    // Run for the copied component. Remap gives the counterpart for an object inside the cloned
    // subtree and hands back the same reference for one outside it. A new Ref field needs its own
    // line here, or the copy would keep pointing into the original.
    void RemapReferences(const engine::CloneMap& map) override {
        label = map.Remap(label);
        list = map.Remap(list);
    }
    Ref<Object> label;
    Ref<Object> list;
    // A plain value travels with the copied component and needs no remapping.
    int chapter = 0;
};

TEST(ObjectTest, CloneCopiesSubtreeWithComponentsAndPointsInnerReferencesAtTheCopy) {
    Engine engine;
    Object& list = engine.CreateObject("List");
    Object& card = engine.CreateObject("Card");
    card.SetTag("Chapter");
    card.SetAnchoredPosition({3, 4});
    Object& label = engine.CreateObject("Label", &card);
    engine.CreateObject("Hidden", &card).SetActive(false);
    Card& settings = card.AddComponent<Card>();
    settings.label = label;
    settings.list = list;
    settings.chapter = 7;
    settings.SetEnabled(false);

    Object& copy = engine.Clone(card, &list);
    // Only the top object of the copy gets the suffix; its children keep their names, as the check
    // of the child names below shows.
    EXPECT_EQ(copy.Name(), "Card(Clone)");
    EXPECT_EQ(copy.Parent(), &list);
    EXPECT_EQ(copy.Tag(), "Chapter");
    EXPECT_EQ(copy.AnchoredPosition(), (Vec2{3, 4}));
    EXPECT_EQ(ChildNames(copy), "LabelHidden");
    EXPECT_FALSE(copy.FindChild("Hidden")->ActiveSelf());
    Card* copied = copy.GetComponent<Card>();
    ASSERT_NE(copied, &settings);
    EXPECT_EQ(copied->chapter, 7);
    EXPECT_FALSE(copied->Enabled());
    // The label lies inside the cloned card, so the copy points at its own child. The list lies
    // outside it and stays the same object, even though it is also the parent of the copy.
    EXPECT_EQ(copied->label.Get(), copy.FindChild("Label"));
    EXPECT_EQ(copied->list.Get(), &list);
    EXPECT_EQ(&copied->Owner(), &copy);
}

// The copy is attached inside the subtree being copied, so cloning must not walk into its own
// result. Under "Label", for instance, the copy hangs below the original's label, while the label
// within the copy has to stay without children.
TEST(ObjectTest, CloneInsideItsOwnOriginalCopiesTheOriginalOnly) {
    for (const char* where : {"", "Label"}) {
        Engine engine;
        Object& card = engine.CreateObject("Card");
        engine.CreateObject("Label", &card);
        // An empty name selects the card itself, because FindChild returns nothing for one.
        Object* parent = *where ? card.FindChild(where) : &card;
        Object& copy = engine.Clone(card, parent);
        EXPECT_EQ(copy.Parent(), parent) << where;
        EXPECT_EQ(ChildNames(copy), "Label") << where;
        EXPECT_EQ(copy.FindChild("Label")->ChildCount(), 0u) << where;
    }
}

TEST(ObjectTest, ComponentsByTypeName) {
    Engine engine;
    // Adding by string works only for registered types; the template calls elsewhere in these
    // tests need no registration.
    engine.Registry().Register<Card>();
    Object& object = engine.CreateObject("A");
    engine::Component* card = object.AddComponent("TemplateStory.ScrolItemChapter");
    ASSERT_NE(card, nullptr);
    EXPECT_NE(dynamic_cast<Card*>(card), nullptr);
    EXPECT_EQ(object.GetComponent("TemplateStory.ScrolItemChapter"), card);
    // The search begins at the object itself, which has no parent here.
    EXPECT_EQ(object.GetComponentInParent<Card>(), card);
    EXPECT_EQ(engine.FindObjectOfType<Card>(), card);

    platform::LogCapture log;
    // An unknown name gives null and a log message with both the type and the object, rather than
    // an exception.
    EXPECT_EQ(object.AddComponent("TemplateStory.Missing"), nullptr);
    EXPECT_TRUE(log.Contains("Unknown component type 'TemplateStory.Missing' on 'A'"));
}

TEST(ObjectTest, TwoEnginesShareNothing) {
    Engine first;
    Engine second;
    first.CreateObject("Only");
    first.Step(0.5);
    EXPECT_EQ(second.Find("Only"), nullptr);
    EXPECT_EQ(second.FrameCount(), 0u);
    // Types are registered per engine: this one registered nothing, so a Card registered in
    // another test's engine must not show up here.
    EXPECT_EQ(second.Registry().FindByName("TemplateStory.ScrolItemChapter"), nullptr);
}

}  // namespace
}  // namespace enginetest
