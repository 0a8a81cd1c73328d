// Layout groups stack the active children of a panel; a content size fitter grows the panel with them.
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/XmlDocument.h"
#include "support/Paths.h"

namespace {

using engine::Rect;

// Rectangles give x and y of the lower left corner, then width and height, with y upwards. The
// panel reaches from -150 to 150 across and from -200 to 200 upwards.
struct GroupCase {
    const char* name;
    const char* components;  // on the 300 x 400 panel centred on the origin
    Rect a, b, c;            // world rectangles of its 100 x 50 children; b is skipped when inactive
    float panelHeight = 400;
    bool bActive = true;
};

TEST(LayoutGroupTest, ChildrenAreStackedInsideThePadding) {
    // In the first case A's top is at 200 - 20, so its y is 130; B follows 50 + 10 lower at 70.
    // The overflowing row needs 310 of 300; it starts at the left edge although it is aligned
    // right, and sticks out by 10. The overlapping row is 300 - 2 * 20 = 260 wide and ends at the
    // padding, 140, so it starts at -120. The fitted panel is 10 + 150 + 10 = 170 high and stays
    // centred, so A's top is at 75.
    const GroupCase cases[] = {
        {"vertical from the top left with spacing and padding",
         R"(<Component type="VerticalLayoutGroup" spacing="10" paddingTop="20" paddingLeft="5"/>)",
         {-145, 130, 100, 50},
         {-145, 70, 100, 50},
         {-145, 10, 100, 50}},
        {"vertical, centred, widths controlled",
         R"(<Component type="VerticalLayoutGroup" childAlignment="MiddleCenter" childControlWidth="true"/>)",
         {-150, 25, 300, 50},
         {-150, -25, 300, 50},
         {-150, -75, 300, 50}},
        {"horizontal, lower right, heights controlled, overflowing",
         R"(<Component type="HorizontalLayoutGroup" spacing="5" childAlignment="LowerRight" childControlHeight="true"/>)",
         {-150, -200, 100, 400},
         {-45, -200, 100, 400},
         {60, -200, 100, 400}},
        {"horizontal, middle right, overlapping",
         R"(<Component type="HorizontalLayoutGroup" childAlignment="MiddleRight" spacing="-20" paddingRight="10"/>)",
         {-120, -25, 100, 50},
         {-40, -25, 100, 50},
         {40, -25, 100, 50}},
        {"vertical, the fitter sizes the panel to its children",
         R"(<Component type="VerticalLayoutGroup" paddingTop="10" paddingBottom="10"/>
            <Component type="ContentSizeFitter" verticalFit="PreferredSize" horizontalFit="Unconstrained"/>)",
         {-150, 25, 100, 50},
         {-150, -25, 100, 50},
         {-150, -75, 100, 50},
         170},
        {"an inactive child takes no room",
         R"(<Component type="VerticalLayoutGroup"/>)",
         {-150, 150, 100, 50},
         {},
         {-150, 100, 100, 50},
         400,
         false},
    };
    platform::Resources resources(testsupport::Fixture("fixtures/engine/content"));
    for (const GroupCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine for each case, since the layouts all name their panel "Panel".
        engine::Engine engine;
        platform::LogCapture log(platform::LogChannel::Error);
        auto document = platform::XmlDocument::Parse(
            std::string(R"(<Layout><Object name="Panel" width="300" height="400">)") + c.components +
                R"(<Object name="A" width="100" height="50"/><Object name="B" width="100" height="50" active=")" +
                (c.bActive ? "true" : "false") +
                R"("/><Object name="C" width="100" height="50"/></Object></Layout>)",
            "Group.xml");
        ASSERT_TRUE(document);
        EXPECT_EQ(engine::LayoutLoader(resources).Build(engine, *document), 0);
        EXPECT_TRUE(log.Texts(platform::LogChannel::Error).empty());
        EXPECT_EQ(engine.Find("Panel/A")->WorldRect(), c.a);
        // An inactive child gets no place in the stack, so its rectangle is not compared.
        if (c.bActive) {
            EXPECT_EQ(engine.Find("Panel/B")->WorldRect(), c.b);
        }
        EXPECT_EQ(engine.Find("Panel/C")->WorldRect(), c.c);
        EXPECT_FLOAT_EQ(engine.Find("Panel")->Height(), c.panelHeight);
    }
}

// Cards added by code stack at the end of the frame, and a scroll content grows with them.
TEST(LayoutGroupTest, CardsAddedByCodeStackByTheEndOfTheFrame) {
    engine::Engine engine;
    engine::Object& content = engine.CreateObject("Content");
    // Starts with no height, so the 164 checked below has to come from the fitter.
    content.SetSize(200, 0);
    content.SetPivot({0.5f, 1});  // grows downwards from its top edge
    auto& group = content.AddComponent<engine::VerticalLayoutGroup>();
    group.SetSpacing(4);
    content.AddComponent<engine::ContentSizeFitter>().SetFit(false, true);
    for (const char* name : {"Card0", "Card1"}) {
        engine.CreateObject(name, &content).SetSize(200, 80);
    }
    engine.Step(1.0 / 60);
    // Two cards of 80 and one gap of 4 make 164. The pivot holds the top edge at 0, so Card1, the
    // lowest, has its bottom at -164.
    EXPECT_FLOAT_EQ(content.Height(), 164);
    EXPECT_EQ(engine.Find("Content/Card1")->WorldRect(), (Rect{-100, -164, 200, 80}));
    engine::Object& added = engine.CreateObject("Card2", &content);
    added.SetSize(200, 80);
    // No Step follows, so the checks below see the work of Rebuild alone: it placed the new card
    // and also let the panel grow by 4 + 80, from 164 to 248.
    group.Rebuild();  // at once, without waiting for the frame's end
    EXPECT_FLOAT_EQ(content.Height(), 248);
    EXPECT_EQ(added.WorldRect(), (Rect{-100, -248, 200, 80}));
}

}  // namespace
