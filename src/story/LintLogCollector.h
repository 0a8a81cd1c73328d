#pragma once
// Turns what the content readers log into findings: each warning or error line of the form
// "<file>:<line>[:<column>]: <what>" becomes a finding at that place, so the checker reports the
// readers' own words instead of parsing the files a second time.
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/Log.h"
#include "story/LintReport.h"

namespace TemplateStory {

class LintLogCollector {
public:
    explicit LintLogCollector(std::filesystem::path contentRoot);

    // Moves every warning and error logged since the last call into `report` and returns them. A
    // line without a place is charged to `file`, line 1. Messages about single records that the
    // checker reports itself, with a better place, are dropped.
    std::vector<LintFinding> Collect(LintReport& report, std::string_view file);
    // Forgets what was logged since the last call.
    void Discard() { capture_.Clear(); }

    // `name` as the readers print it (a resource path with or without extension, or a file path)
    // made relative to the content root, with the ".xml" extension.
    std::string RelativeFile(std::string_view name) const;

private:
    std::filesystem::path root_;
    platform::LogCapture capture_{platform::LogChannel::Warning};
};

}  // namespace TemplateStory
