// The speech box: formatting, the typewriter frame by frame, cutting it short, docking.
#include "playback/TextBox.h"

#include <gtest/gtest.h>

#include <ostream>

#include "engine/core/Object.h"
#include "i18n/LanguageManager.h"
#include "platform/Text.h"
#include "playback/PlaybackScene.h"
#include "progress/GlobalVariables.h"

namespace {

using TemplateStory::GeneralGlobalVariables;
using TemplateStory::GlobalVariables;
using TemplateStory::LanguageManager;
using TemplateStory::TextBox;
using testsupport::PlaybackScene;

// The text is what a script line holds; the expected string is the label's content with its line
// breaks in place.
struct FormatCase {
    std::string name;
    std::string language;
    std::string text;
    std::string expected;

    // The case's own label in test output, not a dump of its bytes.
    friend void PrintTo(const FormatCase& c, std::ostream* out) { *out << c.name; }
};

class FormatLineTest : public ::testing::TestWithParam<FormatCase> {
protected:
    // The language and the names are static, so they would carry over into whichever test runs
    // next. The language belongs to another class and is put back separately.
    void TearDown() override {
        LanguageManager::chosenLanguage = "_eng";
        GlobalVariables::ResetForTests();
    }
};

TEST_P(FormatLineTest, WrapsAndReplaces) {
    const FormatCase& c = GetParam();
    LanguageManager::chosenLanguage = c.language;
    // Names longer and shorter than their four-character placeholders show when the wrap is
    // measured. "****, ++++ waits by the old tower." has 34 units and would fit a row; with
    // "Alexandria" and "Fay" it has 39 and must break.
    GlobalVariables::strMyName = "Alexandria";
    GlobalVariables::strMyAvatarName = "Fay";
    EXPECT_EQ(TextBox::FormatLine(c.text), c.expected);
}

const std::string k37 = "Thirty-seven units of text, not more.";      // 37
// As long as a full row, so when more text follows, a break goes in front of the word as well as
// behind it.
const std::string kWord37 = "Supercalifragilisticexpialidociouslyy";  // 37
// "The tower clock stopped on the morning of the great feast!", 50 units with its leading "!".
const std::string kArabic = "!ساعة البرج الكبيرة توقفت في صباح يوم العيد الكبير";

// Left-to-right text of 37 units stays whole and 38 units break. The space before a break is kept,
// so rows end in a blank. The Arabic text breaks after 37 units because its next word and the
// space behind it would bring the row to 43, past 42. Its leading "!" turns into a full stop at
// the end, and the break is already in place when the text is shaped.
INSTANTIATE_TEST_SUITE_P(
    Texts, FormatLineTest,
    ::testing::Values(
        FormatCase{"ThirtySevenUnitsStayWhole", "_usa", k37, k37},
        FormatCase{"ThirtyEightUnitsBreakBeforeTheLastWord", "_usa", "Thirty-eight units of text, not more..",
                   "Thirty-eight units of text, not \nmore.."},
        FormatCase{"FortyNineUnitsBreakOnce", "_usa", "The quick brown fox jumps over the lazy dog again",
                   "The quick brown fox jumps over the \nlazy dog again"},
        FormatCase{"ALongFirstWordStartsWithABreak", "_usa", kWord37 + " end", "\n" + kWord37 + " \nend"},
        FormatCase{"DoubleSpacesSurviveTheWrap", "_usa", "A  double space in a text that is longer.",
                   "A  double space in a text that is \nlonger."},
        FormatCase{"NamesGoInBeforeTheWrap", "_usa", "****, ++++ waits by the old tower.",
                   "Alexandria, Fay waits by the old \ntower."},
        FormatCase{
            "RightToLeftWrapsAtFortyTwoThenShapes", "_ar", kArabic,
            platform::text::Shape("ساعة البرج الكبيرة توقفت في صباح يوم \nالعيد الكبير.", false, false)},
        FormatCase{"RightToLeftShortTextIsOnlyShaped", "_ar", "!ساعة البرج",
                   platform::text::Shape("ساعة البرج.", false, false)}),
    [](const ::testing::TestParamInfo<FormatCase>& info) { return info.param.name; });

// Plays a scene for its objects, then feeds lines of its own straight to the box. The book's
// cursor stays on the scene's first line meanwhile.
class TypewriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene.SetScenes({"Question.xml"});
        scene.Play();
    }
    // The speed is static; any value but 1 left behind would make later tests get their text at
    // once.
    void TearDown() override { GeneralGlobalVariables::speed = 1; }

    // Calls AnimScaleFinish itself instead of waiting for the box's animation, so the first unit
    // is on the label when Start returns and frames can be counted from there.
    void Start(const std::string& text, const std::string& actor = "Granny") {
        TemplateStory::Line line;
        line.textLine = text;
        line.actor = actor;
        box().ShowLine(line);
        box().AnimScaleFinish();
    }
    // The label before the first frame and after each of `frames` more.
    std::vector<std::string> Frames(int frames) {
        // The result holds one label more than the frames asked for, so Frames(9) matches the ten
        // entries of kHello.
        std::vector<std::string> labels{scene.Label()};
        for (int i = 0; i < frames; ++i) {
            scene.Step();
            labels.push_back(scene.Label());
        }
        return labels;
    }
    bool Shown(const std::string& button) { return scene.Active("Canvas/Panel/Talk/" + button); }
    TextBox& box() { return scene.Box(); }

    PlaybackScene scene;
};

