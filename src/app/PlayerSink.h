#pragma once
// Warnings and errors for whoever runs the program, even with the log switched off: one line
// each on standard error ("error: ..."), line breaks and other control characters shown escaped,
// so that a damaged save or a scene that failed to parse is never silent. The log file keeps
// every line as written. The action reader's note on actions without parameters, which are
// valid, is left to the log.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/Log.h"

namespace app {

class PlayerSink final : public platform::LogSink {
public:
    // Resource paths at the start of a text are named from the working folder, under `content`.
    explicit PlayerSink(std::filesystem::path content);
    ~PlayerSink() override;
    PlayerSink(const PlayerSink&) = delete;
    PlayerSink& operator=(const PlayerSink&) = delete;

    void Write(platform::LogChannel channel, std::string_view text) override;

    // "error: " + the text on one line.
    static std::string OneLine(platform::LogChannel channel, std::string_view text);

private:
    std::filesystem::path content_;
};

}  // namespace app
