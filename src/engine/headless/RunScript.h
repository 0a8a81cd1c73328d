#pragma once
// The headless runner's script: one command per line, `#` starts a comment.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class ScriptVerb {
    Frames,
    Wait,
    Tap,
    Swipe,
    Type,
    Back,
    Pause,
    Resume,
    Host,
    ExpectActive,
    ExpectInactive,
    ExpectText,
    ExpectProp,
    Screen,
    Shot,
    Quit
};

struct ScriptCommand {
    ScriptVerb verb = ScriptVerb::Screen;
    int line = 0;          // 1-based line of the script
    int frames = 0;        // frames
    double seconds = 0;    // wait
    std::string path;      // tap, type, expect-active, expect-inactive, expect-text; the method for host; the
                           // file for shot
    std::string text;      // type, expect-text ("\\n" read as a line break), host; the value for expect-prop
    std::string property;  // expect-prop
    int direction = 0;     // swipe: -1 towards the next page, 1 towards the previous one
};

struct RunScript {
    std::vector<ScriptCommand> commands;
    // "<name>:<line>: <what>", one per malformed line; the other lines are still read.
    std::vector<std::string> errors;
};

// `name` stands for the script file in messages.
RunScript ReadRunScript(std::string_view text, std::string_view name);

}  // namespace engine