// 0.03 s a unit is two frames at 60 fps.
const std::vector<std::string> kHello{"H", "H", "He", "He", "Hel", "Hel", "Hell", "Hell", "Hello", "Hello"};

TEST_F(TypewriterTest, TypesAUnitEveryTwoFramesThenShowsNext) {
    Start("Hello");
    EXPECT_TRUE(Shown("ButtonEOL"));
    EXPECT_EQ(Frames(9), kHello);
    EXPECT_FALSE(Shown("ButtonNext"));
    // Five units of two frames make ten frames: after nine the last unit is still waiting, and the
    // tenth swaps the buttons.
    scene.Step();
    EXPECT_TRUE(Shown("ButtonNext"));
    EXPECT_FALSE(Shown("ButtonEOL"));
}

TEST_F(TypewriterTest, UnitsAreUtf16AndASurrogatePairComesWhole) {
    // The first literal is split because a hexadecimal escape takes in all hex digits that follow
    // it, and the "b" would become part of the last byte.
    for (const std::string text : {"a\xF0\x9F\x95\xB0"
                                   "b",
                                   "bad \xC3 byte"}) {  // a clock emoji; a broken byte
        Start(text);
        // The clock counts as two units, so "a", clock and "b" make 4 units and eight expected
        // labels, two for each prefix length.
        std::size_t length = platform::text::Utf16Length(text);
        std::vector<std::string> expected;
        for (std::size_t n = 1; n <= length; ++n) {
            expected.insert(expected.end(), 2, platform::text::Utf16Substring(text, 0, n));
        }
        // One frame fewer than there are labels, as Frames also returns the label it starts with.
        EXPECT_EQ(Frames(static_cast<int>(expected.size()) - 1), expected);
    }
}

TEST_F(TypewriterTest, AtAnyOtherSpeedTheWholeTextComesAtOnce) {
    GeneralGlobalVariables::speed = 2;
    Start("Hello");
    EXPECT_EQ(scene.Label(), "Hello");
    EXPECT_TRUE(Shown("ButtonNext"));
    EXPECT_FALSE(Shown("ButtonEOL"));
}

// The text must begin again at "H" and keep its pace. If the first run were still typing, its
// units would break into the expected sequence.
TEST_F(TypewriterTest, ASecondStartReplacesTheFirst) {
    Start("Hello");
    scene.Step(5);
    Start("Hello");
    EXPECT_EQ(Frames(9), kHello);
    EXPECT_FALSE(Shown("ButtonNext"));
}

TEST_F(TypewriterTest, NextMidTypingStopsTheOldLine) {
    Start("Hello");
    scene.Step(3);
    // Start never moved the book, so Next goes on from the scene's first line, past the items
    // without lines. The new text starts within this call, with no call to AnimScaleFinish.
    box().Next();  // on to the question "Which?"
    EXPECT_EQ(Frames(5), (std::vector<std::string>{"W", "W", "Wh", "Wh", "Whi", "Whi"}));
}

