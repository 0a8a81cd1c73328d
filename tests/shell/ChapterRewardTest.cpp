// The bundled main menu's chapter list after a finished rewarded video, and the end menu's card.
#include <gtest/gtest.h>

#include <filesystem>

#include "bridge/VantrelCMS.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progress/GlobalVariables.h"
#include "support/GameScene.h"

namespace {

using TemplateStory::GlobalVariables;
using Status = TemplateStory::GlobalEnum::ChapterStatus;

// Ends in a slash so that a card's name can be appended directly, as in "Card_2/Slider".
constexpr const char* kList = "Canvas/Chapters/Holder_Chapters/ChapterScroll/Scroll/";

class ChapterRewardTest : public ::testing::Test {
protected:
    // Brings the bundled menu to its chapter list the way a player would: content is copied into
    // the game's own directory and the preference stored before the scene loads, then Play is
    // pressed and a few frames pass for the list to appear. The bridge is fetched last, since it
    // is looked up as an instance after the scene has been loaded.
    void SetUp() override {
        std::filesystem::copy(testsupport::SourceDir() / "content", game.content.Path(),
                              std::filesystem::copy_options::recursive);
        game.store->SetInt("isAppStarted", 1);
        game.Load("MainMenu");
        game.Step(2);
        Find("Canvas/MainMenu/PlayBtn").GetComponent<engine::Button>()->Press();
        game.Step(4);
        bridge = TemplateStory::VantrelCMS::Instance();
        ASSERT_NE(bridge, nullptr);
    }
    engine::Object& Find(const std::string& path) {
        engine::Object* object = game.engine.Find(path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }
    // Returns the host calls made after an earlier point. Callers take the size of the call list
    // first and pass it as start, so calls made while the menu was loading stay out of the
    // comparison; start may equal the current size, which gives an empty list.
    std::vector<std::string> CallsFrom(std::size_t start) const {
        std::vector<std::string> calls = game.HostCalls();
        return {calls.begin() + static_cast<std::ptrdiff_t>(start), calls.end()};
    }

    testsupport::GameScene game;
    // Null until SetUp has loaded the menu; the fixture doesn't own it.
    TemplateStory::VantrelCMS* bridge = nullptr;
};

TEST_F(ChapterRewardTest, RewardOpensTheStoredChapterRedrawsTheListAndWithdrawsItsNotification) {
    // The slider has to be visible first, or its absence after the reward would prove nothing.
    EXPECT_TRUE(Find(std::string(kList) + "Card_2/Slider").ActiveSelf());
    // The stored index counts from zero while names on screen and in analytics count from one:
    // index 1 is listChapter[1], Card_2 and RecivedReward2.
    game.store->SetInt("ChapterReward", 1);
    const std::size_t before = game.HostCalls().size();
    bridge->RewardFinished("100");
    // The redraw is checked after a few frames, not straight after the call.
    game.Step(4);
    EXPECT_EQ(CallsFrom(before),
              (std::vector<std::string>{"flurryAnalytics(RecivedReward2)", "cancelNotification(1112332)"}));
    EXPECT_EQ(GlobalVariables::storyBook->listChapter[1].state, Status::Unlock);
    EXPECT_FALSE(Find(std::string(kList) + "Card_2/Slider").ActiveSelf());
    EXPECT_EQ(bridge->statusText, "Reward finnished Nagrade : 100");
    EXPECT_EQ(game.log.Texts(platform::LogChannel::Error), std::vector<std::string>{});
}

TEST_F(ChapterRewardTest, PlayableCardOpensItsChapter) {
    // Moves the cursor off the first chapter, so that finding it at 0 below can be put down to the
    // press on Card_1.
    GlobalVariables::storyBook->SetCurrentChapter(1);
    Find(std::string(kList) + "Card_1").GetComponent<engine::Button>()->Press();
    EXPECT_EQ(GlobalVariables::storyBook->PeekCurrentNumOfChapter(), 0);
    // Gives the cover animation enough frames to finish, since the scene change is requested after
    // it.
    game.Step(120);
    // The cover closed and asked for the chapter's first scene (which this test's build list lacks).
    EXPECT_TRUE(game.log.Contains("GoToNextSceneAfterAnima: \"scene_1\""));
}

struct RewardCase {
    const char* label;
    const char* amount;
    int stored;  // "ChapterReward", -1 for none
    std::vector<std::string> calls;
    const char* error;  // "" for none

