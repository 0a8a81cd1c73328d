/*
 * Turns a script's text into a list of commands and a list of errors. ReadRunScript takes one line
 * at a time, strips comments and blanks, looks up the first word in kVerbs and lets ReadArguments
 * check the rest and fill the command. A bad line adds an error and reading goes on, so one pass
 * reports every bad line. Nothing is executed here.
 */
#include "engine/headless/RunScript.h"

#include <fmt/format.h>

#include <cctype>
#include <cmath>

#include "engine/core/ValueText.h"

namespace engine {

namespace {

struct VerbName {
    std::string_view name;
    ScriptVerb verb;
};

// Names are matched whole and with case. A verb added here without a case in ReadArguments is
// taken to have no arguments.
constexpr VerbName kVerbs[] = {
    {"frames", ScriptVerb::Frames},
    {"wait", ScriptVerb::Wait},
    {"tap", ScriptVerb::Tap},
    {"swipe", ScriptVerb::Swipe},
    {"type", ScriptVerb::Type},
    {"back", ScriptVerb::Back},
    {"pause", ScriptVerb::Pause},
    {"resume", ScriptVerb::Resume},
    {"host", ScriptVerb::Host},
    {"expect-active", ScriptVerb::ExpectActive},
    {"expect-inactive", ScriptVerb::ExpectInactive},
    {"expect-text", ScriptVerb::ExpectText},
    {"expect-prop", ScriptVerb::ExpectProp},
    {"screen", ScriptVerb::Screen},
    {"shot", ScriptVerb::Shot},
    {"quit", ScriptVerb::Quit},
};

// A script may run a long time, but never so long that a typo freezes a test for hours.
constexpr int kMaxFrames = 60 * 60 * 60;
// 3600 seconds, the same hour that the 216000 frames above make at 60 frames a second.
constexpr double kMaxSeconds = 60.0 * 60.0;

std::string_view Trim(std::string_view text) {
    // The carriage return is in the set so that files with Windows line ends read the same. A line
    // feed cannot occur, as lines are cut at it.
    std::size_t start = text.find_first_not_of(" \t\r");
    if (start == std::string_view::npos) {
        return {};
    }
    // Some letter is known to be there, so the search from the end cannot fail.
    return text.substr(start, text.find_last_not_of(" \t\r") - start + 1);
}

// Splits off the first word; `rest` keeps what follows, trimmed.
std::string_view FirstWord(std::string_view text, std::string_view& rest) {
    // The text must already be trimmed: a leading blank would give an empty word. An empty text
    // gives an empty word and an empty rest, which callers use to notice missing arguments.
    std::size_t space = text.find_first_of(" \t");
    std::string_view word = text.substr(0, space);
    rest = space == std::string_view::npos ? std::string_view() : Trim(text.substr(space));
    return word;
}

// "#rrggbb" or "#rrggbbaa" as a whole word: a colour, not a comment.
bool IsColourWord(std::string_view rest) {
    std::size_t digits = 0;
    // isxdigit is undefined for negative values, which a plain char can hold for non-ASCII text,
    // hence the cast.
    while (digits < rest.size() && std::isxdigit(static_cast<unsigned char>(rest[digits]))) {
        ++digits;
    }
    // The run of digits must also end the word, so "#ff0000x" is not a colour.
    return (digits == 6 || digits == 8) &&
           (digits == rest.size() || rest[digits] == ' ' || rest[digits] == '\t' || rest[digits] == '\r');
}

// A comment starts at `#` at the start of the line or after a blank; a `#` inside a word (a
// text such as "Answer#1") stays, and so does a colour written "#ff0000ff".
std::string_view StripComment(std::string_view line) {
    // In "expect-prop Logo tint #ff0000ff # red" the first # begins a colour and stays; the second
    // follows a blank and begins none, so the line is cut there. At the start of a line even
    // "#ff0000" is a comment, since no command begins with a colour.
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t') &&
            (i == 0 || !IsColourWord(line.substr(i + 1)))) {
            return line.substr(0, i);
        }
    }
    return line;
}

