#include <gtest/gtest.h>

#include <filesystem>

#include "story/ContentLint.h"
#include "support/Paths.h"

// The story that ships with the game stays free of every finding, warnings included.
TEST(BundledStory, PassesLint) {
    std::filesystem::path content = testsupport::SourceDir() / "content";
    if (!std::filesystem::exists(content / "TemplateStory/XML/StoryBook.xml")) {
        GTEST_SKIP() << "no bundled story yet";
    }
    TemplateStory::LintReport report = TemplateStory::ContentLint(content).Run();
    std::string findings;
    for (const TemplateStory::LintFinding& f : report.Findings()) {
        findings += "\n  " + f.Format();
    }
    EXPECT_EQ(report.Errors(), 0) << findings;
    EXPECT_EQ(report.Warnings(), 0) << findings;
    EXPECT_GT(report.Files(), 3);
}
