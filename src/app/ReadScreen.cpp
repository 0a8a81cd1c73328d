/*
 * Turns story lines, answers and notices into rows of text on standard output. ForStandardOutput
 * works out a style from the environment and the terminal, and the printing methods then only read
 * it. Spoken text has its placeholders replaced first, then goes through Print, which wraps it and
 * adds italics last, so that escape sequences never count as columns. Player, avatar and speaker
 * names are read from GlobalVariables at each call, so they must be set before a line is shown.
 */
#include "app/ReadScreen.h"

#include <fmt/format.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>

#include "progress/GlobalVariables.h"

namespace app {

namespace {

using TemplateStory::GeneralGlobalVariables;
using TemplateStory::GlobalVariables;

// The search goes on behind the inserted text, so a name that itself contains `from` is not
// replaced again and the loop ends. `from` must not be empty.
void ReplaceAll(std::string& text, std::string_view from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// Characters, not bytes: continuation bytes of UTF-8 take no column.
int Columns(std::string_view text) {
    int count = 0;
    for (char c : text) {
        // "é" is the bytes C3 A9: the first counts, the second masks to 0x80 and does not.
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

// Matches whole ids, while SpeakerName looks for "Narator" anywhere in the id. "Shadow" is set in
// italics but may still have a display name.
bool Narration(const std::string& actor) {
    return actor == "Narator" || actor == "Shadow";
}

}  // namespace

ReadScreen::Style ReadScreen::ForStandardOutput(bool showActions) {
    Style style;
    style.showActions = showActions;
    // COLUMNS, as other tools read it, also asks for wrapping where the output is no terminal.
    const char* columns = std::getenv("COLUMNS");
    // Text that is no number gives 0, and a width under 20 counts as none: 80 wraps at 80, 15 does
    // not wrap.
    int asked = columns != nullptr ? std::atoi(columns) : 0;
    style.width = asked >= 20 ? asked : 0;
    if (isatty(STDOUT_FILENO) == 0) {
        return style;
    }
    const char* term = std::getenv("TERM");
    // NO_COLOR turns italics off by being set, whatever its value.
    style.italics = term != nullptr && std::string_view(term) != "dumb" && std::getenv("NO_COLOR") == nullptr;
    winsize size{};
    // The terminal's own width wins; when it is unknown or under 20, the one from COLUMNS stays.
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col >= 20) {
        style.width = size.ws_col;
    }
    return style;
}

void ReadScreen::Heading(const std::string& chapter, const std::string& scene) const {
    fmt::print("== {} / {} ==\n", chapter, scene);
}

void ReadScreen::ShowLine(const TemplateStory::Line& line) const {
    std::string text = line.textLine;
    bool thought = !text.empty() && text.front() == '#';
    if (thought) {
        // The speech box drops the marker and the character that closes it.
        text = text.size() >= 2 ? text.substr(1, text.size() - 2) : std::string();
    }
    // Names go in after the marker is removed and before the stars are added. Starred first, a
    // thought of just "****" would be six stars, and the name would replace the first four instead
    // of standing between two.
    text = WithNames(std::move(text));
    if (thought && !style_.italics) {
        text = "*" + text + "*";
    }
    std::string speaker = SpeakerName(line.actor);
    std::string prefix = speaker.empty() ? std::string() : speaker + ": ";
    fmt::print("{}", prefix);
    // The prefix stays upright, and its width is the indent: after "Anna: " further rows start 6
    // columns in, below the text.
    Print(text, Columns(prefix), thought || Narration(line.actor));
}

void ReadScreen::ShowActions(const std::vector<TemplateStory::ActionStory>& actions) const {
    if (!style_.showActions) {
        return;
    }
    for (const TemplateStory::ActionStory& action : actions) {
        if (!action.function) {
            continue;  // reported when the scene was parsed
        }
        std::string shown = "  > " + *action.function;
        for (const std::string& parameter : action.listParameter) {
            shown += " " + parameter;
        }
        fmt::print("{}\n", shown);
    }
}

void ReadScreen::ShowAnswers(const std::vector<TemplateStory::Answer>& answers) const {
    for (std::size_t i = 0; i < answers.size(); ++i) {
        // Numbered from 0, the same positions that AnswerSource::Next accepts.
        std::string prefix = fmt::format("  [{}] ", i);
        fmt::print("{}", prefix);
        Print(WithNames(answers[i].textAnswer), Columns(prefix), false);
    }
}

void ReadScreen::Say(std::string_view text) const {
    Print(text, 0, false);
}

void ReadScreen::Print(std::string_view text, int indent, bool italic) const {
    // Wraps only when more than 10 columns remain beside the indent: 80 with indent 6 wraps at 74,
    // 20 with indent 10 not at all.
    std::string shown = Wrap(text, style_.width > indent + 10 ? style_.width - indent : 0, indent);
    if (italic && style_.italics) {
        shown = "\x1b[3m" + shown + "\x1b[23m";
    }
    fmt::print("{}\n", shown);
}

std::string ReadScreen::WithNames(std::string text) {
    ReplaceAll(text, "****", GlobalVariables::strMyName);
    ReplaceAll(text, "++++", GlobalVariables::strMyAvatarName);
    return text;
}

// Fills rows greedily; `column` leaves the indent out, as Print has already taken it off the
// width. "one two three" at width 7 gives "one two" (3 + 1 + 3 = 7 fits) and then "three" (7 + 1 +
// 5 = 13 does not).
std::string ReadScreen::Wrap(std::string_view text, int width, int indent) {
    if (width <= 0 || Columns(text) <= width) {
        return std::string(text);
    }
    std::string out;
    int column = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = std::min(text.find(' ', start), text.size());
        std::string_view word = text.substr(start, end - start);
        int length = Columns(word);
        // A word longer than the width stays whole, and at the start of a row no break is put
        // before it.
        if (column > 0 && column + 1 + length > width) {
            out += "\n" + std::string(indent, ' ');
            column = 0;
        } else if (start > 0) {
            out += ' ';
            ++column;
        }
        out += word;
        column += length;
        std::size_t newline = word.rfind('\n');
        // A line break inside the word starts a new row, so only the characters after the last one
        // count.
        if (newline != std::string_view::npos) {
            column = Columns(word.substr(newline + 1));
        }
        start = end + 1;
    }
    return out;
}

std::string ReadScreen::SpeakerName(const std::string& actor) {
    if (actor == "Me") {
        return GlobalVariables::strMyName;
    }
    if (actor.find("Narator") != std::string::npos || actor == "Empty" || actor == "none") {
        return {};
    }
    // Only the display name: an actor's id may give away who is speaking before the story does.
    const auto* names = GlobalVariables::actorNamesByLang.Find(actor);
    const std::string* name = names ? names->Find(GeneralGlobalVariables::strMyLanguage) : nullptr;
    return name ? *name : std::string();
}

}  // namespace app
