#include <gtest/gtest.h>

#include <filesystem>

#include "support/Paths.h"

namespace {

std::string Lint(const std::filesystem::path& content, int& status, const std::string& flags = "") {
    std::string output;
    status = testsupport::RunCommand(
        testsupport::Binary().string() + " lint --content '" + content.string() + "' " + flags + " 2>&1",
        output);
    return output;
}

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
    std::filesystem::copy(
        lint / "unknown-action", dir.Path(),
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    int status = -1;
    std::string output = Lint(dir.Path(), status);
    EXPECT_EQ(status, 1) << output;
    EXPECT_EQ(output,
              "TemplateStory/XML/2/_usa/scene_3.xml:4: error: item 1, line 1: no action is named 'Dance'\n"
              "TemplateStory/XML/2/_fr/scene_3.xml:4: error: item 1, line 1: no action is named 'Dance'\n"
              "lint: 2 errors, 0 warnings in 13 files\n");

    output = Lint(dir.Path(), status, "--json");
    EXPECT_EQ(status, 1);
    EXPECT_NE(output.find("\"severity\": \"error\""), std::string::npos) << output;
    EXPECT_NE(output.find("\"errors\": 2"), std::string::npos) << output;
}

}  // namespace
