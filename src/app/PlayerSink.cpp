/*
 * Prints log messages of the warning channel and up to standard error, registered with the log
 * from construction to destruction. Paths are rewritten before the text is escaped.
 */
#include "app/PlayerSink.h"

#include <fmt/format.h>

#include "app/ContentFolder.h"
#include "app/Escaped.h"
#include "story/ActionStory.h"

namespace app {

PlayerSink::PlayerSink(std::filesystem::path content)
    : LogSink(platform::LogChannel::Warning), content_(std::move(content)) {
    platform::Log::AddSink(this);
}

PlayerSink::~PlayerSink() {
    platform::Log::RemoveSink(this);
}

void PlayerSink::Write(platform::LogChannel channel, std::string_view text) {
    if (text.starts_with(TemplateStory::ActionStory::kNoParametersNote)) {
        return;  // the action reader's note on every valid action without parameters
    }
    // The line break is added after escaping, so it is the one real break in the output.
    std::string line = OneLine(channel, FromHere(text, content_));
    line += '\n';
    std::fputs(line.c_str(), stderr);
}

std::string PlayerSink::OneLine(platform::LogChannel channel, std::string_view text) {
    return fmt::format("{}: {}", platform::ChannelName(channel), Escaped(text));
}

}  // namespace app
