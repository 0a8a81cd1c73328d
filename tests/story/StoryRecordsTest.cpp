/*
 * Checks the story's plain records in memory, without reading any content file: the start values
 * of a book's cursor, how Choices resolves an answer and its response, and how colours and actors
 * are built and looked up. Choices and the book meet through GlobalVariables::storyBook, which a
 * test has to assign before the cursor can supply an answer. The fixture resets that holder around
 * each test, so a book set by one test does not reach the next.
 */
#include <gtest/gtest.h>

#include "progress/GlobalVariables.h"
#include "story/ActorData.h"
#include "story/StoryBook.h"
#include "story/StoryItem.h"
#include "support/StoryFixture.h"

namespace {

using namespace TemplateStory;

class StoryRecordsTest : public testsupport::StoryFixture {
protected:
    // The answers' response ids run against their positions: answer 0 leads to response 2, answer
    // 1 to 1 and answer 2 to 0. Code that used the answer's position in place of idResponse would
    // pass for answer 1 only.
    static Choices MakeChoices() {
        Choices choices;
        for (int i = 0; i < 3; ++i) {
            Answer answer;
            answer.textAnswer = "answer " + std::to_string(i);
            answer.idResponse = 2 - i;
            choices.listAnswers.push_back(answer);
            choices.listResponses.emplace_back().index = i;
        }
        return choices;
    }
};

TEST_F(StoryRecordsTest, NewBookCursorStandsAtTheStart) {
    StoryBook book;
    EXPECT_EQ(book.GetCurrentNumOfScene(), 0);
    EXPECT_EQ(book.GetCurrentNumOfStoryItem(), 0);
    EXPECT_EQ(book.GetCurrentNumOfLine(), 0);
    // -1 stands for no answer, because 0 is already the first answer.
    EXPECT_EQ(book.GetCurrentAnswerIndex(), -1);
    EXPECT_EQ(book.GetCurrentNumOfChapter(), 0);
    EXPECT_EQ(book.numberOfStoryChapter, 0);
}

TEST_F(StoryRecordsTest, ChoicesTakeTheCursorsAnswerWhenNoneIsChosen) {
    GlobalVariables::storyBook = std::make_unique<StoryBook>();
    Choices none = MakeChoices();
    EXPECT_EQ(none.GetAnswerSelected(), nullptr);
    EXPECT_EQ(none.GetAnswerIndex(), -1);
    EXPECT_EQ(none.GetResponse(), nullptr);

    GlobalVariables::storyBook->SetCurrentAnswerIndex(1);
    Choices restored = MakeChoices();
    ASSERT_NE(restored.GetAnswerSelected(), nullptr);
    EXPECT_EQ(restored.GetAnswerSelected()->textAnswer, "answer 1");
    EXPECT_EQ(restored.GetAnswerIndex(), 1);
    EXPECT_EQ(restored.GetResponse()->index, 1);

    // A choice made in play wins over the cursor.
    Choices chosen = MakeChoices();
    chosen.SetAnswer(2);
    EXPECT_EQ(chosen.GetAnswerSelected()->textAnswer, "answer 2");
    // Answer 2 carries idResponse 2 - 2 = 0, so response 0 is expected although the cursor still
    // says 1.
    EXPECT_EQ(chosen.GetResponse()->index, 0);
    chosen.SetAnswer(chosen.listAnswers[0]);
    EXPECT_EQ(chosen.GetAnswerIndex(), 0);
}

TEST_F(StoryRecordsTest, ChoicesWithoutABookOrWithBadIndicesSelectNothing) {
    Choices choices = MakeChoices();
    EXPECT_EQ(choices.GetAnswerSelected(), nullptr);  // no book at all

    GlobalVariables::storyBook = std::make_unique<StoryBook>();
    GlobalVariables::storyBook->SetCurrentAnswerIndex(7);  // beyond the answers: a damaged save
    EXPECT_EQ(choices.GetAnswerSelected(), nullptr);
    EXPECT_EQ(choices.GetAnswerIndex(), -1);

    Answer outside;
    outside.idResponse = 9;
    choices.SetAnswer(outside);
    // An answer from outside the list is still kept as the selection. It has no position, and its
    // id 9 is beyond the three responses, so index and response report nothing.
    ASSERT_NE(choices.GetAnswerSelected(), nullptr);
    EXPECT_EQ(choices.GetAnswerIndex(), -1);  // not one of the list
    EXPECT_EQ(choices.GetResponse(), nullptr);
}

TEST_F(StoryRecordsTest, CatalogueEntries) {
    MyColor plain("3", 255, 0, 128);
    EXPECT_EQ(plain.idCol, "3");
    EXPECT_FLOAT_EQ(plain.col.r, 1);
    EXPECT_FLOAT_EQ(plain.col.g, 0);
    // 128 / 255 is about 0.50196; channels are given as 0 to 255 and kept as 0 to 1.
    EXPECT_NEAR(plain.col.b, 0.50196, 1e-5);
    EXPECT_FLOAT_EQ(plain.col.a, 1);
    EXPECT_FALSE(plain.shader.has_value());
    EXPECT_EQ(MyColor("1", 0, 0, 0, "vivid").shader, "vivid");
    EXPECT_EQ(MyColor().shader, "null");
    EXPECT_EQ(MyColor().col, (platform::Color{1, 1, 1, 1}));

    ActorData rigged("Hiro", "actor_1", 1, 0);
    EXPECT_TRUE(rigged.isAnima2D);
    EXPECT_FALSE(rigged.isTextOnMe);
    EXPECT_EQ(rigged.clothes, "Default");
    // The value 2 does not set the flag, so a non-zero number alone is not enough.
    EXPECT_FALSE(ActorData("Hiro", "actor_1", 2, 2).isAnima2D);

    StoryBook book;
    EXPECT_TRUE(book.AddSkinColor(plain));
    EXPECT_FALSE(book.AddSkinColor(MyColor("3", 0, 0, 0)));  // the first entry of an id stays
    // The refused entry was black, so a red of 1 shows that the first one was not overwritten.
    EXPECT_FLOAT_EQ(book.GetSkinColor("3")->col.r, 1);
    EXPECT_EQ(book.GetWingsColor("3"), nullptr);
}

}  // namespace