// "\n" in an expected text stands for a line break.
std::string ReadLineBreaks(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Other backslashes are copied as they are, including one at the very end, where there is
        // no next letter to look at.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Fills `command` from the arguments of its verb; an error text when they do not fit.
std::optional<std::string> ReadArguments(ScriptCommand& command, std::string_view rest) {
    switch (command.verb) {
        case ScriptVerb::Frames: {
            std::optional<int> frames = ParseInt(rest);
            // ParseInt gives none for an empty argument, so a bare "frames" ends up here too.
            if (!frames || *frames < 0 || *frames > kMaxFrames) {
                return fmt::format("frames takes a count from 0 to {}", kMaxFrames);
            }
            command.frames = *frames;
            return std::nullopt;
        }
        case ScriptVerb::Wait: {
            std::optional<float> seconds = ParseFloat(rest);
            if (!seconds || *seconds < 0 || *seconds > kMaxSeconds) {
                return fmt::format("wait takes seconds from 0 to {}", kMaxSeconds);
            }
            command.seconds = *seconds;
            return std::nullopt;
        }
        case ScriptVerb::Tap:
        case ScriptVerb::ExpectActive:
        case ScriptVerb::ExpectInactive:
            if (rest.empty()) {
                return "an object path is missing";
            }
            // The whole rest is the path, so it may contain blanks. The verbs below that take more
            // than a path end it at the first blank instead.
            command.path = rest;
            return std::nullopt;
        case ScriptVerb::Swipe: {
            std::string_view way;
            command.path = FirstWord(rest, way);
            // way holds all that follows the path, so "swipe List next now" is refused as well.
            if (command.path.empty() || (way != "next" && way != "previous")) {
                return "takes an object path and next or previous";
            }
            // The sign runs against the word: next is -1 and previous is 1.
            command.direction = way == "next" ? -1 : 1;
            return std::nullopt;
        }
        case ScriptVerb::Shot:
            if (rest.empty()) {
                return "a file name is missing";
            }
            command.path = rest;
            return std::nullopt;
        case ScriptVerb::ExpectText:
        case ScriptVerb::Type:
        case ScriptVerb::Host: {
            std::string_view text;
            std::string_view first = FirstWord(rest, text);
            // Only the first word is required. "expect-text Title" is accepted and leaves an empty
            // text to expect.
            if (first.empty()) {
                return command.verb == ScriptVerb::Host ? "host takes a method and a text"
                                                        : "takes an object path and a text";
            }
            command.path = first;
            // Line breaks are decoded for expect-text alone; type and host keep a backslash and n
            // as two letters.
            command.text = command.verb == ScriptVerb::ExpectText ? ReadLineBreaks(text) : std::string(text);
            return std::nullopt;
        }
        case ScriptVerb::ExpectProp: {
            std::string_view afterPath, value;
            command.path = FirstWord(rest, afterPath);
            command.property = FirstWord(afterPath, value);
            command.text = value;
            // Unlike expect-text, the value must not be empty. It may hold blanks, being all that
            // follows the property. The fields are already filled here, which does no harm because
            // the caller drops a command that has an error.
            if (command.path.empty() || command.property.empty() || value.empty()) {
                return "takes an object path, a property and a value";
            }
            return std::nullopt;
        }
        // Back, pause, resume, screen and quit end up here; a stray argument is an error and not
        // ignored.
        default:
            if (!rest.empty()) {
                return "this command takes no arguments";
            }
            return std::nullopt;
    }
}

}  // namespace

RunScript ReadRunScript(std::string_view text, std::string_view name) {
    RunScript script;
    int number = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        // The last line may lack a line feed; the end of the text then closes it, and start moves
        // past the size and ends the loop.
        std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = Trim(StripComment(text.substr(start, end - start)));
        start = end + 1;
        // Counted before blank lines are skipped, so the numbers in errors and commands match the
        // lines of the file.
        ++number;
        if (line.empty()) {
            continue;
        }
        std::string_view rest;
        std::string_view word = FirstWord(line, rest);
        const VerbName* verb = nullptr;
        for (const VerbName& candidate : kVerbs) {
            if (candidate.name == word) {
                verb = &candidate;
            }
        }
        if (!verb) {
            script.errors.push_back(fmt::format("{}:{}: unknown command \"{}\"", name, number, word));
            continue;
        }
        // The line number goes into the command, so that later messages can point back to the
        // script.
        ScriptCommand command{verb->verb, number, 0, 0, {}, {}, {}};
        if (std::optional<std::string> error = ReadArguments(command, rest)) {
            // A script named demo with "wait x" on its third line gives "demo:3: wait: wait takes
            // seconds from 0 to 3600".
            script.errors.push_back(fmt::format("{}:{}: {}: {}", name, number, word, *error));
            continue;
        }
        script.commands.push_back(std::move(command));
    }
    return script;
}

}  // namespace engine
