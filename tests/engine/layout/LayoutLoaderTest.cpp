/*
 * Runs the layout loader on small layouts given as text and checks the objects, references,
 * listeners and rectangles it makes, and the faults it reports. The tests of building and of
 * faults go through one helper, which registers the two game component types, parses the text and
 * hands back the fault count with the logged errors. Those component types record the calls made
 * to them, so pressing a built button shows which methods ran, in what order and with which
 * argument. The last two tests use a loader directly, to see which layout a scene name gets and
 * when a changed file is read again. Tests that run a table of cases make a new engine for each
 * case, because the helper adds to the engine it is given.
 */
#include "engine/layout/LayoutLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/XmlDocument.h"
#include "support/Paths.h"

namespace {

// A game component reached from layouts by its type name. Its methods only record that they ran,
// and its settings hold references to whole objects, one single and one list.
class Target final : public engine::Component {
public:
    static constexpr const char* kTypeName = "TemplateStory.Target";
    std::vector<std::string> calls;
    engine::Ref<engine::Object> panel;
    std::vector<engine::Ref<engine::Object>> buttons;
    void GoToHome() { calls.push_back("GoToHome"); }
    void ChoseAnswer(engine::Object* button) { calls.push_back("ChoseAnswer " + button->Name()); }
    // Only methods added here can be named by a listener. GoToHome takes no argument and
    // ChoseAnswer takes an object, and the loader checks a listener's argument against that.
    static void RegisterMethods(engine::MethodTable& table) {
        table.Add("GoToHome", &Target::GoToHome);
        table.Add("ChoseAnswer", &Target::ChoseAnswer);
    }
    static void RegisterSettings(engine::SettingTable& table) {
        table.Add("panel", &Target::panel);
        table.Add("buttons", &Target::buttons);
    }
};

// A game type holding typed references, as game code does.
class Holder final : public engine::Component {
public:
    static constexpr const char* kTypeName = "TemplateStory.Holder";
    engine::Ref<engine::Button> btnNext;
    engine::Ref<Target> target;
    std::vector<engine::Ref<engine::Text>> labels;
    std::vector<std::string> sprites;
    std::vector<std::string> calls;
    // The parameter type makes the listener's object attribute stand for that object's Text
    // component, so an object without one is a fault.
    void Show(engine::Text* text) { calls.push_back("Show " + text->GetText()); }
    static void RegisterMethods(engine::MethodTable& table) { table.Add("Show", &Holder::Show); }
    // The type of each field decides what the layout may give: btnNext and target take a path to
    // an object with that component, labels takes a list of paths, and sprites takes a list of
    // plain texts.
    static void RegisterSettings(engine::SettingTable& table) {
        table.Add("btnNext", &Holder::btnNext);
        table.Add("target", &Holder::target);
        table.Add("labels", &Holder::labels);
        table.Add("sprites", &Holder::sprites);
    }
};

// The result of one build: the number of faults, or -1 if the text did not parse, and the error
// lines logged meanwhile.
struct Built {
    int faults;
    std::vector<std::string> errors;
};

Built Build(engine::Engine& engine, const std::string& objects) {
    platform::Resources resources(testsupport::Fixture("fixtures/engine/content"));
    // Both types are registered before the build, because the loader looks up each component's
    // type by name and reports an unknown one as a fault.
    engine.Registry().Register<Target>();
    engine.Registry().Register<Holder>();
    // The capture starts before the parse, so errors from reading the XML are returned along with
    // those of the loader.
    platform::LogCapture log(platform::LogChannel::Error);
    auto document = platform::XmlDocument::Parse("<Layout>\n" + objects + "\n</Layout>", "Test.xml");
    int faults = document ? engine::LayoutLoader(resources).Build(engine, *document) : -1;
    return {faults, log.Texts(platform::LogChannel::Error)};
}

TEST(LayoutLoaderTest, BuildsObjectsComponentsSettingsAndBindings) {
    engine::Engine engine;
    // Canvas's component names Canvas/Panel and Canvas/Panel/Answer0 before either object appears
    // in the text, so references can point forward to objects further down.
    Built built = Build(engine, R"(<Object name="Canvas" x="3" width="1080" height="1920">
  <Component type="TemplateStory.Target" panel="Canvas/Panel">
    <List setting="buttons"><Item path="Canvas/Panel/Answer0"/></List>
  </Component>
  <Object name="Panel" active="false">
    <Object name="Answer0">
      <Component type="Text" text="Yes" color="1,0,0"/>
      <Component type="Button">
        <Listener event="onClick" target="Canvas" method="ChoseAnswer" object="Canvas/Panel/Answer0"/>
        <Listener event="onClick" target="Canvas" component="TemplateStory.Target" method="GoToHome"/>
      </Component>
    </Object>
  </Object>
  <Object name="Badge" tag="Player" z="-1" rotation="90" scale="2" scaleY="3" pivotX="0"/>
</Object>)");
    EXPECT_EQ(built.faults, 0);
    EXPECT_TRUE(built.errors.empty());
    engine::Object* canvas = engine.Find("Canvas");
    ASSERT_TRUE(canvas);
    EXPECT_FLOAT_EQ(canvas->LocalPosition().x, 3);
    EXPECT_FLOAT_EQ(canvas->Width(), 1080);
    engine::Object* answer = engine.Find("Canvas/Panel/Answer0");
    ASSERT_TRUE(answer);
    // Answer0 is not switched off itself; its parent Panel is, and that makes it inactive in the
    // hierarchy.
    EXPECT_FALSE(answer->ActiveInHierarchy());
    EXPECT_EQ(answer->GetComponent<engine::Text>()->GetText(), "Yes");
    // A colour of three numbers gets an alpha of 1.
    EXPECT_EQ(answer->GetComponent<engine::Text>()->Color(), (platform::Color{1, 0, 0, 1}));
    engine::Object* badge = engine.Find("Canvas/Badge");
    ASSERT_TRUE(badge);
    EXPECT_EQ(badge->Tag(), "Player");
    EXPECT_EQ(badge->LocalPosition(), (engine::Vec3{0, 0, -1}));
    EXPECT_FLOAT_EQ(badge->Rotation(), 90);
    // A plain scale sets all three axes and scaleY then replaces one of them: 2 and 3 give 2, 3,
    // 2.
    EXPECT_EQ(badge->Scale(), (engine::Vec3{2, 3, 2}));
    // Only pivotX is given, so the other axis keeps its default of 0.5.
    EXPECT_EQ(badge->Pivot(), (engine::Vec2{0, 0.5f}));
    // Badge has no width or height in the layout; it still has a rectangle.
    EXPECT_TRUE(badge->HasRect());
    auto* target = canvas->GetComponent<Target>();
    EXPECT_EQ(target->panel.Get(), engine.Find("Canvas/Panel"));
    ASSERT_EQ(target->buttons.size(), 1u);
    // A press from code runs the listeners even though Panel is inactive. They run in the order of
    // the layout, the first passing Answer0 as its object. That first one names no component, so
    // the method is looked for among the components of Canvas.
    answer->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(target->calls, (std::vector<std::string>{"ChoseAnswer Answer0", "GoToHome"}));
}

TEST(LayoutLoaderTest, TypedReferencesNameComponentsOfTheirType) {
    engine::Engine engine;
    // Next carries both a Text and a Button, so the same path gives a different component to
    // btnNext and to labels, by the type of the field. The listener names no component, and Canvas
    // has two; Show exists only on Holder, so Holder gets the call.
    Built built = Build(engine, R"(<Object name="Canvas">
  <Component type="TemplateStory.Target"/>
  <Component type="TemplateStory.Holder" btnNext="Canvas/Next" target="Canvas">
    <List setting="labels"><Item path="Canvas/Next"/><Item path="Canvas/Title"/></List>
    <List setting="sprites"><Item text="Chapters/chapter_1"/><Item text="Chapters/chapter_2"/></List>
  </Component>
  <Object name="Next">
    <Component type="Text" text="Next"/>
    <Component type="Button">
      <Listener event="onClick" target="Canvas" method="Show" object="Canvas/Title"/>
    </Component>
  </Object>
  <Object name="Title"><Component type="Text" text="Title"/></Object>
</Object>)");
    EXPECT_EQ(built.faults, 0);
    // The text after the check is evaluated only when the check fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(built.errors.empty()) << built.errors.front();
    auto* holder = engine.FindObjectOfType<Holder>();
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->btnNext.Get(), engine.Find("Canvas/Next")->GetComponent<engine::Button>());
    EXPECT_EQ(holder->target.Get(), engine.FindObjectOfType<Target>());
    ASSERT_EQ(holder->labels.size(), 2u);
    // The list keeps the order of its items, so the second label is the Text of Canvas/Title.
    EXPECT_EQ(holder->labels[1]->GetText(), "Title");
    EXPECT_EQ(holder->sprites, (std::vector<std::string>{"Chapters/chapter_1", "Chapters/chapter_2"}));
    holder->btnNext->Press();
    // The listener passed the Text of Canvas/Title, not of the button that was pressed.
    EXPECT_EQ(holder->calls, (std::vector<std::string>{"Show Title"}));
}

