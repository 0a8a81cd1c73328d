/*
 * Checks how scene XML turns into story items, lines, choices and actions, how words are counted,
 * and what is logged for faulty input. Tests either parse a string straight into a scene or write
 * a scene file and read it through the book's cursor, which brings in the path, the language and
 * the dropping of scenes left behind. The items are then cast back to their types and their
 * actions compared as text. The parser's counters and scene name are static members, so they
 * describe the latest parse and have to be read before the next one. Log texts are part of the
 * checked behaviour, so rewording one breaks tests here.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <ostream>
#include <random>

#include "platform/XmlDocument.h"
#include "progress/GlobalVariables.h"
#include "story/Parser.h"
#include "story/ParserWordCount.h"
#include "support/SceneFixture.h"

namespace {

using namespace TemplateStory;
using platform::LogChannel;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Type = GlobalEnum::StoryItemType;

// Actions as their file text ("Finished_7"); "<unset>" for an action without a function.
std::vector<std::string> Texts(const std::vector<ActionStory>& actions) {
    std::vector<std::string> texts;
    for (const ActionStory& action : actions) {
        // Function and parameters are joined again with the "_" that split them, so an expected
        // value can be written just as it stands in the XML. The placeholder keeps an action
        // without a function visible as an element of its own.
        std::string text = action.function.value_or("<unset>");
        for (const std::string& parameter : action.listParameter) {
            text += "_" + parameter;
        }
        texts.push_back(text);
    }
    return texts;
}

// The cast is unchecked, so the caller has to know that the item holds lines; narrator items are
// read through it as well. A wrong position throws from at() instead of reading past the list.
const StoryLine& Block(const StoryScene& scene, std::size_t item) {
    return static_cast<const StoryLine&>(*scene.listStoryItems.at(item));
}

// Serves both Choices and ChoicesQuest items, which share one class and differ in their type
// value. As in Block, the cast relies on the caller knowing the kind of item.
const Choices& Choice(const StoryScene& scene, std::size_t item) {
    return static_cast<const Choices&>(*scene.listStoryItems.at(item));
}

class ParserSceneTest : public testsupport::SceneFixture {
protected:
    // Adds a chapter only while the book is empty. After that the name is ignored and the same
    // first scene comes back, so a test that needs several scenes calls AddChapter itself.
    StoryScene& Scene(const std::string& name = "scene_12b") {
        if (Book().listChapter.empty()) {
            AddChapter({name}, 0);
        }
        return Book().listChapter[0].listStoryScene[0];
    }
};

TEST_F(ParserSceneTest, ReadsItemsInOrderAndSkipsTheEnd) {
    StoryScene& scene = Scene();
    Parse(scene, R"(<scene>
  <storyItem type="StoryLine">
    <line actor="Me" emotion="Joy" action="Smoke_On">Hello ****, <b>nice</b> day <![CDATA[<3]]>!</line>
    <line actor="Anna" emotion="Surprise">Second</line>
    <line actor="Anna" emotion="surprise">Third</line>
  </storyItem>
  <other/>
  <storyItem type="TheEnd"/>
  <storyItem type="ChoicesQuest">
    <question actor="Me" emotion="Sad">Which way?</question>
    <storyItem index="0"><line actor="Me" emotion="Neutral">Left it is.</line></storyItem>
    <storyItem index="7"/>
    <answer idResponse="0" action="NextScene_23a#Smoke_Off">Left</answer>
    <answer idResponse="1">Right</answer>
  </storyItem>
</scene>)");

    // Four elements stand under the root, but <other/> is ignored and TheEnd is skipped with a log
    // entry, which leaves two items. The storyItem elements nested in the quest are its responses,
    // so they do not add to storyItemNum either.
    ASSERT_EQ(scene.listStoryItems.size(), 2u);
    EXPECT_EQ(Parser::storyItemNum, 2);
    EXPECT_EQ(Parser::sceneName, "12b");
    EXPECT_TRUE(log.Contains("Preskacemo THE END, sekciju, ipak nam nije potrebna"));

    const StoryLine& lines = Block(scene, 0);
    EXPECT_EQ(lines.type, Type::StoryLine);
    ASSERT_EQ(lines.listLines.size(), 3u);
    EXPECT_EQ(lines.listLines[0].actor, "Me");
    // Markup is dropped while the text inside it stays, and CDATA is taken literally. That is how
    // "<3" gets into the line without being read as a tag.
    EXPECT_EQ(lines.listLines[0].textLine, "Hello ****, nice day <3!");
    EXPECT_EQ(lines.listLines[0].emotion, GlobalEnum::ActorEmotion::Joy);
    // Only the scene's first line carries the analytics action, after its own actions.
    EXPECT_THAT(Texts(lines.listLines[0].actions), ElementsAre("Smoke_On", "AnalitcStoryItem_12b_0"));
    EXPECT_TRUE(lines.listLines[1].actions.empty());
    EXPECT_EQ(lines.listLines[1].emotion, GlobalEnum::ActorEmotion::Surprise);
    // Emotion names are matched with their case. The lower-case "surprise" is logged and gives the
    // value 6, and the line is kept all the same.
    EXPECT_EQ(static_cast<int>(lines.listLines[2].emotion), 6);
    EXPECT_TRUE(log.Contains("GetEnumType :surprise_"));

    const Choices& quest = Choice(scene, 1);
    EXPECT_EQ(quest.type, Type::ChoicesQuest);
    ASSERT_TRUE(quest.question);
    EXPECT_EQ(quest.question->textLine, "Which way?");
    // The analytics action already went to the first item, so a choice further down carries
    // nothing beyond what its own XML asks for.
    EXPECT_TRUE(quest.question->actions.empty());
    ASSERT_EQ(quest.listResponses.size(), 2u);
    // The index attribute is stored as written: this response sits at position 1 but keeps 7.
    // Having no <line> children it has an empty list, which is allowed.
    EXPECT_EQ(quest.listResponses[1].index, 7);
    EXPECT_TRUE(quest.listResponses[1].listLines.empty());
    ASSERT_EQ(quest.listAnswers.size(), 2u);
    EXPECT_EQ(quest.listAnswers[0].textAnswer, "Left");
    // "#" separates actions and "_" separates a function from its parameters, so
    // "NextScene_23a#Smoke_Off" gives NextScene with 23a, then Smoke with Off.
    EXPECT_THAT(Texts(quest.listAnswers[0].actions), ElementsAre("NextScene_23a", "Smoke_Off"));
    EXPECT_EQ(quest.listAnswers[1].idResponse, 1);
}

// When a choice opens the scene, its question takes the place of the first line. The question's
// own action stays in front of the analytics action, and neither the response line nor the next
// block gets a copy.
TEST_F(ParserSceneTest, FirstChoiceCarriesAnalyticsOnItsQuestionOnly) {
    StoryScene& scene = Scene("scene_3");
    Parse(scene, R"(<s><storyItem type="Choices">
  <question actor="Me" emotion="Neutral" action="SoundOn_Bell">Now?</question>
  <storyItem index="0"><line actor="Me" emotion="Neutral">Yes.</line></storyItem>
  <answer idResponse="0">Yes</answer>
  <answer idResponse="3">Broken</answer>
</storyItem>
<storyItem type="Narator"><line actor="Narator" emotion="Neutral">Later.</line></storyItem></s>)");

    const Choices& choice = Choice(scene, 0);
    EXPECT_THAT(Texts(choice.question->actions), ElementsAre("SoundOn_Bell", "AnalitcStoryItem_3_0"));
    EXPECT_TRUE(choice.listResponses[0].listLines[0].actions.empty());
    EXPECT_TRUE(Block(scene, 1).listLines[0].actions.empty());
    // An answer pointing past the responses is reported and kept.
    ASSERT_EQ(choice.listAnswers.size(), 2u);
    // The choice has one response, so 0 is the only position an answer can name. The 3 is reported
    // once, and the answer stays in the list so that the other answers keep their places.
    EXPECT_THAT(log.Texts(LogChannel::Error), ElementsAre("Ne postoji responese: 3"));
}

// Fixes the order of the whole action list: the line's own actions, analytics, the video, then the
// end of the chapter. All of them go on the first line of the first item, although the scene
// closes the chapter, and the second line stays bare.
TEST_F(ParserSceneTest, ClosingSceneGetsChapterEndActionsAfterAnalytics) {
    StoryChapter& chapter = AddChapter({"scene_19", "scene_20b"}, 1);
    chapter.name = "7";
    StoryScene& scene = chapter.listStoryScene[1];
    // The chapter and the scene both hold the name that ends up in "Finished_7", so the test sets
    // the two alike.
    scene.nameChapter = "7";
    Parse(scene, R"(<s><storyItem type="Narator">
  <line actor="Narator" emotion="Neutral" action="FadeIn">One</line>
  <line actor="Narator" emotion="Neutral">Two</line>
</storyItem></s>)");

    EXPECT_THAT(Texts(Block(scene, 0).listLines[0].actions),
                ElementsAre("FadeIn", "AnalitcStoryItem_20b_0", "LoadFBVideo_20b", "Finished_7"));
    EXPECT_TRUE(Block(scene, 0).listLines[1].actions.empty());
}

// A plain choice at the start can carry the closing actions too. They go on its question, after
// the analytics action, and not on a response or an answer.
TEST_F(ParserSceneTest, ClosingSceneActionsGoOnAFirstChoicesQuestion) {
    StoryScene& scene = Scene("scene_5");
    scene.isLast = true;
    Parse(scene, R"(<s><storyItem type="Choices"><question actor="Me" emotion="Joy">Q</question>
  <storyItem index="0"/><answer idResponse="0">A</answer></storyItem></s>)");
    EXPECT_THAT(Texts(Choice(scene, 0).question->actions),
                ElementsAre("AnalitcStoryItem_5_0", "LoadFBVideo_5", "Finished_1"));
}

// A quest choice is accepted for analytics but not for the closing actions. The scene still
// parses; the difference shows as an error naming the type, and the question is left with the
// analytics action alone.
TEST_F(ParserSceneTest, ClosingSceneStartingWithAQuestChoiceGetsNoChapterEnd) {
    StoryScene& scene = Scene("scene_5");
    scene.isLast = true;
    Parse(scene, R"(<s><storyItem type="ChoicesQuest"><question actor="Me" emotion="Joy">Q</question>
  <storyItem index="0"/><answer idResponse="0">A</answer></storyItem></s>)");
    EXPECT_THAT(Texts(Choice(scene, 0).question->actions), ElementsAre("AnalitcStoryItem_5_0"));
    EXPECT_THAT(log.Texts(LogChannel::Error), ElementsAre("Nije ni jedan od tipova: ChoicesQuest"));
}

// A Response belongs inside a choice. Found at the top level it ends the parse at once: "Before"
// is kept, "After" is not read, and the final log entry is missing. As the closing actions come at
// the end of a parse, the first line has analytics only, even though isLast is set.
TEST_F(ParserSceneTest, TopLevelResponseStopsTheParseBeforeTheClosingActions) {
    StoryScene& scene = Scene("scene_8");
    scene.isLast = true;
    Parse(scene, R"(<s>
  <storyItem type="StoryLine"><line actor="Me" emotion="Joy">Before</line></storyItem>
  <storyItem type="Response" index="0"><line actor="Me" emotion="Joy">Stray</line></storyItem>
  <storyItem type="StoryLine"><line actor="Me" emotion="Joy">After</line></storyItem>
</s>)");
    ASSERT_EQ(scene.listStoryItems.size(), 1u);
    EXPECT_THAT(Texts(Block(scene, 0).listLines[0].actions), ElementsAre("AnalitcStoryItem_8_0"));
    EXPECT_THAT(log.Texts(LogChannel::Error), ElementsAre("Nije ni jedan od tipova: Response"));
    EXPECT_FALSE(log.Contains("+ Finished ReadXMLScene"));
}

// Items handed over one at a time are those a parse keeps, closing actions included, and the
// scene keeps none of them.
TEST_F(ParserSceneTest, ItemsHandedOverAsReadAreTheItemsKept) {
    const std::string xml = R"(<s>
  <storyItem type="Narator"><line actor="Narator" emotion="Sad" action="FadeIn">One</line></storyItem>
  <storyItem type="TheEnd"/>
  <storyItem type="Choices"><question actor="Me" emotion="Joy">Q</question>
    <storyItem index="0"><line actor="Me" emotion="Joy">R</line></storyItem>
    <answer idResponse="0" action="NextScene_2">A</answer></storyItem>
</s>)";
    StoryScene& kept = Scene("scene_3");
    kept.isLast = true;
    Parse(kept, xml);
    // The errors and the word count of the first parse are saved here because the log is cleared
    // next and the second parse overwrites the static counter. Without the clearing, the second
    // comparison would see the reports of both parses.
    const std::vector<std::string> reports = log.Texts(LogChannel::Error);
    const int words = Parser::test_sceneNumWord;
    log.Clear();

    // This scene stands outside the book, so the names that appear in the generated actions, and
    // the closing flag, are copied over by hand. They must match those of the kept scene or the
    // action texts would differ.
    StoryScene streamed;
    streamed.nameScene = kept.nameScene;
    streamed.nameChapter = kept.nameChapter;
    streamed.isLast = true;
    auto doc = platform::XmlDocument::Parse(xml, "scene_3.xml", platform::XmlDocument::Blanks::Keep);
    ASSERT_TRUE(doc);
    // The callback receives ownership of each item, and this vector keeps them alive for the
    // checks below. The scene's own list stays empty, which shows that the parser does not hold on
    // to what it hands over.
    std::vector<std::unique_ptr<StoryItem>> items;
    Parser::ReadXMLScene(streamed, *doc,
                         [&](std::unique_ptr<StoryItem> item) { items.push_back(std::move(item)); });
    EXPECT_TRUE(streamed.listStoryItems.empty());
    ASSERT_EQ(items.size(), 2u);
    // The closing actions have to reach the first item in this mode too, although the scene has no
    // list in which to look that item up. The expected texts are spelled out as well as compared
    // with the kept scene, so a mistake shared by both modes would still show.
    EXPECT_THAT(Texts(static_cast<const StoryLine&>(*items[0]).listLines[0].actions),
                ElementsAre("FadeIn", "AnalitcStoryItem_3_0", "LoadFBVideo_3", "Finished_1"));
    EXPECT_EQ(Texts(static_cast<const StoryLine&>(*items[0]).listLines[0].actions),
              Texts(Block(kept, 0).listLines[0].actions));
    const auto& choice = static_cast<const Choices&>(*items[1]);
    EXPECT_EQ(choice.question->textLine, Choice(kept, 1).question->textLine);
    EXPECT_EQ(Texts(choice.listAnswers[0].actions), Texts(Choice(kept, 1).listAnswers[0].actions));
    EXPECT_EQ(log.Texts(LogChannel::Error), reports);
    EXPECT_EQ(Parser::test_sceneNumWord, words);
}

// The narrator block in front takes the analytics action, so the second block shows just what the
// attribute text gives. "Smoke_On#" splits into "Smoke_On" and an empty piece, and an empty
// attribute is one empty piece. Each such piece becomes an action without a function and is
// reported, hence two errors. A line with no action attribute at all gets no actions instead.
TEST_F(ParserSceneTest, ActionTextsSplitAtHashWithEmptyPiecesUnset) {
    StoryScene& scene = Scene();
    Parse(scene, R"(<s><storyItem type="Narator">
  <line actor="N" emotion="Neutral">no analytics here: the block is not first</line>
</storyItem><storyItem type="StoryLine">
  <line actor="Me" emotion="Joy" action="Smoke_On#">A</line>
  <line actor="Me" emotion="Joy" action="">B</line>
</storyItem></s>)");
    EXPECT_THAT(Texts(Block(scene, 1).listLines[0].actions), ElementsAre("Smoke_On", "<unset>"));
    EXPECT_THAT(Texts(Block(scene, 1).listLines[1].actions), ElementsAre("<unset>"));
    EXPECT_THAT(log.Texts(LogChannel::Error),
                ElementsAre("Action prazana string.", "Action prazana string."));
}

TEST_F(ParserSceneTest, ASceneIsReadOnlyOnceUntilCleared) {
    StoryScene& scene = Scene();
    const std::string xml =
        R"(<s><storyItem type="StoryLine"><line actor="Me" emotion="Joy">A</line></storyItem>
<storyItem type="StoryLine"><line actor="Me" emotion="Joy">B</line></storyItem></s>)";
    Parse(scene, xml);
    // The address is kept because equal contents would not tell a skipped parse from a repeated
    // one. The second parse finds two items in the list, logs that number and leaves the objects
    // in place, so pointers to them stay valid.
    const StoryItem* first = scene.listStoryItems[0].get();
    Parse(scene, xml);
    EXPECT_TRUE(log.Contains("lista je puna 2"));
    ASSERT_EQ(scene.listStoryItems.size(), 2u);
    EXPECT_EQ(scene.listStoryItems[0].get(), first);
}

// Each item as text: kind, then each line's actor, emotion, text and actions.
std::vector<std::string> Describe(const StoryScene& scene) {
    // Flattens a scene so that two readings can be compared in one step, even after the first
    // items have been destroyed. Emotions appear as numbers. An answer adds its text and
    // idResponse but not its actions, so a test that cares about those has to check them
    // separately.
    std::vector<std::string> out;
    auto line = [&](const Line& l) {
        std::string text = l.actor + "/" + std::to_string(static_cast<int>(l.emotion)) + "/" + l.textLine;
        for (const std::string& action : Texts(l.actions)) {
            text += " " + action;
        }
        out.push_back(text);
    };
    for (const auto& item : scene.listStoryItems) {
        out.push_back(std::string(GlobalEnum::Name(item->type)));
        // Both choice types need the Choices cast, and the rest are treated as lines. The question
        // is dereferenced directly, so a scene passed in here must have one in each of its
        // choices.
        if (item->type == Type::Choices || item->type == Type::ChoicesQuest) {
            const auto& choice = static_cast<const Choices&>(*item);
            line(*choice.question);
            for (const Response& response : choice.listResponses) {
                std::for_each(response.listLines.begin(), response.listLines.end(), line);
            }
            for (const Answer& answer : choice.listAnswers) {
                out.push_back(answer.textAnswer + " " + std::to_string(answer.idResponse));
            }
        } else {
            const auto& lines = static_cast<const StoryLine&>(*item).listLines;
            std::for_each(lines.begin(), lines.end(), line);
        }
    }
    return out;
}

// Only the scene being played keeps its records; one entered again reads as it did the first time,
// the generated actions of a closing scene included (once).
TEST_F(ParserSceneTest, ASceneLeftBehindIsDroppedAndReadAgainAlike) {
    StoryChapter& chapter = AddChapter({"scene_1", "scene_2", "scene_3b"}, 2);
    WriteScene(chapter.listStoryScene[1], R"(<s><storyItem type="Narator">
  <line actor="Narator" emotion="Sad" action="Smoke_On">Night.</line></storyItem></s>)");
    WriteScene(chapter.listStoryScene[2], R"(<s><storyItem type="Choices">
  <question actor="Me" emotion="Joy">Stay?</question>
  <storyItem index="0"><line actor="Anna" emotion="Anger">No.</line></storyItem>
  <answer idResponse="0" action="NextScene_4">Go</answer></storyItem></s>)");
    StoryBook& book = Book();
    // ReadCurrentScene works from the cursor, so the scene is selected first. The description is
    // taken as plain strings because the items behind it are gone by the time of the second visit.
    book.SetCurrentScene(2);
    book.ReadCurrentScene();
    const std::vector<std::string> first = Describe(chapter.listStoryScene[2]);
    EXPECT_THAT(first, ElementsAre("Choices", "Me/1/Stay? AnalitcStoryItem_3b_0 LoadFBVideo_3b Finished_1",
                                   "Anna/2/No.", "Go 0"));

    book.SetCurrentScene(1);
    book.ReadCurrentScene();
    // Reading scene 1 empties scene 2, and later the other way round. A pointer to an item or line
    // therefore must not be kept across a change of scene. The size of 2 checked next is the type
    // name plus one line.
    EXPECT_TRUE(chapter.listStoryScene[2].listStoryItems.empty());
    EXPECT_EQ(Describe(chapter.listStoryScene[1]).size(), 2u);

    book.SetCurrentScene(2);
    book.ReadCurrentScene();
    EXPECT_TRUE(chapter.listStoryScene[1].listStoryItems.empty());
    EXPECT_EQ(Describe(chapter.listStoryScene[2]), first);
}

// Two files with the same scene name are told apart by their language folder: the first write uses
// the default "_usa", the second names "_fr". The language is looked up when a scene is read, not
// when the book is set up.
TEST_F(ParserSceneTest, ReadsTheFileOfTheCurrentLanguage) {
    StoryScene& scene = Scene("scene_4");
    WriteScene(
        scene,
        R"(<s><storyItem type="StoryLine"><line actor="Me" emotion="Joy">Hello</line></storyItem></s>)");
    WriteScene(
        scene,
        R"(<s><storyItem type="StoryLine"><line actor="Me" emotion="Joy">Bonjour</line></storyItem></s>)",
        "_fr");
    Book().ReadCurrentScene();
    EXPECT_TRUE(log.Contains("---------- parsiramo : scene_4"));
    EXPECT_TRUE(log.Contains("PATH TemplateStory/XML/1/_usa/scene_4"));
    EXPECT_EQ(Block(scene, 0).listLines[0].textLine, "Hello");

    // A scene that already has items is not parsed again, so changing the language alone would
    // still show "Hello". Clearing comes first, then the new language, then the read.
    Book().ClearAllStoryItems();
    GeneralGlobalVariables::strMyLanguage = "_fr";
    Book().ReadCurrentScene();
    EXPECT_EQ(Block(scene, 0).listLines[0].textLine, "Bonjour");
}

// A line's text is all the text inside it as written, blanks between and around markup included.
TEST_F(ParserSceneTest, KeepsTextMadeOnlyOfBlanks) {
    StoryScene& scene = Scene();
    Parse(scene,
          "<s><storyItem type=\"StoryLine\">"
          "<line actor=\"Me\" emotion=\"Joy\">Hello <b>x</b> <i>y</i></line>"
          "<line actor=\"Me\" emotion=\"Joy\">   </line>"
          "<line actor=\"Me\" emotion=\"Joy\"><b>a</b>\n\t<b>b</b></line>"
          "</storyItem><storyItem type=\"Choices\"><question actor=\"Me\" emotion=\"Joy\"> </question>"
          "<answer idResponse=\"0\">  </answer></storyItem></s>");
    const auto& lines = Block(scene, 0).listLines;
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].textLine, "Hello x y");
    EXPECT_EQ(lines[1].textLine, "   ");
    EXPECT_EQ(lines[2].textLine, "a\n\tb");
    EXPECT_EQ(Choice(scene, 1).question->textLine, " ");
    EXPECT_EQ(Choice(scene, 1).listAnswers.at(0).textAnswer, "  ");
}

// The summaries go to the ordinary channel, and the words are counted with debug off.
TEST_F(ParserSceneTest, WordCountAndBlockSummariesGoToTheOrdinaryChannel) {
    // Summaries are not errors, so a second capture listens on the Info channel. It has to exist
    // before Parse runs to see them.
    platform::LogCapture info(LogChannel::Info);
    StoryScene& scene = Scene();
    Parse(scene, R"(<s><storyItem type="StoryLine">
  <line actor="Me" emotion="Joy">I saw a cat</line>
  <line actor="Me" emotion="Joy">Hi **** and Anna's dog... ok</line>
  <line actor="Me" emotion="Joy"></line>
</storyItem><storyItem type="Choices">
  <question actor="Me" emotion="Joy">Go # now</question>
  <storyItem index="0"><line actor="Me" emotion="Joy">Fine  then</line></storyItem>
  <answer idResponse="0">not counted at all</answer>
</storyItem></s>)");
    // 3 + 3 ("Hi and dogok") + 1 (the empty text is one piece) + 2 ("Go now") + 2.
    EXPECT_EQ(Parser::test_sceneNumWord, 3 + 3 + 1 + 2 + 2);
    std::vector<std::string> summaries;
    for (const std::string& text : info.Texts(LogChannel::Info)) {
        // Other messages share this channel, so only the two kinds of summary are picked out. The
        // leading tab belongs to the per-item ones. The choice has one response and one answer,
        // which is why both of its figures are 1.
        if (text.starts_with("\t+ Finished") || text.starts_with("+ Num of words")) {
            summaries.push_back(text);
        }
    }
    EXPECT_THAT(summaries, ElementsAre("\t+ Finished StoryLine + 3", "\t+ Finished Choices + 1 : 1",
                                       "+ Num of words = 11"));
    EXPECT_TRUE(info.Contains("--------------------   12b   ---------------"));
}

// Each pattern of the count, alone and next to " a " and " the ", against the counts of a plain
// find-and-replace in the given order.
TEST_F(ParserSceneTest, WordCountFollowsTheReplacementsInOrder) {
    struct Case {
        const char* text;
        int words;
    };
    // Several results look odd but follow from matching with blanks. In "x a a a y" the first
    // match uses up the blank that the second "a" would need, so one "a" stays and the count is 3.
    // A name at the start has no blank before it, so "Steven" remains. " Steven" also matches
    // inside "Stevenson", leaving "Mrson", one word. A lone " a " shrinks to one blank, which
    // counts as two words.
    const Case cases[] = {
        {"one two three", 3},
        {"x a y", 2},
        {"x a a a y", 3},
        {"x the the y", 3},
        {"a the b", 2},
        {"x -y z", 2},
        {"wait... then", 1},
        {"so ...ok", 1},
        {"hi **** there", 2},
        {"hi ****! yes", 2},
        {"##x #y", 2},
        {"x # a y", 2},
        {"to Anna's  house", 2},
        {"Steven and Michael", 2},
        {" a ", 2},
        {"Mr Stevenson", 1},
    };
    for (const Case& c : cases) {
        // A fresh scene for each case, because a filled one would not be parsed again and the
        // counter would keep the previous result. The text goes into the XML unescaped, so a case
        // must not contain "<" or "&".
        StoryScene scene;
        scene.nameScene = "scene_1";
        Parse(scene, std::string(R"(<s><storyItem type="StoryLine"><line actor="Me" emotion="Joy">)") +
                         c.text + "</line></storyItem></s>");
        EXPECT_EQ(Parser::test_sceneNumWord, c.words) << c.text;
    }
}

// Texts made of the patterns' pieces, counted against a plain find-and-replace in the given order.
TEST(WordCount, AgreesWithPlainReplacementsOnMixedTexts) {
    // The order is part of the result. In "x a# y" the " a " step finds nothing, since "#" still
    // follows the letter; once "#" is gone the "a" stays, giving 3 words. With "#" removed first
    // it would be 2. The possessive forms come before the bare names, which would otherwise leave
    // "'s" behind.
    const std::pair<std::string, std::string> steps[] = {
        {" a ", " "},      {" the ", " "},  {" -", ""},         {"... ", ""},
        {" ...", ""},      {" ****", ""},   {"**** ", ""},      {"##", ""},
        {"#", ""},         {"  ", " "},     {" Anna's", ""},    {" Anna", ""},
        {" Steven's", ""}, {" Steven", ""}, {" Michael's", ""}, {" Michael", ""}};
    auto plain = [&](std::string text) {
        for (const auto& [from, to] : steps) {
            // The search resumes behind the inserted text and does not go back. Four blanks
            // therefore shrink to two, not one, so "x    y" counts as 3 words. Likewise "a  --x"
            // becomes "a -x", because the new " -" begins before the point where the search goes
            // on. CountWords has to reproduce both effects.
            for (std::size_t at = text.find(from); at != std::string::npos;
                 at = text.find(from, at + to.size())) {
                text.replace(at, from.size(), to);
            }
        }
        return static_cast<int>(std::count(text.begin(), text.end(), ' ')) + 1;
    };
    // Fragments such as ".", "..", "*" and "**" combine into patterns that are complete, too short
    // or too long, and "th" gives near misses of "the". The blank is listed twice to make it twice
    // as likely, since nearly all patterns depend on one.
    const char* pieces[] = {" ",  " ", "a",    "the", "-",      ".",       "..", "*",
                            "**", "#", "Anna", "'s",  "Steven", "Michael", "x",  "th"};
    // A fixed seed with plain remainders gives the same texts on each run and platform, which the
    // standard distributions do not promise. A text has 0 to 23 pieces, so the empty one can occur
    // too.
    std::mt19937 random(7);
    for (int n = 0; n < 20000; ++n) {
        std::string text;
        for (int k = static_cast<int>(random() % 24); k > 0; --k) {
            text += pieces[random() % std::size(pieces)];
        }
        // Stops at the first difference and prints the text in quotes, so that blanks at its ends
        // can be seen.
        ASSERT_EQ(CountWords(text), plain(text)) << '"' << text << '"';
    }
}

// Faults the parser reports itself: one error line with file and line, and what was readable stays.
struct BadScene {
    const char* name;
    // Empty means that no file is written at all, which is how the missing file is set up.
    std::string xml;
    std::string where;  // "<file>:<line>" expected at the start of the error
    // Part of the message to look for. The word "closing" in it also makes the test mark the scene
    // as closing.
    std::string what;
    // How many items must remain in the scene after the error.
    std::size_t items;

    // The case's own label in test output, not a dump of its bytes.
    friend void PrintTo(const BadScene& c, std::ostream* out) { *out << c.name; }
};

class ParserSceneBadFileTest : public ParserSceneTest, public ::testing::WithParamInterface<BadScene> {};

TEST_P(ParserSceneBadFileTest, ReportsOneLineAndKeepsWhatWasRead) {
    const BadScene& bad = GetParam();
    StoryScene& scene = Scene("scene_1");
    // Just one case needs a closing scene. Setting the flag for the others could add a second
    // complaint about closing actions and break the rule of exactly one error.
    scene.isLast = bad.what.find("closing") != std::string::npos;
    if (!bad.xml.empty()) {
        WriteScene(scene, bad.xml);
    }
    Book().ReadCurrentScene();
    std::vector<std::string> errors = log.Texts(LogChannel::Error);
    // An assertion rather than an expectation, because the next lines read errors[0]. It also
    // catches a fault that is reported twice, for example once by the reader and once by the
    // parser.
    ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
    EXPECT_THAT(errors[0], HasSubstr("TemplateStory/XML/1/_usa/scene_1.xml" + bad.where));
    EXPECT_THAT(errors[0], HasSubstr(bad.what));
    // What was read before the fault stays, and so does the item that contains it: a line without
    // an actor still leaves its block in the list. A document that is not well formed gives
    // nothing, even if good items come before the error.
    EXPECT_EQ(scene.listStoryItems.size(), bad.items);
}

// Contains no line break, so the expected line numbers follow from the "\n" written in each case.
const std::string kGood =
    R"(<storyItem type="StoryLine"><line actor="Me" emotion="Joy">ok</line></storyItem>)";

INSTANTIATE_TEST_SUITE_P(
    BadFiles, ParserSceneBadFileTest,
    ::testing::Values(
        BadScene{"MissingFile", "", "", "not found", 0},
        BadScene{"Malformed", "<s>\n" + kGood + "\n<storyItem type=\"StoryLine\">\n</s>", ":4:", "", 0},
        BadScene{"NoType", "<s>\n" + kGood + "\n<storyItem/>\n" + kGood + "</s>", ":3:", "\"type\"", 1},
        BadScene{"NoActor", "<s><storyItem type=\"Narator\">\n<line emotion=\"Joy\">x</line></storyItem></s>",
                 ":2:", "\"actor\"", 1},
        BadScene{"NoEmotion", "<s><storyItem type=\"Narator\">\n<line actor=\"Me\">x</line></storyItem></s>",
                 ":2:", "\"emotion\"", 1},
        BadScene{"BadIndex",
                 "<s><storyItem type=\"Choices\"><question actor=\"Me\" emotion=\"Joy\">q</question>\n"
                 "<storyItem\n index=\"one\"/><answer idResponse=\"0\">a</answer></storyItem></s>",
                 ":3:", "\"index\" is not an integer", 1},
        BadScene{"BadIdResponse",
                 "<s><storyItem type=\"Choices\"><question actor=\"Me\" emotion=\"Joy\">q</question>\n"
                 "<storyItem index=\" 0 \"/>\n<answer idResponse=\"0.5\">a</answer></storyItem></s>",
                 ":3:", "\"idResponse\" is not an integer", 1},
        BadScene{
            "NoQuestion",
            "<s>\n<storyItem type=\"Choices\"><storyItem index=\"0\"/><answer idResponse=\"0\">a</answer>"
            "</storyItem></s>",
            ":2:", "without a <question>", 1},
        BadScene{"ClosingWithoutLine", "<s>\n<storyItem type=\"StoryLine\"/>\n" + kGood + "</s>",
                 ":2:", "closing scene", 2}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
