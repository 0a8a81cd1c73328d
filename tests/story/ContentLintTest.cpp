/*
 * Lints small content trees built in temporary directories and compares the findings with an
 * expected file, line, severity and message fragment. Most trees are a shared base with one
 * fixture directory copied over it, so a parameterised case isolates what its overlay changes.
 * LintFixture builds the tree and runs the linter, the Case values drive the comparison, and
 * Describe turns a report into text for failed assertions. Separate tests cover the plain base, a
 * tree without string tables, the restoring of global state, and the UTF-8 check, which needs no
 * files.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <filesystem>

#include "platform/Services.h"
#include "progress/GlobalVariables.h"
#include "story/ContentLint.h"
#include "story/ContentLintUtf8.h"
#include "support/Paths.h"

namespace {

namespace fs = std::filesystem;
using TemplateStory::ContentLint;
using TemplateStory::LintFinding;
using TemplateStory::LintReport;
using TemplateStory::LintSeverity;

constexpr auto E = LintSeverity::Error;
constexpr auto W = LintSeverity::Warning;

// File, line and severity must match exactly, while the fragment only has to occur somewhere in
// the message. An empty fragment accepts any message, because a search for an empty string
// succeeds at position 0.
struct Expected {
    std::string file;  // under TemplateStory/XML/
    int line;
    LintSeverity severity;
    std::string fragment;  // part of the message
};

struct Case {
    std::string fixture;  // overlay on the base tree under tests/fixtures/lint/
    // Listed in the report's own order, since the test compares the two lists index by index.
    std::vector<Expected> findings;

    // The case's own label in test output, not a dump of its bytes.
    friend void PrintTo(const Case& c, std::ostream* out) { *out << c.fixture; }
};

std::string Describe(const LintReport& report) {
    std::string text;
    for (const LintFinding& f : report.Findings()) {
        text += "\n  " + f.Format();
    }
    return text;
}

// The base tree with the fixture's files laid over it.
LintReport LintFixture(const std::string& fixture, const fs::path& into) {
    const fs::path lint = testsupport::Fixture("fixtures/lint");
    fs::copy(lint / "base", into, fs::copy_options::recursive);
    // An empty name means the base alone. Without this check, lint / "" would name the parent of
    // all fixtures and copy every one of them into the tree.
    if (!fixture.empty()) {
        // An overlay can add or replace files but cannot remove one from the base. Without
        // overwrite_existing, fs::copy throws as soon as a file is already there.
        fs::copy(lint / fixture, into, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    return ContentLint(into).Run();
}

TEST(ContentLint, BaseTreeIsClean) {
    testsupport::TempDir dir;
    LintReport report = LintFixture("", dir.Path());
    EXPECT_EQ(report.Findings().size(), 0u) << Describe(report);
    // two string tables, book, actor names, catalogue, four scenes in two languages
    EXPECT_EQ(report.Files(), 13);
    EXPECT_EQ(report.Summary(), "lint: 0 errors, 0 warnings in 13 files");
}

TEST(ContentLint, WithoutStringTablesSaysSoAndNamesTheUnreadScenes) {
    testsupport::TempDir dir;
    fs::copy(testsupport::Fixture("fixtures/lint/base"), dir.Path(), fs::copy_options::recursive);
    // Since an overlay cannot delete files, this test copies the base itself and then removes the
    // directory.
    fs::remove_all(dir.Path() / "TemplateStory/XML/Language");
    LintReport report = ContentLint(dir.Path()).Run();
    EXPECT_EQ(report.Errors(), 1) << Describe(report);
    EXPECT_EQ(
        report.Findings().front().Format(),
        "TemplateStory/XML/Language/Language_usa.xml:1: error: no string table of an accepted language, so "
        "no language to check the scenes in");
    EXPECT_EQ(report.Warnings(), 8) << Describe(report);  // every scene file, none of them read
}

// Puts recognisable values into the globals, runs the linter and expects the same values
// afterwards. Comparing the book by address also catches a replacement with equal contents.
TEST(ContentLint, GivesTheGameStateBack) {
    TemplateStory::GlobalVariables::storyBook = std::make_unique<TemplateStory::StoryBook>();
    TemplateStory::StoryBook* before = TemplateStory::GlobalVariables::storyBook.get();
    TemplateStory::GeneralGlobalVariables::strMyLanguage = "_ar";
    // Held by value, so a change of the current services during the run cannot alter what they are
    // compared with.
    platform::Services services = platform::Services::Current();
    ContentLint(testsupport::Fixture("fixtures/lint/base")).Run();
    EXPECT_EQ(TemplateStory::GlobalVariables::storyBook.get(), before);
    EXPECT_EQ(TemplateStory::GeneralGlobalVariables::strMyLanguage, "_ar");
    EXPECT_EQ(platform::Services::Current().resources, services.resources);
    EXPECT_EQ(platform::Services::Current().store, services.store);
    // The globals outlive this test, so a later test in the same process would otherwise start
    // with "_ar" and this book.
    TemplateStory::GlobalVariables::ResetForTests();
    TemplateStory::GeneralGlobalVariables::ResetForTests();
}

class ContentLintFinds : public testing::TestWithParam<Case> {};

TEST_P(ContentLintFinds, ExactlyItsFinding) {
    const Case& c = GetParam();
    testsupport::TempDir dir;
    LintReport report = LintFixture(c.fixture, dir.Path());
    std::vector<LintFinding> found = report.Findings();
    // Must be an ASSERT: the loop indexes both lists with the same i, and a surplus finding would
    // read past the end of c.findings.
    ASSERT_EQ(found.size(), c.findings.size()) << Describe(report);
    for (std::size_t i = 0; i < found.size(); ++i) {
        const Expected& want = c.findings[i];
        EXPECT_EQ(found[i].file, "TemplateStory/XML/" + want.file) << Describe(report);
        EXPECT_EQ(found[i].line, want.line) << Describe(report);
        EXPECT_EQ(found[i].severity, want.severity) << Describe(report);
        EXPECT_NE(found[i].message.find(want.fragment), std::string::npos) << Describe(report);
    }
}

// Relative to TemplateStory/XML/, which the test prepends before comparing.
const std::string kScene3Usa = "2/_usa/scene_3.xml";
const std::string kScene3Fr = "2/_fr/scene_3.xml";

// A fault written into the scene in both languages is found once per file.
std::vector<Expected> InBoth(int line, LintSeverity severity, const std::string& fragment) {
    // The _usa entry comes first because the comparison goes by position. One line number serves
    // both, so the fault has to stand on the same line in the two files.
    return {{kScene3Usa, line, severity, fragment}, {kScene3Fr, line, severity, fragment}};
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, ContentLintFinds,
    testing::Values(
        // What the readers report, in their own words.
        Case{"malformed-scene", {{kScene3Fr, 4, E, ""}}},
        // ...and nothing more for the element: its record holds defaults, not the author's values.
        Case{"missing-attribute", InBoth(4, E, "without the attribute \"actor\"")},
        Case{"catalogue-reader", {{"EditorCharacter.xml", 7, E, "red"}}},
        Case{"closing-rule", {{"StoryBook.xml", 12, E, ""}}},
        Case{"language-code", {{"Language/Language_xx.xml", 1, E, "Jezik --_xx-- ne postoji"}}},
        // Across languages.
        Case{"missing-scene", {{"StoryBook.xml", 18, E, "scene_4 of chapter 2 has no script in _fr"}}},
        Case{"structure-lines", {{kScene3Fr, 3, E, "differs from _usa: item 1: 2 lines, not 1"}}},
        Case{"structure-actions", {{kScene3Fr, 4, E, "differs from _usa: item 1, line 1: actions"}}},
        Case{"missing-title", {{"StoryBook.xml", 3, E, "chapter 1 has no title in _fr"}}},
        Case{"actor-name", {{"ActorNames.xml", 8, W, "actor 'Anna' has no display name in _fr"}}},
        Case{"short-string-table", {{"Language/Language_fr.xml", 2, E, "has 20 entries"}}},
        Case{"unread-file", {{"1/_usa/scene_9.xml", 1, W, "never reads this file"}}},
        // The records of one file.
        Case{"unknown-actor", InBoth(4, E, "actor 'Bob' is not in the actor catalogue")},
        Case{"bad-emotion", InBoth(4, E, "emotion 'Happy' is not one of Neutral, Joy")},
        Case{"unknown-action", InBoth(4, E, "no action is named 'Dance'")},
        Case{"missing-parameter", InBoth(4, E, "'ClockSet' needs 2 parameters, has 1")},
        Case{"extra-parameter", InBoth(4, W, "'SoundOn' takes 1 parameter, has 2; the rest are ignored")},
        Case{"empty-action", InBoth(4, E, "empty action")},
        Case{"next-scene-unknown", InBoth(4, E, "NextScene goes to 'scene_9'")},
        Case{"next-scene-early",
             {{"1/_usa/scene_1.xml", 4, E, "NextScene goes to 'scene_3', which is not a scene of chapter 1"},
              {"1/_fr/scene_1.xml", 4, E, "NextScene goes to 'scene_3'"}}},
        Case{"idresponse", InBoth(9, E, "item 1, answer 2: idResponse 1 names no response")},
        Case{"no-answers", InBoth(3, E, "a choice without answers")},
        Case{"chapter-state", {{"StoryBook.xml", 12, E, "chapter 2: the state is none of"}}},
        Case{"first-chapter-waits",
             {{"StoryBook.xml", 3, W, "chapter 1 is the first and starts FreeToUnlock"}}}),
    [](const testing::TestParamInfo<Case>& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, so
        // "bad-emotion" becomes "bad_emotion". Two fixtures that differ only in '-' and '_' would
        // collide.
        std::string name = info.param.fixture;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

TEST(ContentLintUtf8, FindsTheFirstByteThatIsNotUtf8) {
    // Valid text mixing ASCII with sequences of two, three and four bytes; nullopt means that no
    // invalid byte was found.
    EXPECT_EQ(TemplateStory::InvalidUtf8("plain, \xc4\x86iri\xc4\x87, \xe6\x97\xa5, \xf0\x9f\x99\x82"),
              std::nullopt);
    struct Bad {
        std::string_view text;
        std::size_t offset;
    };
    // The offset is where the faulty sequence starts, not where it breaks: "a\xc4" ends too early
    // but reports 1, the position of its lead byte. The cases include stray continuation bytes,
    // overlong forms, a surrogate and a value above the Unicode range.
    for (const Bad& bad :
         {Bad{"ab\x80", 2}, Bad{"a\xc4", 1}, Bad{"\xc0\xaf", 0}, Bad{"x\xe0\x80\xaf", 1},
          Bad{"\xed\xa0\x80", 0}, Bad{"\xf4\x90\x80\x80", 0}, Bad{"ok\xff", 2}, Bad{"\xc4x", 0}}) {
        EXPECT_EQ(TemplateStory::InvalidUtf8(bad.text), bad.offset) << ::testing::PrintToString(bad.text);
    }
}

}  // namespace
