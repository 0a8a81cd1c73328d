// The chapter list: building the cards from the template, and scrolling to the current chapter.
#include "shell/Scroll.h"

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "progress/GlobalVariables.h"
#include "shell/ScrollManager.h"
#include "support/GameScene.h"

namespace {

using TemplateStory::GlobalVariables;
using TemplateStory::Scroll;
using TemplateStory::ScrollManager;
using Status = TemplateStory::GlobalEnum::ChapterStatus;

// Both Scroll and ScrollManager sit on this object, which is also the content of the ScrollRect,
// so moving it scrolls the list.
constexpr const char* kList = "Canvas/ChapterScroll/Scroll";

// ButtonEmpty is the template the cards are copied from. Its scale of 0.5 and its one listener in
// the layout differ from what a plain new object would have, so a test can tell that a card took
// both over from the template.
constexpr const char* kLayout = R"(<Layout>
  <Object name="Canvas">
    <Object name="ChapterScroll" width="900" height="600">
      <Component type="ScrollRect" content="Canvas/ChapterScroll/Scroll"/>
      <Object name="Scroll" width="900" height="2000" pivotY="1">
        <Component type="TemplateStory.Scroll"/>
        <Component type="TemplateStory.ScrollManager"/>
        <Object name="ButtonEmpty" width="900" height="100" scaleX="0.5" scaleY="0.5">
          <Component type="Button"><Listener event="onClick" target="Canvas" method="SetActive" bool="true"/></Component>
          <Object name="Chapter_Img"><Component type="Image"/><Object name="ImgLock"/></Object>
          <Object name="Lock"/>
          <Object name="Chapter"><Component type="Image"/>
            <Object name="Text"><Component type="Text"/></Object>
            <Object name="TextLock"><Component type="Text"/></Object>
            <Object name="ButtonWatchVideo"/>
          </Object>
          <Object name="Slider"><Component type="Slider"/><Object name="TextTime"><Component type="Text"/></Object></Object>
        </Object>
      </Object>
    </Object>
  </Object>
</Layout>)";

// A book with one chapter per letter of `statuses` (U, F, L, E, P), named "1", "2", ... and
// "promo" for a promotion.
void UseBook(std::string_view statuses) {
    // The book is global and outlasts a test, so a test that needs certain chapters calls this
    // first. Assigning a new book destroys the old one with its chapters.
    auto& book = GlobalVariables::storyBook;
    book = std::make_unique<TemplateStory::StoryBook>();
    for (std::size_t i = 0; i < statuses.size(); ++i) {
        auto& chapter = book->listChapter.emplace_back();
        // Names count positions from 1, and a promotion uses up its position: "UPU" would give
        // "1", "promo", "3".
        chapter.name = std::to_string(i + 1);
        chapter.dicNameLanguages.Insert("_usa", "Title");
        switch (statuses[i]) {
            case 'U':
                chapter.state = Status::Unlock;
                break;
            case 'F':
                chapter.state = Status::FreeToUnlock;
                break;
            case 'L':
                chapter.state = Status::Lock;
                break;
            case 'E':
                chapter.state = Status::End;
                break;
            // Letters without a case of their own, a mistyped one included, end up here as a
            // promotion.
            default:
                chapter.state = Status::Promotion;
                chapter.name = "promo";
        }
    }
    // Must stay the key under which the titles were inserted above.
    TemplateStory::GeneralGlobalVariables::strMyLanguage = "_usa";
}

class ScrollTest : public ::testing::Test {
protected:
    // The order matters: the layout has to be written before the load, and the objects exist only
    // after it.
    void SetUp() override {
        game.WriteLayout("MainMenu", kLayout);
        game.Load("MainMenu");
        content = game.engine.Find(kList);
        scroll = content->GetComponent<Scroll>();
        manager = content->GetComponent<ScrollManager>();
    }
    // Joins the child names in sibling order with single spaces, so one string comparison checks
    // number, names and order of the children at once.
    std::string Children() const {
        std::string names;
        for (std::size_t i = 0; i < content->ChildCount(); ++i) {
            names += (names.empty() ? "" : " ") + content->Child(i).Name();
        }
        return names;
    }

