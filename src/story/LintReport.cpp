/*
 * Keeps findings in order of arrival without repeats and sorts only a copy when they are asked
 * for, so reading the report does not disturb it.
 */
#include "story/LintReport.h"

#include <fmt/format.h>

#include <algorithm>

namespace TemplateStory {

namespace {

std::string Counted(int n, std::string_view word) {
    return fmt::format("{} {}{}", n, word, n == 1 ? "" : "s");
}

}  // namespace

// A column of 0 stands for an unknown one and is left out of the place.
std::string LintFinding::Format() const {
    std::string place =
        column > 0 ? fmt::format("{}:{}:{}", file, line, column) : fmt::format("{}:{}", file, line);
    return fmt::format("{}: {}: {}", place, severity == LintSeverity::Error ? "error" : "warning", message);
}

// A fault reported twice is stored once, so it also counts once in the totals.
void LintReport::Add(LintFinding finding) {
    if (std::find(findings_.begin(), findings_.end(), finding) == findings_.end()) {
        findings_.push_back(std::move(finding));
    }
}

void LintReport::Error(std::string file, int line, std::string message, int column) {
    Add({std::move(file), line, LintSeverity::Error, std::move(message), column});
}

void LintReport::Warning(std::string file, int line, std::string message, int column) {
    Add({std::move(file), line, LintSeverity::Warning, std::move(message), column});
}

std::vector<LintFinding> LintReport::Findings() const {
    // Files keep the order of their first finding: b:9, a:4, b:2 comes out as b:2, b:9, a:4. The
    // views point into findings_ and not into the copy, whose strings move about during the sort.
    std::vector<std::string_view> fileOrder;
    for (const LintFinding& f : findings_) {
        if (std::find(fileOrder.begin(), fileOrder.end(), f.file) == fileOrder.end()) {
            fileOrder.push_back(f.file);
        }
    }
    auto rank = [&](const LintFinding& f) {
        return std::find(fileOrder.begin(), fileOrder.end(), f.file) - fileOrder.begin();
    };
    std::vector<LintFinding> sorted = findings_;
    // A stable sort leaves findings at the same line and column in order of arrival.
    std::stable_sort(sorted.begin(), sorted.end(), [&](const LintFinding& a, const LintFinding& b) {
        auto ra = rank(a), rb = rank(b);
        return ra != rb ? ra < rb : a.line != b.line ? a.line < b.line : a.column < b.column;
    });
    return sorted;
}

int LintReport::Errors() const {
    return static_cast<int>(std::count_if(findings_.begin(), findings_.end(), [](const LintFinding& f) {
        return f.severity == LintSeverity::Error;
    }));
}

int LintReport::Warnings() const {
    // Whatever is not an error counts as a warning, which holds while there are just these two
    // severities.
    return static_cast<int>(findings_.size()) - Errors();
}

std::string LintReport::Summary() const {
    return fmt::format("lint: {}, {} in {}", Counted(Errors(), "error"), Counted(Warnings(), "warning"),
                       Counted(files_, "file"));
}

}  // namespace TemplateStory
