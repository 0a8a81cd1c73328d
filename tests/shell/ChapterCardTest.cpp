// A chapter card in its looks, its countdown on the fake clock and its taps.
#include "shell/ScrolItemChapter.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "platform/Text.h"
#include "progress/GlobalVariables.h"
#include "shell/ScrollManager.h"
#include "support/GameScene.h"

namespace {

using TemplateStory::GeneralGlobalVariables;
using TemplateStory::GlobalVariables;
using TemplateStory::ScrolItemChapter;
using TemplateStory::ScrollManager;
using Status = TemplateStory::GlobalEnum::ChapterStatus;

// The smallest controller the pop-up can use: the IsOpen parameter and a Closed state. There is no
// open state, so the tests judge the pop-up by whether its object is active.
constexpr const char* kPopUp = R"(<controller>
  <parameter name="IsOpen" type="bool"/>
  <layer name="Base" default="Closed"><state name="Closed"/></layer>
</controller>)";

// The bridge, a pop-up and one card "Canvas/Card", as the layouts give them.
constexpr const char* kLayout = R"(<Layout>
  <Object name="VantrelCMS">
    <Component type="TemplateStory.VantrelCMS"/>
    <Component type="TemplateStory.NotificationLogic"/>
  </Object>
  <Object name="Canvas">
    <Component type="TemplateStory.MenuManager"/>
    <Component type="TemplateStory.LanguageManager"/>
    <Object name="PopUp" active="false">
      <Component type="Animator" controller="TemplateStory/Animations/Panel"/>
      <Component type="TemplateStory.PopUpManager" textMessageUpdate="Canvas/PopUp/PanelUpdate/TextMessage"
        panelUpdate="Canvas/PopUp/PanelUpdate" btnChapters="Canvas/PopUp/BtnChapters"/>
      <Object name="PanelUpdate"><Object name="TextMessage"><Component type="Text"/></Object></Object>
      <Object name="BtnChapters"><Component type="Button"/></Object>
    </Object>
    <Object name="Card">
      <Component type="Button"><Listener event="onClick" target="Canvas" method="SetActive" bool="true"/></Component>
      <Component type="TemplateStory.ScrolItemChapter"/>
      <Object name="Chapter_Img"><Component type="Image"/>
        <Object name="ImgLock"/><Object name="ImgAd"/>
      </Object>
      <Object name="Lock"/>
      <Object name="Chapter"><Component type="Image"/>
        <Object name="Text"><Component type="Text" font="TemplateStory/Fonts/Title"/></Object>
        <Object name="TextLock"><Component type="Text"/></Object>
        <Object name="ButtonWatchVideo"/>
      </Object>
      <Object name="Slider"><Component type="Slider"/><Object name="TextTime"><Component type="Text"/></Object></Object>
    </Object>
  </Object>
</Layout>)";

