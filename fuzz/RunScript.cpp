// Runner scripts are typed by people: any bytes must read without a crash, every command must
// carry the line it came from, and counts must stay in their bounds.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/headless/RunScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::RunScript script = engine::ReadRunScript(text, "fuzz");
    int previous = 0;
    for (const engine::ScriptCommand& command : script.commands) {
        if (command.line <= previous || command.frames < 0 || command.seconds < 0) {
            std::abort();
        }
        previous = command.line;
    }
    return 0;
}
