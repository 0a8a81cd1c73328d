/*
 * Keeps one process-wide list of sinks and passes a written line to those whose level admits its
 * channel. A cached lowest level mirrors that list: adding, removing or re-levelling a sink
 * recomputes it, so the formatting helpers can turn a line away with a single comparison. The list
 * holds bare pointers, so the sinks here enter it in their constructors and leave it in their
 * destructors, a file sink only if its file opened.
 */
#include "platform/Log.h"

#include <algorithm>

namespace platform {

namespace {

// Built on first use, so a sink constructed during static initialisation of another file already
// finds a working list.
std::vector<LogSink*>& Sinks() {
    static std::vector<LogSink*> sinks;
    return sinks;
}

}  // namespace

std::string_view ChannelName(LogChannel channel) {
    switch (channel) {
        case LogChannel::Debug:
            return "debug";
        case LogChannel::Info:
            return "info";
        case LogChannel::Warning:
            return "warning";
        case LogChannel::Error:
            return "error";
    }
    return "info";
}

// The match is exact, so "Info" fails; on failure `out` keeps its old value.
bool ParseLogChannel(std::string_view name, LogChannel& out) {
    for (LogChannel c : {LogChannel::Debug, LogChannel::Info, LogChannel::Warning, LogChannel::Error}) {
        if (ChannelName(c) == name) {
            out = c;
            return true;
        }
    }
    return false;
}

void LogSink::SetLevel(LogChannel level) {
    level_ = level;
    // Without this, a sink lowered from Error to Debug could miss Debug lines, because Enabled
    // would still compare with the old minimum.
    Log::RefreshLevels();
}

void Log::Write(LogChannel channel, std::string_view text) {
    for (LogSink* sink : Sinks()) {
        // Enabled only tells that some sink listens, so the level is tested again per sink: with
        // one at Warning and one at Debug, an Info line reaches only the second.
        if (channel >= sink->Level()) {
            sink->Write(channel, text);
        }
    }
}

void Log::AddSink(LogSink* sink) {
    Sinks().push_back(sink);
    RefreshLevels();
}

void Log::RemoveSink(LogSink* sink) {
    auto& sinks = Sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
    RefreshLevels();
}

void Log::RefreshLevels() {
    // One above Error means no sink, and Enabled then refuses all four channels. Sinks at Warning
    // (2) and Error (3) bring it down to 2.
    lowestLevel_ = static_cast<int>(LogChannel::Error) + 1;
    for (const LogSink* sink : Sinks()) {
        lowestLevel_ = std::min(lowestLevel_, static_cast<int>(sink->Level()));
    }
}

ConsoleSink::ConsoleSink(LogChannel level) : LogSink(level) {
    Log::AddSink(this);
}
ConsoleSink::~ConsoleSink() {
    Log::RemoveSink(this);
}

void ConsoleSink::Write(LogChannel channel, std::string_view text) {
    fmt::print(stderr, "[{}] {}\n", ChannelName(channel), text);
}

FileSink::FileSink(const std::filesystem::path& path) : LogSink(LogChannel::Debug) {
    file_ = std::fopen(path.c_str(), "ae");  // close-on-exec: spawned openers must not inherit it
    if (file_ == nullptr) {
        // This sink is not in the list yet, so the message goes to the others, and Log never calls
        // Write here with a null file.
        Log::Error("Cannot open the log file {}", path.string());
        return;
    }
    Log::AddSink(this);
}

FileSink::~FileSink() {
    if (file_ != nullptr) {
        // Leaving the list comes before closing, so that no line is sent to a closed file.
        Log::RemoveSink(this);
        std::fclose(file_);
    }
}

void FileSink::Write(LogChannel channel, std::string_view text) {
    fmt::print(file_, "[{}] {}\n", ChannelName(channel), text);
    std::fflush(file_);
}

LogCapture::LogCapture(LogChannel level) : LogSink(level) {
    Log::AddSink(this);
}
LogCapture::~LogCapture() {
    Log::RemoveSink(this);
}

void LogCapture::Write(LogChannel channel, std::string_view text) {
    lines_.push_back({channel, std::string(text)});
}

std::vector<std::string> LogCapture::Texts(LogChannel channel) const {
    std::vector<std::string> out;
    for (const Line& line : lines_) {
        if (line.channel == channel) {
            out.push_back(line.text);
        }
    }
    return out;
}

bool LogCapture::Contains(std::string_view fragment) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const Line& l) { return l.text.find(fragment) != std::string::npos; });
}

}  // namespace platform