// Holds one card in a loaded scene. A test calls Open, then Show to set a chapter's status and
// draw it, then moves time with Seconds or presses the button, and reads the card's parts, the
// store, the host calls and the log.
class ChapterCardTest : public ::testing::Test {
protected:
    // Loads the card in `scene` over a book of chapters "1", "2", "3" and "Lanterns".
    void Open(const std::string& scene = "MainMenu") {
        // The controller and the layout have to be in the content folder before Load reads them.
        game.Write("TemplateStory/Animations/Panel.controller.xml", kPopUp);
        game.WriteLayout(scene, kLayout);
        auto& book = GlobalVariables::storyBook;
        // The book is static, so each Open replaces it; statuses changed by an earlier test or
        // loop pass do not carry over.
        book = std::make_unique<TemplateStory::StoryBook>();
        for (const char* name : {"1", "2", "3", "Lanterns"}) {
            auto& chapter = book->listChapter.emplace_back();
            chapter.name = name;
            chapter.dicNameLanguages.Insert("_usa", std::string("Title ") + name);
            chapter.dicNameLanguages.Insert("_ar", "الساعة المتوقفة");
        }
        // Only the fourth chapter has a store link; the promotion tests use it through index 3.
        book->listChapter[3].linkgp = "https://store.example/lanterns";
        // Also static: the Arabic and the missing title tests change it after Open, and this line
        // puts it back for the next one.
        GeneralGlobalVariables::strMyLanguage = "_usa";
        // Keys are "chapter_" plus the chapter's name, not its index, so renaming a chapter also
        // loses its thumbnail.
        ScrollManager::dicSpriteChapterThumb = {{"chapter_1", "Thumbs/chapter_1"},
                                                {"chapter_2", "Thumbs/chapter_2"},
                                                {"chapter_3", "Thumbs/chapter_3"},
                                                {"chapter_Lanterns", "Thumbs/chapter_Lanterns"}};
        game.Load(scene);
        // Start times are stored to the second: begin on a whole one.
        game.clock.Set(platform::TimePoint{} + std::chrono::seconds(100));
        // Belongs to the scene just loaded; a test that calls Open again gets a new pointer here.
        card = game.engine.Find("Canvas/Card")->GetComponent<ScrolItemChapter>();
    }
    // Takes the zero-based index, so Show(2, ...) is chapter "3". The status is set first because
    // SetData draws the card from it.
    void Show(int index, Status status) {
        GlobalVariables::storyBook->listChapter[static_cast<std::size_t>(index)].state = status;
        card->SetData(index);
    }
    engine::Object& Part(const char* path) const { return *card->Owner().FindChild(path); }
    // Part<T>(path) picks this overload. The plain Part(path) inside it takes the other one, since
    // T cannot be deduced from a path, so the two do not recurse.
    template <typename T>
    T& Part(const char* path) const {
        return *Part(path).GetComponent<T>();
    }
    std::string Time() const { return Part<engine::Text>("Slider/TextTime").GetText(); }
    // Matches by prefix, so a call counts whatever its arguments are.
    int Count(std::string_view call) const {
        int count = 0;
        for (const std::string& made : game.HostCalls()) {
            count += made.starts_with(call) ? 1 : 0;
        }
        return count;
    }
    // Steps 60 frames per second; the added 0.5 rounds to the nearest frame. 1.05 s gives 63
    // frames, three more than a full second, which carries a test just past a refresh.
    void Seconds(double seconds) { game.Step(static_cast<int>(seconds * 60 + 0.5)); }

    // The thumbnail map is static and would otherwise stay filled for the tests that follow.
    ~ChapterCardTest() override { ScrollManager::dicSpriteChapterThumb.clear(); }

    testsupport::GameScene game;
    ScrolItemChapter* card = nullptr;
};

// One status in one scene with the look it must give. The names in `shown` are joined by single
// spaces and have to keep the order in which the test visits the parts.
struct LookCase {
    const char* label;
    Status status;
    const char* scene;
    const char* shown;  // of ImgLock, Lock, Slider, ButtonWatchVideo, Text, TextLock, ImgAd
    platform::Color thumb, plate, title;
    bool takesTaps;

    // The case's own label in test output, not a dump of its bytes.
    friend void PrintTo(const LookCase& c, std::ostream* out) { *out << c.label; }
};

constexpr platform::Color Rgb(int r, int g, int b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1};
}
constexpr platform::Color kWhite{1, 1, 1, 1};
constexpr platform::Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr platform::Color kPink = Rgb(255, 131, 171);

// The scene changes the look for End alone: a pink plate with a green title in the main menu, both
// white in the end menu. End is also the only status whose button takes no taps; a locked card
// takes them even in the end menu.
const LookCase kLooks[] = {
    {"UnlockMainMenu", Status::Unlock, "MainMenu", "Text", kWhite, kPink, kWhite, true},
    {"UnlockEndMenu", Status::Unlock, "EndMenu", "Text", kWhite, kPink, kWhite, true},
    {"FreeToUnlockMainMenu", Status::FreeToUnlock, "MainMenu", "ImgLock Slider ButtonWatchVideo TextLock",
     kGrey, kPink, Rgb(159, 25, 80), true},
    {"FreeToUnlockEndMenu", Status::FreeToUnlock, "EndMenu", "ImgLock Slider ButtonWatchVideo TextLock",
     kGrey, kPink, Rgb(159, 25, 80), true},
    {"LockMainMenu", Status::Lock, "MainMenu", "Lock Text", kGrey, Rgb(127, 64, 85), Rgb(101, 9, 4), true},
    {"LockEndMenu", Status::Lock, "EndMenu", "Lock Text", kGrey, Rgb(127, 64, 85), Rgb(101, 9, 4), true},
    {"EndMainMenu", Status::End, "MainMenu", "Text", kWhite, kPink, Rgb(211, 255, 154), false},
    {"EndEndMenu", Status::End, "EndMenu", "Text", kWhite, kWhite, kWhite, false},
    {"PromotionMainMenu", Status::Promotion, "MainMenu", "Text ImgAd", kWhite, kPink, Rgb(101, 9, 47), true},
    {"PromotionEndMenu", Status::Promotion, "EndMenu", "Text ImgAd", kWhite, kPink, Rgb(101, 9, 47), true},
};