// Anchors pin an object to a point of its parent or stretch it along an axis; the world rectangle
// follows from them (y grows upwards).
TEST(LayoutLoaderTest, AnchorsAndOffsetsPlaceTheWorldRectangle) {
    struct Case {
        const char* name;
        const char* item;  // attributes of Canvas/Item; the canvas is 1080 x 1920 at the origin
        // The lower left corner, then the width and height.
        engine::Rect expected;
    };
    // The canvas is centred on the origin and spans -540 to 540 and -960 to 960. For the upper
    // right corner, the anchor is at 540, 960 and the offset of -10 puts the pivot at 530, 950; a
    // pivot of 1, 1 is the item's own upper right corner, so it starts at 430, 900. With margins,
    // the item runs from -540 + 20 to 540 - 20, which is 1040 wide from -520. In the last case the
    // item itself is halved about its centre.
    const Case cases[] = {
        {"default: centred on the parent", R"(width="100" height="50")", {-50, -25, 100, 50}},
        {"stretched to fill", R"(anchorMin="0,0" anchorMax="1,1")", {-540, -960, 1080, 1920}},
        {"pinned to the upper right corner",
         R"(anchorMin="1,1" anchorMax="1,1" pivotX="1" pivotY="1" x="-10" y="-10" width="100" height="50")",
         {430, 900, 100, 50}},
        {"stretched across with margins",
         R"(anchorMin="0,0.5" anchorMax="1,0.5" offsetMin="20,0" offsetMax="-20,0" height="200")",
         {-520, -100, 1040, 200}},
        {"bottom strip",
         R"(anchorMin="0,0" anchorMax="1,0" pivotY="0" height="300")",
         {-540, -960, 1080, 300}},
        {"under a scaled parent", R"(anchorMin="0,0" anchorMax="1,1" scale="0.5")", {-270, -480, 540, 960}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine engine;
        Built built = Build(
            engine, std::string(R"(<Object name="Canvas" width="1080" height="1920"><Object name="Item" )") +
                        c.item + "/></Object>");
        EXPECT_EQ(built.faults, 0);
        engine::Object* item = engine.Find("Canvas/Item");
        ASSERT_TRUE(item);
        EXPECT_EQ(item->WorldRect(), c.expected);
    }
}

// Each fault names the file and line, and the rest of the layout still loads.
TEST(LayoutLoaderTest, EachFaultNamesFileAndLine) {
    struct Case {
        const char* element;  // on line 3 of the document, inside a button object
        const char* message;
    };
    // Each element must cause exactly one fault, so everything else in it has to be right.
    // Canvas/After, for instance, does exist when the labels case names it and lacks only the
    // Text. The last case adds a Holder to the button's object first, so that the method Show is
    // found and only its argument is wrong.
    const Case cases[] = {
        {R"(<Component type="TemplateStory.Missing"/>)", "unknown component type \"TemplateStory.Missing\""},
        {R"(<Component type="Text" txt="Hi"/>)", "Text has no setting \"txt\""},
        {R"(<Component type="Text" color="purple"/>)", "bad value \"purple\" for \"color\": expected colour"},
        {R"(<Component type="Text" fontSize="12pt"/>)", "bad value \"12pt\" for \"fontSize\": expected int"},
        {R"(<Component type="TemplateStory.Target" panel="Canvas/Nowhere"/>)",
         "\"panel\" names the missing object \"Canvas/Nowhere\""},
        {R"(<Component type="Animator" controller="TemplateStory/Animations/Nothing"/>)",
         "\"controller\" refused the value"},
        {R"(<Component type="Button"><Listener event="onClick" target="Canvas/Gone" method="GoToHome"/></Component>)",
         "the listener's target \"Canvas/Gone\" is missing"},
        {R"(<Component type="Button"><Listener event="onClick" target="Canvas" method="GoHome"/></Component>)",
         "no component of \"Canvas\" has the method \"GoHome\""},
        {R"(<Component type="Button"><Listener event="onClick" target="Canvas" method="ChoseAnswer" int="1"/></Component>)",
         "\"ChoseAnswer\" takes object, the listener gives int"},
        {R"(<Component type="Button"><Listener event="onPress" target="Canvas" method="GoToHome"/></Component>)",
         "Button reports no event \"onPress\""},
        {R"(<Object name="Child" y="high"/>)", "bad value \"high\" for \"y\": expected a number"},
        {R"(<Widget/>)", "unknown element <Widget> in an object"},
        {R"(<Object y="1"/>)", "<Object> needs a name"},
        {R"(<Object name="Child" colour="red"/>)", "unknown object attribute \"colour\""},
        {R"(<Object name="Child" active="maybe"/>)",
         "bad value \"maybe\" for \"active\": expected true or false"},
        {R"(<Object name="Child" persistent="true"/>)", "only a root object can be persistent"},
        {R"(<Object name="Child" anchorMin="0"/>)", "bad value \"0\" for \"anchorMin\": expected x,y"},
        {R"(<Component/>)", "<Component> needs a type"},
        {R"(<Component type="Text" enabled="no"/>)",
         "bad value \"no\" for \"enabled\": expected true or false"},
        {R"(<Component type="Button"><Listener event="onClick" target="Canvas" method="GoToHome" int="one"/></Component>)",
         "bad value \"one\" for \"int\""},
        {R"(<Component type="Button"><Listener event="onClick" target="Canvas" method="GoToHome" int="1" text="a"/></Component>)",
         "a listener takes at most one argument"},
        {R"(<Component type="TemplateStory.Holder" btnNext="Canvas"/>)",
         "\"btnNext\" names \"Canvas\", which has no Button"},
        {R"(<Component type="TemplateStory.Holder"><List setting="labels"><Item path="Canvas/After"/></List></Component>)",
         "\"labels\" names \"Canvas/After\", which has no Text"},
        {R"(<Component type="TemplateStory.Holder" labels="Canvas"/>)",
         "\"labels\" is a component list: give it as <List setting=\"labels\">"},
        {R"(<Component type="TemplateStory.Holder"><List setting="sprites"><Item path="a"/></List></Component>)",
         "a list holds <Item text=\"...\"/> elements"},
        {R"(<Component type="TemplateStory.Holder"><List setting="btnNext"/></Component>)",
         "TemplateStory.Holder has no list setting \"btnNext\""},
        {R"(<Component type="TemplateStory.Holder"/><Component type="Button"><Listener event="onClick" target="Canvas/Button" method="Show" object="Canvas"/></Component>)",
         "\"Show\" takes a Text, and \"Canvas\" has none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        engine::Engine engine;
        Built built =
            Build(engine, std::string("<Object name=\"Canvas\"><Component type=\"TemplateStory.Target\"/>\n"
                                      "<Object name=\"Button\">\n") +
                              c.element + "\n</Object><Object name=\"After\"/></Object>");
        EXPECT_EQ(built.faults, 1);
        ASSERT_FALSE(built.errors.empty());
        // Looks in the last error only, and for a part of it, so other lines logged before the
        // fault and text after the message do not matter.
        EXPECT_NE(built.errors.back().find("Test.xml:4: " + std::string(c.message)), std::string::npos)
            << built.errors.back();
        EXPECT_TRUE(engine.Find("Canvas/After"));
    }
}

// A hostile layout nests objects far deeper than any screen: the loader stops at its limit with one
// fault, and what it built runs.
TEST(LayoutLoaderTest, DeepNestingStopsAtTheLimitWithOneFault) {
    constexpr int kLevels = 100000;
    std::string objects;
    // One level takes 27 characters, 18 for the opening tag with its line break and 9 for the
    // closing tag, so 30 a level is enough to avoid growing the string.
    objects.reserve(kLevels * 30);
    for (int i = 0; i < kLevels; ++i) {
        objects += "<Object name=\"a\">\n";
    }
    for (int i = 0; i < kLevels; ++i) {
        objects += "</Object>";
    }
    engine::Engine engine;
    Built built = Build(engine, objects);
    EXPECT_EQ(built.faults, 1);
    ASSERT_EQ(built.errors.size(), 1u);
    EXPECT_EQ(built.errors[0],
              "Test.xml:258: objects nest more than 256 deep; this one and those inside it are left out");
    int depth = 0;
    // Each object has at most one child, so following the first child to the end counts all the
    // levels built.
    for (engine::Object* object = engine.Find("a"); object;
         object = object->ChildCount() ? &object->Child(0) : nullptr) {
        ++depth;
    }
    EXPECT_EQ(depth, 256);
    engine.Step(1.0 / 60);
}

TEST(LayoutLoaderTest, StorySceneWithoutItsOwnLayoutUsesTheSharedOne) {
    platform::Resources resources(testsupport::Fixture("fixtures/engine/content"));
    engine::LayoutLoader loader(resources);
    EXPECT_EQ(loader.LayoutFor("Menu"), "TemplateStory/Layouts/Menu");
    // A story scene name may end in a single letter after its number, as scene_12b does. With two
    // letters it no longer counts as one and gets no layout, like EndMenu, which is neither a
    // story scene nor has a layout of its own.
    EXPECT_EQ(loader.LayoutFor("scene_12b"), "TemplateStory/Layouts/StoryScene");
    EXPECT_EQ(loader.LayoutFor("scene_12bb"), "");
    EXPECT_EQ(loader.LayoutFor("EndMenu"), "");
}

// Story scenes build from one parse of the shared layout; a changed file is read again.
TEST(LayoutLoaderTest, StoryScenesShareOneParseUntilTheFileChanges) {
    testsupport::TempDir content;
    std::filesystem::path file = content.Path() / "TemplateStory" / "Layouts" / "StoryScene.xml";
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "<Layout><Object name=\"Aplikacija\"/></Layout>";
    platform::Resources resources(content.Path());
    engine::LayoutLoader loader(resources);
    // One builder serves all the engines below, so whatever the loader keeps from its first read
    // is there for the next scene.
    engine::SceneBuilder build = loader.Builder();
    for (const char* scene : {"scene_1", "scene_2b"}) {
        engine::Engine engine;
        build(engine, scene);
        EXPECT_NE(engine.Find("Aplikacija"), nullptr) << scene;
    }
    // Replaces the whole file, and the stream closes with the statement, so the next build finds
    // the new text complete.
    std::ofstream(file) << "<Layout><Object name=\"Canvas\"/><Object name=\"Actors\"/></Layout>";
    engine::Engine engine;
    build(engine, "scene_3");
    // The old root must be gone as well as the new one present: the scene comes from the new text
    // alone, not from both.
    EXPECT_EQ(engine.Find("Aplikacija"), nullptr);
    EXPECT_NE(engine.Find("Actors"), nullptr);
}

}  // namespace