    // The case's own label in test output, not a dump of its bytes.
    friend void PrintTo(const RewardCase& c, std::ostream* out) { *out << c.label; }
};

// An empty amount makes no host call even with a valid index stored. With no index stored, index 0
// is used, hence RecivedReward1. The stale index 9 still reports RecivedReward10 and cancels a
// notification before the error says that no such chapter exists.
const RewardCase kRewards[] = {
    {"EmptyAmount", "", 1, {}, ""},
    {"NothingStoredMeansTheFirst",
     "100",
     -1,
     {"flurryAnalytics(RecivedReward1)", "cancelNotification(1112334)"},
     ""},
    {"StaleIndex",
     "100",
     9,
     {"flurryAnalytics(RecivedReward10)", "cancelNotification(1112340)"},
     "VantrelCMS.RewardFinished: no chapter at the stored index 9"},
};

class ChapterRewardCaseTest : public ChapterRewardTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(ChapterRewardCaseTest, ChangesOnlyWhatTheStoredIndexNames) {
    const RewardCase& row = GetParam();
    // A row with -1 leaves the key unwritten, which is a different case from storing a number.
    if (row.stored >= 0) {
        game.store->SetInt("ChapterReward", row.stored);
    }
    const std::size_t before = game.HostCalls().size();
    // The error texts are compared as a whole list below, so anything logged while the menu loaded
    // has to go first.
    game.log.Clear();
    bridge->RewardFinished(row.amount);
    EXPECT_EQ(CallsFrom(before), row.calls);
    // None of the rows is a valid reward for index 1, so the second chapter must stay locked in
    // all of them.
    EXPECT_EQ(GlobalVariables::storyBook->listChapter[1].state, Status::FreeToUnlock);
    // The first character tells whether an error is expected: an empty string stands for an empty
    // list, not for a list holding one empty text.
    EXPECT_EQ(game.log.Texts(platform::LogChannel::Error),
              row.error[0] ? std::vector<std::string>{row.error} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Rewards, ChapterRewardCaseTest, ::testing::ValuesIn(kRewards),
                         [](const auto& info) { return std::string(info.param.label); });

struct EndCardCase {
    const char* label;
    int chapter;  // the cursor's chapter when the end menu opens
    const char* title;
    bool slider;
    platform::Color plate;
    bool takesTaps;

    // The case's own label in test output, not a dump of its bytes.
    friend void PrintTo(const EndCardCase& c, std::ostream* out) { *out << c.label; }
};

// With the cursor at 1, the card offers the following chapter with a slider and a tinted plate
// (131/255 is about 0.51, 171/255 about 0.67). At 4 it becomes the closing card: white plate, no
// slider and no taps.
const EndCardCase kEndCards[] = {
    {"WaitingNext", 1, "A Name for the Fair", true, {1, 131 / 255.0f, 171 / 255.0f, 1}, true},
    {"TheEnd", 4, "To be continued...", false, {1, 1, 1, 1}, false},
};

class EndMenuCardTest : public ChapterRewardTest, public ::testing::WithParamInterface<EndCardCase> {};

TEST_P(EndMenuCardTest, ShowsTheNextChapter) {
    const EndCardCase& row = GetParam();
    // Set before the end menu loads, because the card is filled from the cursor's chapter when the
    // menu opens. The story book already exists, as the base SetUp has loaded the main menu.
    GlobalVariables::storyBook->SetCurrentChapter(row.chapter);
    game.Load("EndMenu");
    game.Step(2);
    engine::Object& card = Find("Canvas/MainMenu/ButtonEmptyEnd");
    EXPECT_EQ(card.FindChild("Chapter/Text")->GetComponent<engine::Text>()->GetText(), row.title);
    // The picture's number is one above the cursor: chapter 1 shows chapter_2, and the closing
    // card at 4 shows chapter_5.
    EXPECT_EQ(card.FindChild("Chapter_Img")->GetComponent<engine::Image>()->Sprite(),
              "TemplateStory/Texture/Chapters/chapter_" + std::to_string(row.chapter + 1));
    EXPECT_EQ(card.FindChild("Slider")->ActiveSelf(), row.slider);
    EXPECT_EQ(card.FindChild("Chapter")->GetComponent<engine::Image>()->Color(), row.plate);
    EXPECT_EQ(card.GetComponent<engine::Button>()->IsInteractable(), row.takesTaps);
    // (The closing card has no scenes, which the scene controller reports.)
    EXPECT_FALSE(game.log.Contains("ScrolItemChapter"));
}

INSTANTIATE_TEST_SUITE_P(Chapters, EndMenuCardTest, ::testing::ValuesIn(kEndCards),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