// WithParamInterface adds the parameter to an existing fixture. TestWithParam would bring in a
// second ::testing::Test base beside the one from ChapterCardTest.
class ChapterLookTest : public ChapterCardTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(ChapterLookTest, FollowsTheStatus) {
    const LookCase& row = GetParam();
    Open(row.scene);
    Show(1, row.status);
    std::string shown;
    // This order is the order of the names in LookCase::shown.
    for (const char* path : {"Chapter_Img/ImgLock", "Lock", "Slider", "Chapter/ButtonWatchVideo",
                             "Chapter/Text", "Chapter/TextLock", "Chapter_Img/ImgAd"}) {
        if (Part(path).ActiveSelf()) {
            std::string_view name(path);
            // Keeps the part after the last slash: "Chapter_Img/ImgLock" gives "ImgLock". For
            // "Lock" there is no slash, and npos + 1 wraps to 0, so the whole name stays.
            shown += (shown.empty() ? "" : " ") + std::string(name.substr(name.find_last_of('/') + 1));
        }
    }
    EXPECT_EQ(shown, row.shown);
    EXPECT_EQ(Part<engine::Image>("Chapter_Img").Color(), row.thumb);
    EXPECT_EQ(Part<engine::Image>("Chapter").Color(), row.plate);
    EXPECT_EQ(Part<engine::Text>("Chapter/Text").Color(), row.title);
    EXPECT_EQ(card->button->IsInteractable(), row.takesTaps);
    EXPECT_EQ(Part<engine::Image>("Chapter_Img").Sprite(), "Thumbs/chapter_2");
    // The waiting title is filled in for every status, even while TextLock is hidden.
    EXPECT_EQ(Part<engine::Text>("Chapter/TextLock").GetText(), "Title 2");
}

