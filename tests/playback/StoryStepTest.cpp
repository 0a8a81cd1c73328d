// Stepping through small scenes: what each step stages, types and runs, in order, and where the
// cursor ends.
#include <gtest/gtest.h>

#include <ostream>

#include <functional>

#include "i18n/LanguageManager.h"
#include "platform/Text.h"
#include "playback/PlaybackScene.h"
#include "progress/GlobalVariables.h"

namespace {

using TemplateStory::GlobalVariables;
using testsupport::PlaybackScene;

// The journal of one step: stage calls, typing starts, actions that ran, items passed, scene ends.
std::vector<std::string> Journal(const platform::LogCapture& log, std::size_t from) {
    // Pairs the start of a log message with its journal label. The first three messages carry a
    // detail behind the prefix, so "TextBox.ShowText: One." becomes "type One."; the last two are
    // matched as whole texts and leave the bare label. Actions are recognised by the complaint
    // that they have no handler, so the fixtures need action names that nothing handles. Rewording
    // one of these messages in the player silently drops its entries here.
    const std::vector<std::pair<std::string, std::string>> kinds{
        {"ActorManager.SetActor: ", "stage "},
        {"TextBox.ShowText: ", "type "},
        {"Ne postoji HANDLER za funkciju : ", "action "},
        {"dosli smo do kraja, treba preci na sledeci StoryItem", "pass"},
        {"dosli smo do kraja, treba preci na sledecu scenu", "scene ends"},
    };
    std::vector<std::string> journal;
    // Starting at an index instead of clearing the log lets the caller leave out everything logged
    // before the step under test.
    for (std::size_t i = from; i < log.Lines().size(); ++i) {
        const std::string& text = log.Lines()[i].text;
        for (const auto& [prefix, label] : kinds) {
            // Searching backwards from position 0 can match only at the very start, so this is a
            // prefix test.
            if (text.rfind(prefix, 0) == 0) {
                journal.push_back(label + text.substr(prefix.size()));
            }
        }
    }
    return journal;
}

// The reading position in the book. An answer of -1 means that no answer's response is being
// played. The stream operator gives failed comparisons a readable form such as (3, 0, -1).
struct Cursor {
    int item, line, answer;
    friend bool operator==(const Cursor&, const Cursor&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Cursor& c) {
        return out << "(" << c.item << ", " << c.line << ", " << c.answer << ")";
    }
};

using Step = std::function<void(PlaybackScene&)>;
const Step kNext = [](PlaybackScene& s) { s.Box().Next(); };
// Sixty frames are enough to finish a line of these fixtures: at two frames a unit, the 11 units
// of "THE END !!!" take 22.
const Step kType = [](PlaybackScene& s) { s.Step(60); };
Step Answer(int index) {
    // Taps the real button instead of calling the box, so the answer panel must already be open: a
    // kNext after the typed question has to come first.
    return [index](PlaybackScene& s) { s.Tap("Canvas/Panel/Talk/Choiceser/Answer" + std::to_string(index)); };
}

// One scenario: the fixture, the steps that lead up to the point of interest, the step itself and
// what it must leave behind. The journal covers that last step alone.
struct StepCase {
    std::string name;
    std::string fixture;
    std::vector<Step> before;  // steps whose journal is not checked
    // Null when the start of the scene is itself under test; the journal then begins at Play.
    Step step;
    std::vector<std::string> journal;
    Cursor cursor;
    // Defaults to a function that does nothing, so the test can call it without asking; calling an
    // empty std::function would throw.
    std::function<void(PlaybackScene&)> check = [](PlaybackScene&) {};

