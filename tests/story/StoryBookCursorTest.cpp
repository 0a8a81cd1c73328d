/*
 * Checks the book's cursor, which is made of chapter, scene, story item, line and chosen answer,
 * and then the lock status of chapters. The cursor tests start from one parsed scene that holds
 * each kind of item and move through it with the Next calls or jump with setters, as when a saved
 * position is restored. Next calls start the level below at its beginning, while setters change
 * just their own index. Running off an end gives null and leaves the cursor past it. Saved
 * positions and chapter states go through the key-value store, so several tests look there as
 * well.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "progress/GlobalVariables.h"
#include "story/Parser.h"
#include "support/SceneFixture.h"

namespace {

using namespace TemplateStory;
using platform::LogChannel;
using Status = GlobalEnum::ChapterStatus;
using Type = GlobalEnum::StoryItemType;

// Narrator, dialogue, an item without lines, a choice (its second answer plays the first
// response), a quest choice whose response has no lines.
const char* const kScene = R"(<scene>
  <storyItem type="Narator"><line actor="Narator" emotion="Neutral">N0</line></storyItem>
  <storyItem type="StoryLine">
    <line actor="Me" emotion="Joy">S0</line>
    <line actor="Anna" emotion="Sad">S1</line>
  </storyItem>
  <storyItem type="StoryLine"/>
  <storyItem type="Choices">
    <question actor="Me" emotion="Neutral">Q</question>
    <storyItem index="0"><line actor="Me" emotion="Joy">R0</line><line actor="Me" emotion="Joy">R1</line></storyItem>
    <storyItem index="1"><line actor="Me" emotion="Joy">X0</line></storyItem>
    <answer idResponse="1">First</answer>
    <answer idResponse="0" action="NextScene_2#SoundOn_Bell">Second</answer>
    <answer idResponse="1">Third</answer>
  </storyItem>
  <storyItem type="ChoicesQuest">
    <question actor="Me" emotion="Neutral">QQ</question>
    <storyItem index="0"/>
    <answer idResponse="0">Only</answer>
  </storyItem>
</scene>)";

// Turns a missing line into text, so the end of an item can be compared like any other line and a
// failure prints something readable.
std::string TextOf(const Line* line) {
    return line != nullptr ? line->textLine : "<none>";
}

class StoryBookCursorTest : public testsupport::SceneFixture {
protected:
    // Two chapters are needed to tell the last scene of a chapter from the end of the story. Only
    // the first scene gets items; the others serve as targets for moves.
    void SetUp() override {
        AddChapter({"scene_1", "scene_2"});
        AddChapter({"scene_3"});
        Parse(Book().listChapter[0].listStoryScene[0], kScene);
    }
};

TEST_F(StoryBookCursorTest, WalksLinesItemsAndChoices) {
    StoryBook& book = Book();
    EXPECT_EQ(TextOf(book.GetCurrentLine()), "N0");
    EXPECT_EQ(TextOf(book.GetNextLine()), "<none>");
    EXPECT_EQ(book.GetCurrentType(), Type::Narator);

    book.GetNextStoryItem();
    EXPECT_EQ(TextOf(book.GetCurrentLine()), "S0");
    EXPECT_EQ(TextOf(book.GetNextLine()), "S1");
    EXPECT_EQ(TextOf(book.GetNextLine()), "<none>");

    // An item without lines gives none at once and the walk moves on.
    ASSERT_NE(book.GetNextStoryItem(), nullptr);
    EXPECT_EQ(TextOf(book.GetCurrentLine()), "<none>");
    EXPECT_EQ(book.GetCurrentType(), Type::StoryLine);

    book.GetNextStoryItem();
    // The question acts as the single line of a choice that has no answer yet. The next step
    // therefore gives none, and the walk waits there for SetAnswer.
    EXPECT_EQ(TextOf(book.GetCurrentLine()), "Q");
    EXPECT_EQ(TextOf(book.GetCurrentQuestion()), "Q");
    EXPECT_EQ(TextOf(book.GetNextLine()), "<none>");
    EXPECT_EQ(book.GetCurrentType(), Type::Choices);
    ASSERT_EQ(book.GetListAnswer()->size(), 3u);

    // Answers are chosen by position, and their idResponse then selects the response. Position 1
    // is "Second" with idResponse 0, so R0 and R1 follow. The line index starts again at 0, and
    // from here on the type is Response, not Choices. The answer's actions are returned for the
    // caller to run.
    std::vector<ActionStory> actions = book.SetAnswer(1);
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[0].function, "NextScene");
    EXPECT_EQ(book.GetCurrentNumOfLine(), 0);
    EXPECT_EQ(book.GetCurrentAnswerIndex(), 1);
    EXPECT_EQ(TextOf(book.GetCurrentLine()), "R0");
    EXPECT_EQ(TextOf(book.GetNextLine()), "R1");
    EXPECT_EQ(TextOf(book.GetNextLine()), "<none>");
    EXPECT_EQ(book.GetCurrentType(), Type::Response);

    book.GetNextStoryItem();
    // Moving on clears the chosen answer. Otherwise the next choice would open inside a response
    // instead of at its question.
    EXPECT_EQ(book.GetCurrentAnswerIndex(), -1);
    EXPECT_EQ(TextOf(book.GetCurrentLine()), "QQ");
    book.GetNextLine();
    EXPECT_EQ(book.GetCurrentType(), Type::ChoicesQuest);
    // A response without lines: nothing to show, the walk goes on to the next item.
    book.SetAnswer(0);
    EXPECT_EQ(TextOf(book.GetCurrentLine()), "<none>");
    EXPECT_EQ(book.GetCurrentType(), Type::Response);

    // The end of a scene is an ordinary outcome: null, the type TheEnd and a plain log entry, with
    // nothing on the error channel.
    EXPECT_EQ(book.GetNextStoryItem(), nullptr);
    EXPECT_EQ(book.GetCurrentType(), Type::TheEnd);
    EXPECT_TRUE(log.Contains("currentStoryItem >= tempScene.listStoryItems.Count"));
    EXPECT_TRUE(log.Texts(LogChannel::Error).empty());
}

TEST_F(StoryBookCursorTest, RestoresASavedAnswerInsideAChoice) {
    StoryBook& book = Book();
    book.SetCurrentStoryItem(3);
    book.SetCurrentAnswerIndex(2);
    book.SetCurrentLine(0);
    EXPECT_EQ(book.GetCurrentType(), Type::Response);
    EXPECT_EQ(TextOf(book.GetCurrentLine()), "X0");  // the third answer plays the second response

    // Outside a choice, reading a line drops the answer index again.
    book.SetCurrentStoryItem(1);
    book.SetCurrentAnswerIndex(2);
    book.GetCurrentLine();
    EXPECT_EQ(book.GetCurrentAnswerIndex(), -1);
}

TEST_F(StoryBookCursorTest, ChoiceOperationsOutsideAChoiceLeaveTheCursorAlone) {
    StoryBook& book = Book();
    book.SetCurrentLine(1);
    EXPECT_TRUE(book.SetAnswer(0).empty());
    EXPECT_EQ(book.GetListAnswer(), nullptr);
    EXPECT_EQ(book.GetCurrentQuestion(), nullptr);
    book.SetCurrentStoryItem(3);
    EXPECT_TRUE(book.SetAnswer(3).empty());
    EXPECT_EQ(book.GetCurrentAnswerIndex(), -1);
    EXPECT_EQ(book.GetCurrentNumOfLine(), 1);
}

TEST_F(StoryBookCursorTest, EndsOfScenesChaptersAndTheStory) {
    StoryBook& book = Book();
    book.SetCurrentStoryItem(2);
    book.SetCurrentLine(1);
    ASSERT_NE(book.GetNextScene(), nullptr);
    EXPECT_EQ(book.GetCurrentNumOfScene(), 1);
    EXPECT_EQ(book.GetCurrentNumOfStoryItem(), 0);
    EXPECT_EQ(book.GetCurrentNumOfLine(), 0);

    // Unlike the end of a scene's items, running out of scenes is logged as an error.
    // GetNextChapter then continues from there and puts the scene index back to 0.
    EXPECT_EQ(book.GetNextScene(), nullptr);
    EXPECT_THAT(log.Texts(LogChannel::Error), ::testing::ElementsAre("currentScene >= listStoryScene.Count"));

    ASSERT_NE(book.GetNextChapter(), nullptr);
    EXPECT_EQ(book.GetCurrentNumOfScene(), 0);
    EXPECT_EQ(book.GetCurrentScene()->nameScene, "scene_3");
    log.Clear();
    EXPECT_EQ(book.GetNextChapter(), nullptr);
    EXPECT_EQ(book.GetCurrentNumOfChapter(), 2);  // one past the last chapter is the end, not a fault
    book.ReadCurrentScene();
    // The log was cleared before GetNextChapter, so these three entries come from that call and
    // the ones after it together.
    EXPECT_THAT(log.Texts(LogChannel::Error),
                ::testing::ElementsAre("currentChapter < listChapter.Count",
                                       "currentChapter < listChapter.Count", "THE END OF STORY!!!!"));
}

TEST_F(StoryBookCursorTest, ChapterIndexBeyondTheEndResetsTheStory) {
    for (int saved : {3, -1}) {
        StoryBook& book = Book();
        // With two chapters, 2 is the regular end, so 3 and -1 are the nearest values outside the
        // range. The setter stores them as they are; the reset comes when GetCurrentNumOfChapter
        // reads the index, so that check has to stay first.
        book.SetCurrentChapter(saved);
        book.SetCurrentScene(1);
        book.SetCurrentStoryItem(4);
        book.SetCurrentAnswerIndex(1);
        EXPECT_EQ(book.GetCurrentNumOfChapter(), 0) << saved;
        EXPECT_EQ(book.GetCurrentNumOfScene(), 0);
        EXPECT_EQ(book.GetCurrentNumOfStoryItem(), 0);
        EXPECT_EQ(book.GetCurrentAnswerIndex(), -1);
        // The default of 7 differs from both expected values, so a missing key would fail. The
        // reset has to reach the store, not just the values in memory.
        EXPECT_EQ(Store().GetInt("currentAnswer", 7), -1);
        EXPECT_EQ(Store().GetInt("currentChapter", 7), 0);
    }
}

// Adding 1 to the largest int would overflow, which is undefined for signed values and could wrap
// to a negative index. Each move must instead keep the index where it is and return null.
TEST_F(StoryBookCursorTest, MovesFromTheLargestSavedIndexStayPastTheEnd) {
    constexpr int kLargest = std::numeric_limits<int>::max();
    StoryBook& book = Book();
    book.SetCurrentLine(kLargest);
    EXPECT_EQ(book.GetNextLine(), nullptr);
    EXPECT_EQ(book.GetCurrentNumOfLine(), kLargest);
    book.SetCurrentStoryItem(kLargest);
    EXPECT_EQ(book.GetNextStoryItem(), nullptr);
    EXPECT_EQ(book.GetCurrentNumOfStoryItem(), kLargest);
    book.SetCurrentScene(kLargest);
    EXPECT_EQ(book.GetNextScene(), nullptr);
    EXPECT_EQ(book.GetCurrentNumOfScene(), kLargest);
    book.SetCurrentChapter(kLargest);
    EXPECT_EQ(book.GetNextChapter(), nullptr);
    // Peek reads the index without the range check; GetCurrentNumOfChapter would reset the story
    // at this point.
    EXPECT_EQ(book.PeekCurrentNumOfChapter(), kLargest);
}

TEST_F(StoryBookCursorTest, StartSceneReplacesSceneZero) {
    Book().listChapter[0].name = "11";
    Store().SetString("NextScene_scene_71", "72b");
    // Asking for the current scene can itself move the cursor: with a stored start scene, index 0
    // is replaced by 1. The number is therefore checked after this call.
    ASSERT_NE(Book().GetCurrentScene(), nullptr);
    EXPECT_EQ(Book().GetCurrentScene()->nameScene, "scene_2");
    EXPECT_EQ(Book().GetCurrentNumOfScene(), 1);
}

TEST_F(StoryBookCursorTest, ClearedScenesAreParsedAgain) {
    StoryScene& scene = Book().listChapter[0].listStoryScene[0];
    // The text differs from the "N0" parsed in SetUp, so the last check can tell a fresh read from
    // leftover items.
    WriteScene(
        scene,
        R"(<s><storyItem type="StoryLine"><line actor="Me" emotion="Joy">From file</line></storyItem></s>)");
    Book().ClearAllStoryItems();
    EXPECT_TRUE(scene.listStoryItems.empty());
    Book().ReadCurrentScene();
    EXPECT_EQ(TextOf(Book().GetCurrentLine()), "From file");
}

class ChapterStatusTest : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        for (int i = 0; i < 3; ++i) {
            // All chapters start locked, the first included, so each change of state seen in a
            // test comes from the call it makes.
            AddChapter({"scene_" + std::to_string(i)}).state = Status::Lock;
        }
    }
    Status StateOf(int index) { return Book().listChapter[index].state; }
};

TEST_F(ChapterStatusTest, UnlockByChapterSkipsTheFirstAndStrangers) {
    // The first chapter is left alone by this call, though SetChaoterUnlockAtIndex(0) does open
    // it, as the next test shows. A chapter from outside the book is ignored too, even when its
    // name equals that of a listed one. Neither call writes to the store.
    Book().SetChaoterUnlock(Book().listChapter[0]);
    StoryChapter stranger;
    stranger.name = Book().listChapter[2].name;
    Book().SetChaoterUnlock(stranger);
    EXPECT_EQ(StateOf(0), Status::Lock);
    EXPECT_EQ(StateOf(2), Status::Lock);
    EXPECT_FALSE(Store().HasKey("ChapterStatus_0"));

    Book().SetChaoterUnlock(Book().listChapter[2]);
    EXPECT_EQ(StateOf(2), Status::Unlock);
    // Unlock is stored as 0, so the default of -1 is needed to tell it from a missing key.
    EXPECT_EQ(Store().GetInt("ChapterStatus_2", -1), 0);
}

TEST_F(ChapterStatusTest, SetStatusPersistsOnlyExistingChapters) {
    Book().SetChapterStatus(1, Status::End);
    EXPECT_EQ(StateOf(1), Status::End);
    EXPECT_EQ(Store().GetInt("ChapterStatus_1", -1), 3);
    Book().SetChaoterUnlockAtIndex(0);
    EXPECT_EQ(StateOf(0), Status::Unlock);
    // One past the end and one before the start of three chapters. The index has to be checked
    // before the key is built, or a status would be saved for a chapter that does not exist.
    for (int index : {3, -1}) {
        Book().SetChapterStatus(index, Status::Unlock);
        Book().SetChapterFreeToUnlock(index);
        EXPECT_FALSE(Store().HasKey("ChapterStatus_" + std::to_string(index)));
    }
}

TEST_F(ChapterStatusTest, FreeToUnlockOpensOnlyALockedChapter) {
    for (Status state :
         {Status::Unlock, Status::FreeToUnlock, Status::Lock, Status::End, Status::Promotion}) {
        Book().listChapter[1].state = state;
        // The loop reuses chapter 1, so a key written for one state would make the HasKey check
        // wrong for the next.
        Store().DeleteAll();
        Book().SetChapterFreeToUnlock(1);
        bool wasLocked = state == Status::Lock;
        // A locked chapter becomes Unlock, not FreeToUnlock, despite the method's name. The other
        // four states stay as they are and write nothing, so a finished chapter does not lose its
        // End status.
        EXPECT_EQ(StateOf(1), wasLocked ? Status::Unlock : state) << static_cast<int>(state);
        EXPECT_EQ(Store().HasKey("ChapterStatus_1"), wasLocked);
    }
}

}  // namespace
