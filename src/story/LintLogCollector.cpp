/*
 * Turns captured log lines into findings: SplitPlace takes a leading place off the text,
 * RelativeFile brings the file name into the form the checker uses, and Covered then drops
 * messages the record checks report themselves. Each Collect empties the capture, so it has to be
 * called after one reader and before the next for lines without a place to reach the right file.
 */
#include "story/LintLogCollector.h"

#include <array>
#include <charconv>
#include <optional>

namespace TemplateStory {

namespace {

// Record-level texts (the action splitter's, the enum lookup's, the answer range check's): the
// checker finds the same faults in the records and places them on their element.
constexpr std::array<std::string_view, 4> kCoveredByRecordChecks{
    "Action prazana string.", "Action bez parametara: ", "GetEnumType :", "Ne postoji responese: "};

// The views point into the logged text, so a Placed must be used up before the capture is cleared.
// Column 0 means that none was given.
struct Placed {
    std::string_view file;
    int line = 0;
    int column = 0;
    std::string_view message;
};

// Reads a run of digits at `pos`; none if there is none.
std::optional<int> DigitsAt(std::string_view text, std::size_t& pos) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data() + pos, text.data() + text.size(), value);
    // A number too large for int gives none as well, and `pos` moves only on success.
    if (ec != std::errc() || end == text.data() + pos) {
        return std::nullopt;
    }
    pos = static_cast<std::size_t>(end - text.data());
    return value;
}

// "<file>:<line>: <message>" or "<file>:<line>:<column>: <message>".
std::optional<Placed> SplitPlace(std::string_view text) {
    for (std::size_t colon = text.find(':'); colon != std::string_view::npos;
         colon = text.find(':', colon + 1)) {
        std::size_t pos = colon + 1;
        std::optional<int> line = DigitsAt(text, pos);
        if (!line) {
            continue;
        }
        std::optional<int> column;
        // A space after the second colon means the message starts there, as in "a.xml:12: text";
        // "a.xml:12:7: text" has column 7.
        if (pos < text.size() && text[pos] == ':' && pos + 1 < text.size() && text[pos + 1] != ' ') {
            ++pos;
            if (!(column = DigitsAt(text, pos))) {
                continue;
            }
        }
        if (text.substr(pos, 2) == ": " && colon > 0) {
            return Placed{text.substr(0, colon), *line, column.value_or(0), text.substr(pos + 2)};
        }
    }
    return std::nullopt;
}

bool Covered(std::string_view message) {
    for (std::string_view prefix : kCoveredByRecordChecks) {
        if (message.starts_with(prefix)) {
            return true;
        }
    }
    return false;
}

}  // namespace

LintLogCollector::LintLogCollector(std::filesystem::path contentRoot) : root_(std::move(contentRoot)) {}

std::string LintLogCollector::RelativeFile(std::string_view name) const {
    std::filesystem::path path(name);
    if (path.is_absolute()) {
        std::filesystem::path relative = path.lexically_relative(root_);
        // A path outside the root would begin with "..", and it stays absolute instead.
        if (!relative.empty() && *relative.begin() != "..") {
            path = relative;
        }
    }
    // The extension is appended, not replaced, so "a.b" becomes "a.b.xml".
    if (path.extension() != ".xml") {
        path += ".xml";
    }
    return path.generic_string();
}

std::vector<LintFinding> LintLogCollector::Collect(LintReport& report, std::string_view file) {
    std::vector<LintFinding> collected;
    for (const platform::LogCapture::Line& logged : capture_.Lines()) {
        LintSeverity severity =
            logged.channel == platform::LogChannel::Error ? LintSeverity::Error : LintSeverity::Warning;
        std::optional<Placed> placed = SplitPlace(logged.text);
        LintFinding finding = placed ? LintFinding{RelativeFile(placed->file), placed->line, severity,
                                                   std::string(placed->message), placed->column}
                                     : LintFinding{std::string(file), 1, severity, logged.text};
        if (!Covered(finding.message)) {
            // Copied here because the next line moves the finding away.
            collected.push_back(finding);
            report.Add(std::move(finding));
        }
    }
    capture_.Clear();
    return collected;
}

}  // namespace TemplateStory