    // The case's own label in test output, not a dump of its bytes.
    friend void PrintTo(const StepCase& c, std::ostream* out) { *out << c.name; }
};

class StoryStepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(StoryStepTest, StagesTypesAndRunsInOrder) {
    const StepCase& c = GetParam();
    PlaybackScene scene;
    // Set before Play because Journal can find only what the capture has kept.
    scene.game.log.SetLevel(platform::LogChannel::Debug);
    // A second scene follows the fixture, so ending the first one has somewhere to go: the scene
    // number can move from 0 to 1.
    scene.SetScenes({c.fixture, "LastQuestion.xml"});
    // Taken before Play, so that a case without a step sees the messages of the start. A case with
    // a step moves the mark forward once its preparation is done.
    std::size_t from = scene.game.log.Lines().size();
    scene.Play();
    for (const Step& step : c.before) {
        step(scene);
    }
    if (c.step) {
        from = scene.game.log.Lines().size();
        c.step(scene);
    }
    EXPECT_EQ(Journal(scene.game.log, from), c.journal);
    const TemplateStory::StoryBook& book = *GlobalVariables::storyBook;
    // The extra parentheses keep the commas inside the braces from being read by the preprocessor
    // as separate macro arguments.
    EXPECT_EQ(
        (Cursor{book.GetCurrentNumOfStoryItem(), book.GetCurrentNumOfLine(), book.GetCurrentAnswerIndex()}),
        c.cursor);
    c.check(scene);
}

// Makes a check for the wanted visibility of the Next button, to be used as a case's last member.
const auto kNextShown = [](bool shown) {
    return [shown](PlaybackScene& s) { EXPECT_EQ(s.Active("Canvas/Panel/Talk/ButtonNext"), shown); };
};

// In Question.xml, leaving item 0 logs one pass and the empty items 1 and 2 log one each, so a
// single Next gives three passes and lands on item 3, the question. Opening the answer panel moves
// the line to 1, past the question's only line. Choosing answer 0 starts its response at (3, 0,
// 0), while the empty response of answer 1 leads on to item 4 in the same step.
INSTANTIATE_TEST_SUITE_P(
    Scenes, StoryStepTest,
    ::testing::Values(
        StepCase{"FirstLineIsStagedTypedThenItsActionsRun",
                 "Question.xml",
                 {},
                 nullptr,
                 {"stage Narator", "type One.", "action MarkOne", "action MarkTwo"},
                 {0, 0, -1}},
        StepCase{"ItemsWithoutLinesArePassedInTheSameStep",
                 "Question.xml",
                 {kType},
                 kNext,
                 {"pass", "pass", "pass", "stage Granny", "type Which?"},
                 {3, 0, -1}},
        StepCase{"NextAfterTheQuestionOpensThePanel",
                 "Question.xml",
                 {kType, kNext, kType},
                 kNext,
                 {"stage Granny"},
                 {3, 1, -1},
                 [](PlaybackScene& s) {
                     // The question's text stays in the box while the answers are on show.
                     EXPECT_EQ(s.Label(), "Which?");
                     EXPECT_FALSE(s.Active("Canvas/Panel/Talk/ButtonNext"));
                     EXPECT_EQ(s.TextAt("Canvas/Panel/Talk/Choiceser/Answer0/Text"), "Ana first");
                     EXPECT_EQ(s.TextAt("Canvas/Panel/Talk/Choiceser/Answer1/Text"), "Fay second");
                     // The question has two answers, so the other two buttons must be hidden, with
                     // labels that still read "Answer2" and "Answer3".
                     for (int i : {2, 3}) {
                         std::string button = "Canvas/Panel/Talk/Choiceser/Answer" + std::to_string(i);
                         EXPECT_FALSE(s.Active(button));
                         EXPECT_EQ(s.TextAt(button + "/Text"), "Answer" + std::to_string(i));
                     }
                 }},
        StepCase{"RightToLeftAnswersAreShapedBeforeTheNamesGoIn",
                 "Question.xml",
                 {kType, kNext, kType,
                  [](PlaybackScene&) {
                      // Switched only after the question has been typed, so the change of language
                      // and name bears on the answer panel alone.
                      TemplateStory::LanguageManager::chosenLanguage = "_ar";
                      GlobalVariables::strMyName = "علي";
                  }},
                 kNext,
                 {"stage Granny"},
                 {3, 1, -1},
                 [](PlaybackScene& s) {
                     // The placeholder is shaped along with the text and the name is put in
                     // afterwards, unshaped. Shaping may move the asterisks, hence the search for
                     // them; four is their length in bytes.
                     std::string expected = platform::text::Shape("**** first", false, false);
                     expected.replace(expected.find("****"), 4, "علي");
                     EXPECT_EQ(s.TextAt("Canvas/Panel/Talk/Choiceser/Answer0/Text"), expected);
                 }},
        StepCase{"AnAnswersActionsRunAfterItsResponseIsStaged",
                 "Question.xml",
                 {kType, kNext, kType, kNext},
                 Answer(0),
                 {"stage Granny", "type Zero.", "action MarkResponse", "action MarkAnswer"},
                 {3, 0, 0}},
        StepCase{"AnEmptyResponseMovesStraightOn",
                 "Question.xml",
                 {kType, kNext, kType, kNext},
                 Answer(1),
                 {"pass", "stage Granny", "type THE END !!!", "action MarkEnd"},
                 {4, 0, -1},
                 kNextShown(false)},
        StepCase{"TheEndShowsNextAgainOnceTyped",
                 "Question.xml",
                 {kType, kNext, kType, kNext, Answer(1)},
                 kType,
                 {},
                 {4, 0, -1},
                 kNextShown(true)},
        StepCase{"NextAfterTheLastLineEndsTheScene",
                 "Question.xml",
                 {kType, kNext, kType, kNext, Answer(1), kType},
                 kNext,
                 {"pass", "scene ends"},
                 {0, 0, -1},
                 [](PlaybackScene&) {
                     // The cursor's zeros belong to the next scene: the scene number has moved on
                     // and the flag for a coming scene is raised.
                     EXPECT_EQ(GlobalVariables::storyBook->GetCurrentNumOfScene(), 1);
                     EXPECT_EQ(GlobalVariables::isNextScene, 1);
                 }},
        StepCase{"AfterTheLastResponseOfALastQuestionNextEndsTheScene",
                 "LastQuestion.xml",
                 {kType, kNext, Answer(0), kType},
                 kNext,
                 {"pass", "scene ends"},
                 {0, 0, -1}},
        StepCase{"AQuestionWithoutAnswersIsPassedWithAnError",
                 "NoAnswers.xml",
                 {kType},
                 kNext,
                 {"stage Granny", "type After."},
                 {1, 0, -1},
                 [](PlaybackScene& s) {
                     EXPECT_NE(s.Errors().end(),
                               std::find(s.Errors().begin(), s.Errors().end(),
                                         "ShowChoiceser: the question of item 0 in scene_1 has no answers"));
                 }}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return info.param.name; });

}  // namespace