    // Owns the engine. The three pointers below point into its loaded scene and own nothing, so a
    // test that loads another scene has to look them up again.
    testsupport::GameScene game;
    engine::Object* content = nullptr;
    Scroll* scroll = nullptr;
    ScrollManager* manager = nullptr;
};

// The second build uses a shorter book whose "Card_1" has the name of an old card. An old card
// left behind would show up as a repeated or extra name in the list of children.
TEST_F(ScrollTest, BuildsOneCardPerChapterFromTheTemplateAndReplacesThemOnARebuild) {
    UseBook("UUP");
    manager->OpenScroll("Chapter");
    EXPECT_EQ(Children(), "ButtonEmpty Card_1 Card_2 Card_promo");
    EXPECT_FALSE(content->FindChild("ButtonEmpty")->ActiveSelf());
    engine::Object& card = *content->FindChild("Card_2");
    EXPECT_TRUE(card.ActiveSelf());
    EXPECT_EQ(card.Scale(), (engine::Vec3{0.5f, 0.5f, 1}));
    // The scene's listener stays, the code's one is the card's.
    auto& clicks = card.GetComponent<engine::Button>()->OnClick();
    EXPECT_EQ(clicks.PersistentCount(), 1u);
    EXPECT_EQ(clicks.ListenerCount(), 1u);
    // Drops the lines of the first build, so that front() below is the first line of the rebuild.
    game.log.Clear();
    UseBook("U");
    manager->OpenScroll("Chapter");
    game.Step();
    EXPECT_EQ(Children(), "ButtonEmpty Card_1");
    EXPECT_EQ(game.log.Texts(platform::LogChannel::Info).front(), "DestroyItem");
    EXPECT_FALSE(game.log.Contains("ClearFlag"));
    // With the step above this makes 122 frames since the rebuild, about 2.03 s at 60 frames a
    // second. The line has to be absent after the first frame and present by the last.
    game.Step(121);
    EXPECT_TRUE(game.log.Contains("ClearFlag"));
}

TEST_F(ScrollTest, AnUnknownListOnlyLogsAndStillScrolls) {
    UseBook("UF");
    manager->OpenScroll("Chapter");
    game.log.Clear();
    // The cards of the earlier call stay, and the target is still worked out from the book: in
    // "UF" the walk passes "1" and takes the waiting "2".
    manager->OpenScroll("Moments");
    EXPECT_EQ(game.log.Texts(platform::LogChannel::Error),
              (std::vector<std::string>{"Pozvana je kategorija sa razlicitim imenom: - Moments"}));
    EXPECT_TRUE(game.log.Contains("ScrollToPosition : 2"));
    EXPECT_EQ(Children(), "ButtonEmpty Card_1 Card_2");
}

// With a locked chapter in front the walk finds no target, which is why the expected log line ends
// right after its colon.
TEST_F(ScrollTest, AFirstLockedChapterLeavesTheListAtTheTop) {
    UseBook("LU");
    content->SetAnchoredPosition({0, 40});
    manager->OpenScroll("Chapter");
    game.Step(4);
    EXPECT_EQ(game.engine.Find("Canvas/ChapterScroll")
                  ->GetComponent<engine::ScrollRect>()
                  ->VerticalNormalizedPosition(),
              0);
    EXPECT_EQ(game.log.Texts(platform::LogChannel::Info).back(), "ScrollToPosition : ");
}

// The first request would be due at frame 30, the second, made at frame 20, at frame 50. The list
// is still empty at frame 49, so the first request has been dropped, and the card is there at
// frame 51. The last 60 frames would show a further build that left another card behind.
TEST_F(ScrollTest, ADelayedBuildReplacesThePendingOne) {
    UseBook("U");
    manager->OpenScrollAfter("Chapter");
    game.Step(20);
    manager->OpenScrollAfter("Chapter");
    game.Step(29);
    EXPECT_EQ(Children(), "ButtonEmpty");  // 0.5 s from the second call
    game.Step(2);
    EXPECT_EQ(Children(), "ButtonEmpty Card_1");
    game.Step(60);
    EXPECT_EQ(Children(), "ButtonEmpty Card_1");
}

// One book, in the letters of UseBook, and the name the walk should end on; an empty target means
// that no chapter was reached.
struct TargetCase {
    const char* label;
    const char* statuses;
    const char* target;

    // The case's own label in test output, not a dump of its bytes.
    friend void PrintTo(const TargetCase& c, std::ostream* out) { *out << c.label; }
};

