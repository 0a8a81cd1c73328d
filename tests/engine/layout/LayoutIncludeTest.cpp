// <Include layout="..."/>: another layout's objects built in place, with faults naming that file.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Object.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "support/Paths.h"

namespace {

// The members are built from the top down: the temporary folder comes first because the resources
// are given its path, and the log capture is running before the first load. They are destroyed in
// reverse, so the folder outlives the engine and the resources.
class LayoutIncludeTest : public ::testing::Test {
protected:
    // The stream is a temporary that closes at the end of its statement, so the whole text is in
    // the file before a later Load reads it.
    void Write(const std::string& name, const std::string& xml) {
        auto file = content.Path() / "TemplateStory" / "Layouts" / (name + ".xml");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << xml;
    }
    // Returns the number of faults. Each call makes a new loader but builds into the same engine,
    // so objects of earlier loads in a test are still there.
    int Load(const std::string& name) {
        return engine::LayoutLoader(resources).Load(engine, "TemplateStory/Layouts/" + name);
    }
    std::vector<std::string> Errors() const { return log.Texts(platform::LogChannel::Error); }

    testsupport::TempDir content;
    platform::Resources resources{content.Path()};
    platform::LogCapture log{platform::LogChannel::Error};
    engine::Engine engine;
};

TEST_F(LayoutIncludeTest, BuildsTheIncludedObjectsInPlaceWithTheirReferences) {
    Write("Rigs/Me", R"(<Layout>
  <Object name="Me" x="-260"><Object name="Face"><Component type="Text" text="smile"/></Object></Object>
  <Object name="Tap"><Component type="Button">
    <Listener event="onClick" target="Actors/Me/Me/Face" method="SetActive" bool="false"/>
  </Component></Object>
</Layout>)");
    Write("Scene", R"(<Layout>
  <Object name="Actors"><Object name="Me"><Include layout="Rigs/Me"/></Object></Object>
</Layout>)");
    EXPECT_EQ(Load("Scene"), 0);
    EXPECT_TRUE(Errors().empty());
    engine::Object* face = engine.Find("Actors/Me/Me/Face");
    ASSERT_TRUE(face);
    EXPECT_EQ(face->GetComponent<engine::Text>()->GetText(), "smile");
    EXPECT_FLOAT_EQ(engine.Find("Actors/Me/Me")->LocalPosition().x, -260);
    // Pressing runs SetActive(false) on Face, which shows that the included listener found its
    // target through the full path.
    engine.Find("Actors/Me/Tap")->GetComponent<engine::Button>()->Press();
    EXPECT_FALSE(face->ActiveSelf());
}

TEST_F(LayoutIncludeTest, FaultsNameTheIncludedFileAndLine) {
    Write("Rigs/Broken",
          "<Layout>\n  <Object name=\"Me\">\n    <Component type=\"Nope\"/>\n  </Object>\n</Layout>");
    Write("Scene",
          R"(<Layout><Object name="Actors"><Include layout="Rigs/Broken"/><Include layout="Rigs/Absent"/>
<Include/></Object></Layout>)");
    // Three faults give four error lines: the absent file is logged once by the reader, at index
    // 1, and once by the loader, at index 2.
    EXPECT_EQ(Load("Scene"), 3);
    std::vector<std::string> errors = Errors();
    ASSERT_EQ(errors.size(), 4u);  // the missing file is also named by the resource reader
    EXPECT_EQ(errors[0], "TemplateStory/Layouts/Rigs/Broken.xml:3: unknown component type \"Nope\"");
    EXPECT_NE(errors[2].find(
                  "TemplateStory/Layouts/Scene.xml:1: the included layout \"Rigs/Absent\" does not load"),
              std::string::npos);
    EXPECT_EQ(errors[3], "TemplateStory/Layouts/Scene.xml:2: <Include> needs a layout");
    EXPECT_TRUE(engine.Find("Actors/Me"));  // the rest still loads
}

TEST_F(LayoutIncludeTest, AnIncludeThatReachesItselfIsRefused) {
    Write("Loop", R"(<Layout><Object name="A"><Include layout="Loop"/></Object></Layout>)");
    Write("Ping", R"(<Layout><Object name="Ping"><Include layout="Pong"/></Object></Layout>)");
    Write("Pong", R"(<Layout><Object name="Pong"><Include layout="Ping"/></Object></Layout>)");
    EXPECT_EQ(Load("Loop"), 1);
    // Ping brings in Pong, and Pong's include of Ping is the one refused, so the fault carries
    // Pong.xml although Ping was loaded.
    EXPECT_EQ(Load("Ping"), 1);
    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            "TemplateStory/Layouts/Loop.xml:1: the layout \"Loop\" includes itself",
                            "TemplateStory/Layouts/Pong.xml:1: the layout \"Ping\" includes itself"}));
    // Only the repeated include is left out; the objects built on the way to it stay.
    EXPECT_TRUE(engine.Find("Ping/Pong"));
}

}  // namespace
