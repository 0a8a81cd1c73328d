/*
 * Runs the program's lint command on small story trees and checks its exit status and the text it
 * prints. Except for the clean tree, which is read where it lies, each test copies the base
 * fixture into a temporary folder, spoils or extends the copy, and hands it to one shared helper.
 * The helper cuts the folder's own path out of the output, so expected texts can be written out in
 * full whatever the folder is called. The files must be complete before the helper runs, and the
 * exit status may be looked at only after it returns.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/Paths.h"

namespace {

// Returns standard output and standard error merged, and hands the exit status back through
// `status`. `flags` reaches the shell unquoted, so several options may be given in one string.
std::string Lint(const std::filesystem::path& content, int& status, const std::string& flags = "") {
    std::string output;
    status = testsupport::RunCommand(
        testsupport::Binary().string() + " lint --content '" + content.string() + "' " + flags + " 2>&1",
        output);
    // Files are named as the working folder reaches them; the rest of the name is the tree's.
    const std::string prefix = content.string() + "/";
    // The search resumes at `at` itself, because the erase moves the following text down to that
    // position. The prefix holds at least its slash, so it is never empty and the loop comes to an
    // end.
    for (std::size_t at = output.find(prefix); at != std::string::npos; at = output.find(prefix, at)) {
        output.erase(at, prefix.size());
    }
    return output;
}

// A tree without findings still prints its summary line, and nothing else on either stream.
TEST(LintCommand, CleanTreeExitsZeroWithSummary) {
    int status = -1;
    std::string output = Lint(testsupport::Fixture("fixtures/lint/base"), status);
    EXPECT_EQ(status, 0) << output;
    EXPECT_EQ(output, "lint: 0 errors, 0 warnings in 13 files\n");
}

TEST(LintCommand, ErrorsExitOneAndPrintOneLineEach) {
    testsupport::TempDir dir;
    const auto lint = testsupport::Fixture("fixtures/lint");
    std::filesystem::copy(lint / "base", dir.Path(), std::filesystem::copy_options::recursive);
    // The overlay has files of the same names as the base; without overwrite_existing the copy
    // would throw at the first of them.
    std::filesystem::copy(
        lint / "unknown-action", dir.Path(),
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    int status = -1;
    std::string output = Lint(dir.Path(), status);
    EXPECT_EQ(status, 1) << output;
    // The comparison fixes the order as well: the _usa finding comes before the _fr one, which is
    // not alphabetical.
    EXPECT_EQ(output,
              "TemplateStory/XML/2/_usa/scene_3.xml:4: error: item 1, line 1: no action is named 'Dance'\n"
              "TemplateStory/XML/2/_fr/scene_3.xml:4: error: item 1, line 1: no action is named 'Dance'\n"
              "lint: 2 errors, 0 warnings in 13 files\n");

    // The same tree again, now as JSON; only the severity and the error count are looked for, so
    // the layout of the rest may change.
    output = Lint(dir.Path(), status, "--json");
    EXPECT_EQ(status, 1);
    EXPECT_NE(output.find("\"severity\": \"error\""), std::string::npos) << output;
    EXPECT_NE(output.find("\"errors\": 2"), std::string::npos) << output;
}

// The layouts are read with the game's loaders: game component types are known, and a broken
// build list, layout or controller and a byte that is not UTF-8 are findings with their place.
TEST(LintCommand, ReadsTheLayoutsAndTheirControllers) {
    testsupport::TempDir dir;
    const auto fixtures = testsupport::Fixture("fixtures/lint");
    const auto overlay =
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing;
    std::filesystem::copy(fixtures / "base", dir.Path(), overlay);
    std::filesystem::copy(fixtures / "layouts", dir.Path(), overlay);
    int status = -1;
    std::string output = Lint(dir.Path(), status);
    EXPECT_EQ(status, 0) << output;
    EXPECT_EQ(output, "lint: 0 errors, 0 warnings in 17 files\n");

    const std::filesystem::path layouts = dir.Path() / "TemplateStory/Layouts";
    // Each unnamed stream is closed at the end of its statement, so the text is on disk before the
    // command starts.
    std::ofstream(layouts / "BuildList.xml", std::ios::trunc) << "garbage";
    std::ofstream(layouts / "StoryScene.xml", std::ios::trunc)
        << "<Layout>\n  <Object name=\"X\xc3\"/>\n</Layout>";
    std::ofstream(dir.Path() / "TemplateStory/Animations/Fade.controller.xml", std::ios::trunc)
        << "<controller/>";
    output = Lint(dir.Path(), status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(output,
              "TemplateStory/Layouts/StoryScene.xml:2:18: error: invalid UTF-8: byte 0xc3 at offset 26\n"
              "TemplateStory/Layouts/BuildList.xml:1:8: error: No document element found\n"
              "TemplateStory/Animations/Fade.controller.xml:1: error: the controller has no usable layer\n"
              "TemplateStory/Layouts/Loading.xml:8: error: \"controller\" refused the value "
              "\"TemplateStory/Animations/Fade\"\n"
              "lint: 4 errors, 0 warnings in 17 files\n");
}

// A piece in a subfolder is checked where a scene includes it, with the paths it has there.
TEST(LintCommand, IncludedPiecesAreCheckedInPlace) {
    testsupport::TempDir dir;
    std::filesystem::copy(testsupport::Fixture("fixtures/lint/base"), dir.Path(),
                          std::filesystem::copy_options::recursive);
    const std::filesystem::path layouts = dir.Path() / "TemplateStory/Layouts";
    // An output stream creates no folders: without this the write of Rigs/Me.xml would fail
    // silently.
    std::filesystem::create_directories(layouts / "Rigs");
    std::ofstream(layouts / "BuildList.xml") << "<BuildList><Scene name=\"Stage\"/></BuildList>";
    std::ofstream(layouts / "Rigs/Me.xml")
        << "<Layout>\n<Object name=\"Me\"><Component type=\"Button\">\n"
           "<Listener event=\"onClick\" target=\"Actors/Me/Me\" method=\"SetActive\" bool=\"false\"/>\n"
           "<Listener event=\"onClick\" target=\"Actors/Me/Gone\" method=\"SetActive\" bool=\"false\"/>\n"
           "</Component></Object>\n</Layout>";
    std::ofstream(layouts / "Stage.xml") << "<Layout><Object name=\"Actors\"><Object name=\"Me\"><Include "
                                            "layout=\"Rigs/Me\"/></Object></Object></Layout>";
    int status = -1;
    std::string output = Lint(dir.Path(), status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(
        output,
        "TemplateStory/Layouts/Rigs/Me.xml:4: error: the listener's target \"Actors/Me/Gone\" is missing\n"
        "lint: 1 error, 0 warnings in 15 files\n");
}

// A book without chapters is one error, not a warning for every scene file.
TEST(LintCommand, ABookWithoutChaptersIsOneError) {
    testsupport::TempDir dir;
    std::filesystem::copy(testsupport::Fixture("fixtures/lint/base"), dir.Path(),
                          std::filesystem::copy_options::recursive);
    std::ofstream(dir.Path() / "TemplateStory/XML/StoryBook.xml", std::ios::trunc) << "<storyBook/>";
    int status = -1;
    // The total falls from the base tree's 13 files to 5 once the book names no chapters.
    EXPECT_EQ(Lint(dir.Path(), status),
              "TemplateStory/XML/StoryBook.xml:1: error: the book has no chapters\n"
              "lint: 1 error, 0 warnings in 5 files\n");
    EXPECT_EQ(status, 1);
}

// Input nested 100,000 elements deep is read without recursion: the readers of books, scenes and
// controllers report it like any other fault.
TEST(LintCommand, DeeplyNestedFilesAreReadWithoutRecursion) {
    testsupport::TempDir dir;
    const auto overlay =
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing;
    std::filesystem::copy(testsupport::Fixture("fixtures/lint/base"), dir.Path(), overlay);
    std::filesystem::copy(testsupport::Fixture("fixtures/lint/layouts"), dir.Path(), overlay);
    auto nested = [](const std::string& root, const std::string& open, const std::string& close) {
        std::string text = "<" + root + ">";
        for (int i = 0; i < 100000; ++i) {
            text += open;
        }
        for (int i = 0; i < 100000; ++i) {
            text += close;
        }
        return text + "</" + root + ">";
    };
    const std::filesystem::path story = dir.Path() / "TemplateStory";
    std::ofstream(story / "XML/2/_usa/scene_3.xml", std::ios::trunc)
        << nested("scene", "<storyItem type=\"Narator\">", "</storyItem>");
    std::ofstream(story / "Animations/Fade.controller.xml", std::ios::trunc)
        << nested("controller", "<layer name=\"Base\">", "</layer>");
    int status = -1;
    std::string output = Lint(dir.Path(), status);
    EXPECT_EQ(status, 1) << output;
    EXPECT_NE(output.find("Fade.controller.xml:1: error: the controller has no usable layer"),
              std::string::npos)
        << output;
    // The book is spoiled only after the first run, since fewer files are checked when it has no
    // chapters, as the test above shows.
    std::ofstream(story / "XML/StoryBook.xml", std::ios::trunc)
        << nested("storyBook", "<chapter name=\"1\" state=\"Unlock\">", "</chapter>");
    output = Lint(dir.Path(), status);
    EXPECT_EQ(status, 1) << output;
}

// A story may link shared folders in, as the game follows links: they are checked as the story's
// own, and a link back up the tree is walked once.
TEST(LintCommand, LinkedFoldersAreCheckedOnce) {
    testsupport::TempDir dir;
    testsupport::TempDir shared;
    std::filesystem::copy(testsupport::Fixture("fixtures/lint/base"), dir.Path(),
                          std::filesystem::copy_options::recursive);
    // Three bytes stand before 0xff, a byte that UTF-8 never uses: offset 3 counts from zero,
    // column 4 from one.
    std::ofstream(shared.Path() / "Bad.xml") << "<a>\xff</a>";
    std::filesystem::create_directory_symlink(shared.Path(), dir.Path() / "TemplateStory/Shared");
    // The target is resolved from the link's own folder, so Loop leads back to the top of the tree
    // and a walk without a memory of visited folders would go round in it.
    std::filesystem::create_directory_symlink("..", dir.Path() / "TemplateStory/Loop");
    int status = -1;
    std::string output = Lint(dir.Path(), status);
    EXPECT_EQ(status, 1);
    // Bad.xml can also be reached through Loop, yet it is reported once, under its shortest path.
    EXPECT_EQ(output,
              "TemplateStory/Shared/Bad.xml:1:4: error: invalid UTF-8: byte 0xff at offset 3\n"
              "lint: 1 error, 0 warnings in 13 files\n");
}

}  // namespace
