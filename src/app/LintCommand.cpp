#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>

#include "app/Commands.h"
#include "story/ContentLint.h"

namespace app {

namespace {

struct LintOptions {
    std::filesystem::path content = "content";
    bool json = false;
};

void PrintJson(const TemplateStory::LintReport& report) {
    nlohmann::json findings = nlohmann::json::array();
    for (const TemplateStory::LintFinding& f : report.Findings()) {
        findings.push_back(
            {{"file", f.file},
             {"line", f.line},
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
    auto options = std::make_shared<LintOptions>();
    CLI::App* lint = root.add_subcommand(
        "lint", "Check a content tree: every file the game reads, in every language with a string table");
    lint->add_option("--content", options->content, "content root (holds TemplateStory/)")
        ->check(CLI::ExistingDirectory)
        ->capture_default_str();
    lint->add_flag("--json", options->json, "print the findings as JSON");
    lint->callback([options] {
        TemplateStory::LintReport report = TemplateStory::ContentLint(options->content).Run();
        if (options->json) {
            PrintJson(report);
        } else {
            for (const TemplateStory::LintFinding& finding : report.Findings()) {
                fmt::print("{}\n", finding.Format());
            }
            fmt::print("{}\n", report.Summary());
        }
        if (report.Errors() > 0) {
            throw CLI::RuntimeError(1);
        }
    });
}

}  // namespace app
