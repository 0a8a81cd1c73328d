/*
 * Adds the `lint` subcommand, which gathers the findings of the story checks and then the layout
 * checks in one report, so the totals cover both. The report is printed whole, as JSON or as one
 * text line per finding with a summary, before the outcome is decided. Errors make the command
 * fail; warnings alone do not.
 */
#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>

#include "app/AppContext.h"
#include "app/Commands.h"
#include "app/ContentFolder.h"
#include "app/LayoutLint.h"
#include "story/ContentLint.h"

namespace app {

namespace {

struct LintOptions {
    std::filesystem::path content;
    bool json = false;
};

// A finding's file as the working folder reaches it, so that editors and terminals can open it.
TemplateStory::LintFinding FromHere(TemplateStory::LintFinding finding,
                                    const std::filesystem::path& content) {
    // The finding is a copy, so the report keeps its path relative to the content folder and only
    // the printed one changes.
    finding.file = Shown(content / finding.file);
    return finding;
}

void PrintJson(const TemplateStory::LintReport& report, const std::filesystem::path& content) {
    // Starting from an array rather than a null value makes a run without findings print an empty
    // list.
    nlohmann::json findings = nlohmann::json::array();
    for (const TemplateStory::LintFinding& found : report.Findings()) {
        TemplateStory::LintFinding f = FromHere(found, content);
        findings.push_back(
            {{"file", f.file},
             {"line", f.line},
             {"column", f.column},
             {"severity", f.severity == TemplateStory::LintSeverity::Error ? "error" : "warning"},
             {"message", f.message}});
    }
    nlohmann::json out = {{"findings", findings},
                          {"errors", report.Errors()},
                          {"warnings", report.Warnings()},
                          {"files", report.Files()}};
    fmt::print("{}\n", out.dump(2));
}

}  // namespace

void AddLintCommand(CLI::App& root) {
    // Parsing happens after this function has returned; the callback's copy of the pointer keeps
    // alive the fields that the options below write to.
    auto options = std::make_shared<LintOptions>();
    CLI::App* lint = root.add_subcommand(
        "lint",
        "Check a content tree: every file the game reads, in every language with a string table, and the "
        "layouts");
    lint->add_option("--content", options->content,
                     "Content folder holding TemplateStory/ (the bundled story by default)");
    lint->add_flag("--json", options->json, "Machine-readable output");
    lint->callback([options] {
        std::optional<std::filesystem::path> content = FindContent(options->content);
        std::error_code error;
        // The content is dereferenced right after this, so the code depends on Fail not returning.
        if (!content) {
            Fail(NoContentFound());
        }
        // With the error code passed in, a folder that cannot be examined counts as absent instead
        // of throwing.
        if (!std::filesystem::is_directory(*content / "TemplateStory", error)) {
            Fail(fmt::format("No story in {}: it holds no TemplateStory folder", Shown(*content)));
        }
        TemplateStory::LintReport report = TemplateStory::ContentLint(*content).Run();
        LayoutLint(*content).Run(report);
        if (options->json) {
            PrintJson(report, *content);
        } else {
            for (const TemplateStory::LintFinding& finding : report.Findings()) {
                fmt::print("{}\n", FromHere(finding, *content).Format());
            }
            fmt::print("{}\n", report.Summary());
        }
        // Thrown after the printing, so a failing run still shows its findings: two warnings end
        // with status 0, one error with 1.
        if (report.Errors() > 0) {
            throw CLI::RuntimeError(1);
        }
    });
}

}  // namespace app
