#pragma once
// The findings of one content check, written the way compilers write theirs
// ("file:line: error: message", "file:line:column: ..." where the column is known) so that
// editors can jump to them.
#include <string>
#include <string_view>
#include <vector>

namespace TemplateStory {

enum class LintSeverity { Warning, Error };

struct LintFinding {
    std::string file;  // relative to the content root, with its extension
    int line = 0;      // 1-based; 0 when the file has no line to point at
    LintSeverity severity = LintSeverity::Error;
    std::string message;
    int column = 0;  // 1-based; 0 when unknown

    std::string Format() const;
    bool operator==(const LintFinding&) const = default;
};

class LintReport {
public:
    // A finding already in the report is kept once.
    void Add(LintFinding finding);
    void Error(std::string file, int line, std::string message, int column = 0);
    void Warning(std::string file, int line, std::string message, int column = 0);
    void CountFile() { ++files_; }

    // Grouped by file in the order the files first appear, by line within a file.
    std::vector<LintFinding> Findings() const;
    int Errors() const;
    int Warnings() const;
    int Files() const { return files_; }
    // "lint: 1 error, 2 warnings in 63 files"
    std::string Summary() const;

private:
    std::vector<LintFinding> findings_;
    int files_ = 0;
};

}  // namespace TemplateStory