INSTANTIATE_TEST_SUITE_P(Statuses, ChapterLookTest, ::testing::ValuesIn(kLooks),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(ChapterCardTest, FirstQuerySchedulesOnceAndShowsTheWholeWait) {
    Open();
    Show(2, Status::FreeToUnlock);  // chapter "3": 60 s
    card->OnStatusChange();         // a redraw from outside
    EXPECT_EQ(Time(), "01:00 min");
    // The slider shows the share of the wait that has passed, with a floor of 0.05, so a fresh
    // wait is not drawn as empty.
    EXPECT_FLOAT_EQ(Part<engine::Slider>("Slider").Value(), 0.05f);  // none of the wait has passed
    // Two draws, one call: the redraw finds the wait already scheduled. The second argument is the
    // wait in seconds.
    EXPECT_EQ(game.HostCalls(),
              (std::vector<std::string>{"sendNotification(Chapter unlocked., 60, 1112333)"}));
    // 60 s is below an hour, so the card asks every second from the start.
    EXPECT_EQ(card->refreshrate, 1);
}

TEST_F(ChapterCardTest, RefreshesEveryMinuteUntilTheLastHourThenEverySecond) {
    Open();
    // A stored duration replaces the chapter's own wait. 3660 s is one hour and one minute, just
    // enough to watch the change from minutes to seconds.
    game.store->SetInt("Notify_Duration_Chapter_3", 3660);
    Show(2, Status::FreeToUnlock);
    EXPECT_EQ(Time(), "1:01 h");
    EXPECT_EQ(card->refreshrate, 60);
    Seconds(59);
    EXPECT_EQ(Time(), "1:01 h");  // not asked again yet
    // Now at 60.05 s; the extra three frames keep every later check just behind a refresh and not
    // right on it.
    Seconds(1.05);
    EXPECT_EQ(Time(), "1:00 h");  // exactly 3600 left keeps the minute
    EXPECT_EQ(card->refreshrate, 60);
    EXPECT_FLOAT_EQ(Part<engine::Slider>("Slider").Value(), 0.05f);  // 60 of 3660 s is below the floor
    // At 120.05 s there are 3540 s left, the first query that finds less than an hour.
    Seconds(60);
    EXPECT_EQ(Time(), "59:00 min");  // below an hour: every second from now on
    EXPECT_EQ(card->refreshrate, 1);
    Seconds(1);
    EXPECT_EQ(Time(), "58:59 min");
    // The wait was scheduled by the first draw; the refreshes only ask for the time left.
    EXPECT_EQ(Count("sendNotification"), 1);
}

TEST_F(ChapterCardTest, TheLastHourBeginsBelow3600Seconds) {
    // Both sides of the limit: 3600 s still refreshes by the minute, 3599 s by the second.
    for (int duration : {3600, 3599}) {
        Open();
        game.store->SetInt("Notify_Duration_Chapter_3", duration);
        Show(2, Status::FreeToUnlock);
        EXPECT_EQ(card->refreshrate, duration == 3600 ? 60 : 1) << duration;
        // Clears what the first pass stored, so the second one begins a new wait with its own
        // duration.
        game.store->DeleteAll();
    }
}

TEST_F(ChapterCardTest, UnlocksWhenTheTimeIsUpAndOneChainRunsAfterRedraws) {
    Open();
    Show(1, Status::FreeToUnlock);  // chapter "2": 10 s
    // With the draw in Show this makes four draws. If each one left its own refresh running, the
    // queries would multiply.
    for (int redraw = 0; redraw < 3; ++redraw) {
        card->OnStatusChange();
    }
    // Drops the queries made by the draws, so that only those of the refresh are counted.
    game.log.Clear();
    Seconds(5.05);
    EXPECT_EQ(Time(), "05 s");
    // One chain: one query per second, whatever the redraws.
    auto queries = [&] {
        int count = 0;
        for (const std::string& line : game.log.Texts(platform::LogChannel::Info)) {
            count += line == "GetChapterTime" ? 1 : 0;
        }
        return count;
    };
    // Five seconds, five queries; four chains side by side would have made twenty.
    EXPECT_EQ(queries(), 5);
    Seconds(5.05);
    // At 10.1 s the 10 s wait is over. The refresh itself changes the status, redraws the card and
    // stores the result.
    EXPECT_EQ(GlobalVariables::storyBook->listChapter[1].state, Status::Unlock);
    EXPECT_FALSE(Part("Slider").ActiveSelf());
    EXPECT_TRUE(Part("Chapter/Text").ActiveSelf());
    // The key holds the index, not the name. The default -1 tells a stored 0 from no entry.
    EXPECT_EQ(game.store->GetInt("ChapterStatus_1", -1), 0);
    // The refresh ends with the unlock; left running, it would go on asking about an open chapter.
    EXPECT_FALSE(card->IsSequenceRunning("RefreshUnlockTime"));
}

TEST_F(ChapterCardTest, AWaitingFirstChapterOpensWithoutComingBack) {
    Open();
    // Shortens the wait of the first chapter, index 0, to one second, so 66 frames are enough to
    // see it open.
    game.store->SetInt("Notify_Duration_Chapter_1", 1);
    Show(0, Status::FreeToUnlock);
    Seconds(1.1);
    EXPECT_EQ(GlobalVariables::storyBook->listChapter[0].state, Status::Unlock);
    EXPECT_FALSE(card->IsSequenceRunning("RefreshUnlockTime"));
    // The streamed text is evaluated only when the check fails, so index 0 is read only if there
    // is an error.
    EXPECT_TRUE(game.log.Texts(platform::LogChannel::Error).empty())
        << game.log.Texts(platform::LogChannel::Error)[0];
}

TEST_F(ChapterCardTest, ArabicTitleIsTheSameAfterTwoRedraws) {
    Open();
    GeneralGlobalVariables::strMyLanguage = "_ar";
    Show(0, Status::Unlock);
    // Shaped once from the raw title. The redraws have to start from the book's title each time as
    // well, not from the text the label already shows.
    const std::string shaped = platform::text::Shape("الساعة المتوقفة", false, false);
    card->OnStatusChange();
    card->OnStatusChange();
    EXPECT_EQ(Part<engine::Text>("Chapter/Text").GetText(), shaped);
    EXPECT_EQ(Part<engine::Text>("Chapter/TextLock").GetText(), shaped);
}

TEST_F(ChapterCardTest, MissingTitleThumbnailAndTimersAreErrorsAndTheRestIsDrawn) {
    Open();
    GeneralGlobalVariables::strMyLanguage = "_fr";
    ScrollManager::dicSpriteChapterThumb.clear();
    // Takes NotificationLogic away along with its object, while the next line removes only the
    // LanguageManager component and leaves the canvas with the card in place.
    game.engine.Destroy(*game.engine.Find("VantrelCMS"));
    game.engine.Destroy(*game.engine.Find("Canvas")->GetComponent("TemplateStory.LanguageManager"));
    // Lets the engine finish both removals before the card looks for these components.
    game.Step();
    Show(1, Status::FreeToUnlock);
    // The slider appears although its timer is missing: each missing piece is reported and the
    // drawing goes on.
    EXPECT_TRUE(Part("Slider").ActiveSelf());
    EXPECT_EQ(Part<engine::Image>("Chapter_Img").Color(), kGrey);
    // The list is compared in order, so it also fixes the order of the steps: thumbnail, title,
    // font, timers.
    EXPECT_EQ(game.log.Texts(platform::LogChannel::Error),
              (std::vector<std::string>{
                  "ScrolItemChapter: no thumbnail \"chapter_2\" for chapter \"2\"",
                  "ScrolItemChapter: chapter \"2\" has no title for _fr",
                  "ScrolItemChapter: no LanguageManager for the font of chapter \"2\"",
                  "ScrolItemChapter: no NotificationLogic on \"VantrelCMS\" for chapter \"2\"",
              }));
}

struct GateCase {
    const char* label;
    const char* file;  // TestTools.xml, or null for none
    const char* player;
    bool opens;

    // The case's own label in test output, not a dump of its bytes.
    friend void PrintTo(const GateCase& c, std::ostream* out) { *out << c.label; }
};

// A name in the file replaces the default one, which then no longer opens the card. A file without
// the attribute leaves the default in force.
const GateCase kGates[] = {
    {"DefaultGate", nullptr, "QorvanilGate", true},
    {"OrdinaryName", nullptr, "Mira", false},
    {"GateFromTheFile", R"(<testTools chapterGateName="Open Sesame"/>)", "Open Sesame", true},
    {"OldGateRenamed", R"(<testTools chapterGateName="Open Sesame"/>)", "QorvanilGate", false},
    {"GateAbsentKeepsDefault", R"(<testTools panelName="Other"/>)", "QorvanilGate", true},
    {"EmptyGateIsOff", R"(<testTools chapterGateName=""/>)", "", false},
};

class ChapterGateTest : public ChapterCardTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(ChapterGateTest, LockedCardOpensOnlyForTheGateName) {
    const GateCase& row = GetParam();
    // Written before Open, so the file is already there when the scene loads; null leaves the
    // folder without one.
    if (row.file != nullptr) {
        game.Write("TemplateStory/XML/TestTools.xml", row.file);
    }
    Open();
    GlobalVariables::strMyName = row.player;
    Show(2, Status::Lock);
    card->button->Press();
    EXPECT_EQ(GlobalVariables::storyBook->listChapter[2].state, row.opens ? Status::Unlock : Status::Lock);
    // The lock disappears only if the tap also redrew the card, not just changed the book.
    EXPECT_EQ(Part("Lock").ActiveSelf(), !row.opens);
    // The pop-up asks for the earlier chapters instead.
    EXPECT_EQ(game.engine.Find("Canvas/PopUp")->ActiveSelf(), !row.opens);
    EXPECT_TRUE(game.log.Contains("Klikno na ItemChapter 3"));
}

INSTANTIATE_TEST_SUITE_P(Names, ChapterGateTest, ::testing::ValuesIn(kGates),
                         [](const auto& info) { return std::string(info.param.label); });

// The button still takes the tap here, as the look table shows, but neither the gate nor the
// pop-up follows from it.
TEST_F(ChapterCardTest, LockedCardInTheEndMenuDoesNothing) {
    Open("EndMenu");
    GlobalVariables::strMyName = "Mira";
    Show(2, Status::Lock);
    card->button->Press();
    EXPECT_FALSE(game.engine.Find("Canvas/PopUp")->ActiveSelf());
    EXPECT_EQ(GlobalVariables::storyBook->listChapter[2].state, Status::Lock);
}

TEST_F(ChapterCardTest, WaitingCardAsksForTheRewardOfItsChapter) {
    Open();
    Show(1, Status::FreeToUnlock);
    card->button->Press();
    // The reward is stored under the index, 1, while the analytics event below carries the
    // chapter's name, "2".
    EXPECT_EQ(game.store->GetInt("ChapterReward", -1), 1);
    // Only the last call is looked at, because showing a waiting card has already scheduled its
    // notification.
    EXPECT_EQ(game.HostCalls().back(), "flurryAnalytics(GetReward2)");
    EXPECT_TRUE(game.log.Contains("Kliknut je StartCMSAction za Reward"));
    EXPECT_TRUE(game.log.Contains("Button pressed!"));
}

TEST_F(ChapterCardTest, CardsThatAreNotNumbersOrTheEndTakeNoChapterAction) {
    Open();
    Show(3, Status::Unlock);  // "Lanterns" cannot be opened as a chapter
    card->button->Press();
    Show(3, Status::FreeToUnlock);
    card->button->Press();
    // An ended card's button takes no taps, so this press adds no third error to the list below.
    Show(1, Status::End);
    card->button->Press();
    // Still the default: neither the unreadable name nor the ended chapter got as far as asking
    // for a reward.
    EXPECT_EQ(game.store->GetInt("ChapterReward", -1), -1);
    EXPECT_EQ(game.log.Texts(platform::LogChannel::Error),
              (std::vector<std::string>{
                  "ScrolItemChapter: the chapter name \"Lanterns\" is not a number",
                  "ScrolItemChapter: the chapter name \"Lanterns\" is not a number",
              }));
}

// The chapter's name picks the analytics event; it serves as the test's label too, so it has to be
// unique and made of letters and digits.
struct PromotionCase {
    const char* name;
    const char* event;

    // The case's own label in test output, not a dump of its bytes.
    friend void PrintTo(const PromotionCase& c, std::ostream* out) { *out << c.name; }
};

const PromotionCase kPromotions[] = {
    {"brightyardStory", "Promotion_Brightyard"},
    {"talkwisp", "Promotion_Talkwisp"},
    {"goldcrest", "Promotion_Goldcrest"},
    {"Lanterns", "Promotion_Duskmere"},
};

class ChapterPromotionTest : public ChapterCardTest, public ::testing::WithParamInterface<PromotionCase> {};

TEST_P(ChapterPromotionTest, SendsItsEventAndOpensTheStorePage) {
    Open();
    // Renamed after Open, so the thumbnail map has no entry for most of these names; the test
    // looks only at the host calls and the opened link.
    GlobalVariables::storyBook->listChapter[3].name = GetParam().name;
    Show(3, Status::Promotion);
    card->button->Press();
    // The whole list is compared, so a promotion must send this one event and schedule no
    // notification.
    EXPECT_EQ(game.HostCalls(),
              (std::vector<std::string>{std::string("flurryAnalytics(") + GetParam().event + ")"}));
    EXPECT_EQ(game.urls.opened, (std::vector<std::string>{"https://store.example/lanterns"}));
}

INSTANTIATE_TEST_SUITE_P(Names, ChapterPromotionTest, ::testing::ValuesIn(kPromotions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChapterCardTest, AnEmptyOrRefusedStoreLinkIsAnError) {
    Open();
    // The second link has a scheme that does not lead to a web page; it is refused by the same
    // path and with the same message.
    for (const char* link : {"", "file:///etc/passwd"}) {
        GlobalVariables::storyBook->listChapter[3].linkgp = link;
        Show(3, Status::Promotion);
        card->button->Press();
    }
    // Checked after both passes: neither link reached the opener, and each left its own error.
    EXPECT_TRUE(game.urls.opened.empty());
    EXPECT_TRUE(game.log.Contains("ScrolItemChapter: cannot open the link \"\" of chapter \"Lanterns\""));
    EXPECT_TRUE(game.log.Contains("ScrolItemChapter: cannot open the link \"file:///etc/passwd\""));
}

}  // namespace