TEST_F(TypewriterTest, EndOfLineShowsTheWholeTextAndNext) {
    Start("#Where am I, and why is the tower clock so very quiet?#", "Me");
    scene.Step(3);
    box().EndOfLine();
    // Further frames would reveal an old typewriter still writing over the full text.
    scene.Step(5);
    // The marks at both ends are gone and the text is wrapped: the first row has 33 units, and
    // "clock" would make it 38.
    EXPECT_EQ(scene.Label(), "Where am I, and why is the tower \nclock so very quiet?");
    EXPECT_EQ(box().textLine->FontStyle(), "Italic");
    EXPECT_TRUE(Shown("ButtonNext"));
    EXPECT_FALSE(Shown("ButtonEOL"));
}

// The second half matters as much as the first: the style has to be set back for a speaker who is
// not a narrator.
TEST_F(TypewriterTest, NarratorsAreItalicAndTheNextSpeakerUpright) {
    Start("Once.", "Narator");
    EXPECT_EQ(box().textLine->FontStyle(), "Italic");
    Start("Twice.", "Granny");
    EXPECT_EQ(box().textLine->FontStyle(), "Normal");
}

TEST_F(TypewriterTest, EndOfLineWithoutALineOnlyHidesItsButton) {
    Start("Hello");
    scene.Step(3);
    // Takes the line away in the middle of typing, so EndOfLine has no text to complete.
    box()._line.reset();
    box().EndOfLine();
    scene.Step(10);
    // Ten more frames would have finished "Hello", so the unchanged label shows that the typing
    // does not go on either.
    EXPECT_EQ(scene.Label(), "He");
    EXPECT_FALSE(Shown("ButtonEOL"));
    EXPECT_FALSE(Shown("ButtonNext"));
}

TEST_F(TypewriterTest, RightToLeftRowsGrowFromTheirEndsEachFollowedByABreak) {
    LanguageManager::chosenLanguage = "_ar";
    Start(kArabic);
    std::string formatted = TextBox::FormatLine(kArabic);
    std::size_t cut = formatted.find('\n');
    ASSERT_NE(cut, std::string::npos);
    std::vector<std::string> rows{formatted.substr(0, cut), formatted.substr(cut + 1)};
    std::vector<std::string> expected;
    std::string prefix;
    // Builds the labels row by row. A shaped row starts at its right end, so it grows from its
    // last units: a row "abc" gives "c", "bc", "abc" and then "abc" with a break. The break takes
    // a turn of its own, like a unit, and finished rows stay in front as the prefix.
    for (const std::string& row : rows) {
        for (std::size_t n = 1; n <= platform::text::Utf16Length(row); ++n) {
            expected.push_back(prefix + platform::text::Utf16Last(row, n));
        }
        prefix += row + "\n";
        expected.push_back(prefix);
    }
    // Two frames for each expected label, the last of which lets the Next button appear.
    std::vector<std::string> labels = Frames(static_cast<int>(2 * expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Labels at even positions are the first frames of their units. The assertion stops at the
        // first mismatch, since all later labels would be off as well.
        ASSERT_EQ(labels[2 * i], expected[i]) << "label " << i;
    }
    EXPECT_TRUE(Shown("ButtonNext"));
}

TEST_F(TypewriterTest, DockingFollowsTheActorsHolderArrowAndWidth) {
    engine::Object* granny = scene.game.engine.Find("Canvas/Panel/Talk/Actor_Granny");
    engine::Object* arrow = granny->FindChild("HolderTexBox/Arrow");
    box().SetPosition(granny);
    // The box is moved in the object tree: it becomes a child of the actor's own position holder,
    // and its arrow reference changes to that actor's arrow.
    EXPECT_EQ(box().Owner().Parent(), granny->FindChild("HolderTexBox/PositionTexBox"));
    EXPECT_EQ(box().imgArrow.Get(), arrow);
    EXPECT_FALSE(arrow->ActiveSelf());
    EXPECT_EQ(box().Owner().Width(), 610);
    scene.Step(60);
    EXPECT_TRUE(arrow->ActiveSelf());  // the line typed on docking is complete
    // The common holder brings no arrow, so the reference must be cleared; otherwise it would
    // still point to Granny's.
    box().SetPosition(scene.game.engine.Find("Canvas/Panel/Talk/Actor_Text"));
    EXPECT_EQ(box().imgArrow.Get(), nullptr);
}

}  // namespace
