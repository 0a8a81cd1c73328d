/*
 * Drives a swipeable row of pages and checks the current page, the reports of page changes and
 * where the pages lie. The first test calls the list itself; the second sends swipes through the
 * engine by object path, which brings in outcomes, inactive objects and the input switch. Both
 * make their calls on one list, so an expected page depends on the calls before it.
 */
#include "engine/ui/PageSnapList.h"

#include <gtest/gtest.h>

#include "engine/core/Object.h"

namespace {

TEST(PageSnapListTest, ReportsPageChangesFromSwipesAndFromCode) {
    engine::Engine engine;
    engine::Object& list = engine.CreateObject("HairType");
    list.SetSize(500, 300);
    engine::Object& pages = engine.CreateObject("List", &list);
    for (const char* name : {"Item_00", "Braid", "Curls"}) {
        engine.CreateObject(name, &pages);
    }
    auto& snap = list.AddComponent<engine::PageSnapList>();
    std::vector<int> reports;
    snap.OnPageChanged().AddListener(
        [&](const engine::Argument& page) { reports.push_back(std::get<int>(page)); });

    snap.ChangePage(0);  // already there: no report
    snap.Swipe(-1);      // finger to the left: next page
    snap.ChangePage(2);
    snap.Swipe(-1);  // past the last page: stays
    snap.Swipe(+1);
    EXPECT_EQ(reports, (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(snap.CurrentPage(), 1);
    // A page is as wide as the list, 500, so page 1 moves the row to -500, while the third page
    // stays at 2 * 500 within the row.
    EXPECT_FLOAT_EQ(pages.AnchoredPosition().x, -500);
    EXPECT_FLOAT_EQ(pages.Child(2).AnchoredPosition().x, 1000) << "pages side by side";

    list.SetActive(false);
    snap.Swipe(-1);  // the player cannot swipe a hidden list
    // Hiding the list stops the swipe but not this call from code, which adds the last 2 to the
    // reports.
    snap.ChangePage(2);
    EXPECT_EQ(reports, (std::vector<int>{1, 2, 1, 2}));
}

TEST(PageSnapListTest, APlayersSwipeIsDeliveredLikeATap) {
    engine::Engine engine;
    engine::Object& list = engine.CreateObject("HairType");
    engine::Object& pages = engine.CreateObject("List", &list);
    engine::Object& first = engine.CreateObject("Item_00", &pages);
    engine.CreateObject("Braid", &pages);
    auto& snap = list.AddComponent<engine::PageSnapList>();
    engine.CreateObject("Label");
    struct Case {
        const char* path;
        int direction;
        engine::TapOutcome outcome;
        int page;
    };
    for (const Case& c :
         {Case{"HairType", -1, engine::TapOutcome::Clicked, 1},
          Case{"HairType/List/Item_00", 1, engine::TapOutcome::Clicked, 0},  // reaches its list
          Case{"Label", -1, engine::TapOutcome::NoHandler, 0},
          Case{"Nowhere", -1, engine::TapOutcome::NotFound, 0}}) {
        EXPECT_EQ(engine.DeliverSwipe(c.path, c.direction), c.outcome) << c.path;
        EXPECT_EQ(snap.CurrentPage(), c.page) << c.path;
    }
    first.SetActive(false);
    EXPECT_EQ(engine.DeliverSwipe("HairType/List/Item_00", -1), engine::TapOutcome::Inactive);
    engine.SetEventSystemEnabled(false);
    // The page is read after a Step here, as no outcome is checked. The same two calls reach page
    // 1 once input is on, so it was the switch that kept the page at 0.
    engine.Swipe("HairType", -1);
    engine.Step(0.016);
    EXPECT_EQ(snap.CurrentPage(), 0) << "input off";
    engine.SetEventSystemEnabled(true);
    engine.Swipe("HairType", -1);
    engine.Step(0.016);
    EXPECT_EQ(snap.CurrentPage(), 1);
}

}  // namespace