// The walk remembers the last chapter it may enter. In "UUFUU" it passes "1" and "2", takes the
// waiting "3" and ends there, so the open "4" and "5" don't count. In "UULU" the lock at "3" ends
// it before that chapter is taken, which leaves "2".
const TargetCase kTargets[] = {
    {"AllOpen", "UUU", "3"},
    {"StopsAfterTheWaitingOne", "UUFUU", "3"},
    {"StopsBeforeALockedOne", "UULU", "2"},
    {"StopsBeforeTheEnd", "UEU", "1"},
    {"FirstLocked", "LUU", ""},
    {"FirstEnd", "EU", ""},
    {"WaitingFirst", "FU", "1"},
    {"PromotionTaken", "UP", "promo"},
    {"NoChapters", "", ""},
};

class ScrollTargetTest : public ScrollTest, public ::testing::WithParamInterface<TargetCase> {};

// ScrollToLast is called without building any cards, so the target comes from the book alone.
TEST_P(ScrollTargetTest, WalksToTheChapterThePlayerIsUpTo) {
    UseBook(GetParam().statuses);
    scroll->ScrollToLast();
    EXPECT_EQ(scroll->tempNameScrollTo, GetParam().target);
}

// The label becomes part of the test name, so it has to be unique within the table and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Books, ScrollTargetTest, ::testing::ValuesIn(kTargets),
                         [](const auto& info) { return std::string(info.param.label); });

struct PositionCase {
    const char* label;
    std::vector<float> heights;  // of the cards "1", "2", ...
    float header;                // height of a child that is not a card, before them; 0 for none
    const char* target;
    float y;  // none when NaN: the content does not move

    // The case's own label in test output, not a dump of its bytes.
    friend void PrintTo(const PositionCase& c, std::ostream* out) { *out << c.label; }
};

// The expected y is the summed height of the cards above the target, less a quarter of the card
// directly above it and less the header. For "3" that is 100 + 200 = 300, less 50 (a quarter of
// 200), so 250, or 200 with the header of 50. The first card has nothing above it and gives 0. An
// expected -7 is the y set before the call, so the content has not moved.
const PositionCase kPositions[] = {
    {"FirstCard", {100, 200, 300}, 0, "1", 0},
    {"ThirdCard", {100, 200, 300}, 0, "3", 300 - 0.5f * 100},
    {"SecondCard", {100, 200, 300}, 0, "2", 100 - 0.5f * 50},
    {"HeaderSubtracts", {100, 200, 300}, 50, "3", 300 - 50 - 0.5f * 100},
    {"NotANumber", {100, 200}, 0, "promo", -7},
    {"Empty", {100, 200}, 0, "", -7},
};

class ScrollPositionTest : public ScrollTest, public ::testing::WithParamInterface<PositionCase> {};

TEST_P(ScrollPositionTest, KeepsAQuarterOfTheCardAboveVisible) {
    const PositionCase& row = GetParam();
    UseBook(std::string(row.heights.size(), 'U'));
    manager->OpenScroll("Chapter");
    game.Step(4);
    for (std::size_t i = 0; i < row.heights.size(); ++i) {
        // Replaces the height of 100 taken from the template, so the cards differ and a sum over
        // the wrong ones shows.
        content->FindChild("Card_" + std::to_string(i + 1))->SetSize(900, row.heights[i]);
    }
    if (row.header > 0) {
        engine::Object& header = game.engine.CreateObject("Header", content);
        header.SetSize(900, row.header);
        // Index 0 is the template, so index 1 puts the header between it and the first card.
        header.SetSiblingIndex(1);
    }
    // The x of 3 has to survive the scroll, and no row computes a y of -7, so an unmoved list is
    // easy to tell.
    content->SetAnchoredPosition({3, -7});
    // Set by hand because the walk over a book of open chapters would end on the last one in every
    // row.
    scroll->tempNameScrollTo = row.target;
    scroll->ScrollToPosition();
    EXPECT_EQ(content->AnchoredPosition().y, row.y);
    EXPECT_EQ(content->AnchoredPosition().x, 3);
}

INSTANTIATE_TEST_SUITE_P(Heights, ScrollPositionTest, ::testing::ValuesIn(kPositions),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
