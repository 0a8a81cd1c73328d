#pragma once
// The process-wide log: four channels, any number of sinks. A line given as a format and its
// arguments is only formatted when some sink takes its channel, so lines in hot paths cost one
// branch when nobody listens.
#include <fmt/format.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Ordered by verbosity: a sink with level Info takes Info, Warning and Error.
enum class LogChannel { Debug, Info, Warning, Error };

// "debug", "info", "warning", "error".
std::string_view ChannelName(LogChannel channel);

class LogSink {
public:
    explicit LogSink(LogChannel level = LogChannel::Debug) : level_(level) {}
    virtual ~LogSink() = default;
    LogChannel Level() const { return level_; }
    void SetLevel(LogChannel level);
    virtual void Write(LogChannel channel, std::string_view text) = 0;

private:
    LogChannel level_;
};

class Log {
public:
    static void Info(std::string_view text) { Write(LogChannel::Info, text); }
    static void Warning(std::string_view text) { Write(LogChannel::Warning, text); }
    static void Error(std::string_view text) { Write(LogChannel::Error, text); }

    // With arguments, the text is formatted only when some sink takes the channel.
    template <typename First, typename... Rest>
    static void Info(fmt::format_string<First, Rest...> format, First&& first, Rest&&... rest) {
        Format(LogChannel::Info, format, first, rest...);
    }
    template <typename First, typename... Rest>
    static void Warning(fmt::format_string<First, Rest...> format, First&& first, Rest&&... rest) {
        Format(LogChannel::Warning, format, first, rest...);
    }
    template <typename First, typename... Rest>
    static void Error(fmt::format_string<First, Rest...> format, First&& first, Rest&&... rest) {
        Format(LogChannel::Error, format, first, rest...);
    }
    template <typename... Args>
    static void Debug(fmt::format_string<Args...> format, Args&&... args) {
        Format(LogChannel::Debug, format, args...);
    }

    // Whether some sink takes `channel`: callers skip building texts that nobody reads.
    static bool Enabled(LogChannel channel) { return static_cast<int>(channel) >= lowestLevel_; }
    static bool DebugEnabled() { return Enabled(LogChannel::Debug); }
    static void Write(LogChannel channel, std::string_view text);

    // Sinks are not owned; a sink removes itself when destroyed.
    static void AddSink(LogSink* sink);
    static void RemoveSink(LogSink* sink);
    static void RefreshLevels();

private:
    // The format was checked at the call site.
    template <typename... Args>
    static void Format(LogChannel channel, fmt::string_view format, const Args&... args) {
        if (Enabled(channel)) {
            Write(channel, fmt::vformat(format, fmt::make_format_args(args...)));
        }
    }

    static inline int lowestLevel_ = static_cast<int>(LogChannel::Error) + 1;  // no sink: none
};

// Standard error, from `level` up.
class ConsoleSink final : public LogSink {
public:
    explicit ConsoleSink(LogChannel level);
    ~ConsoleSink() override;
    void Write(LogChannel channel, std::string_view text) override;
};

// Appends every channel to a file.
class FileSink final : public LogSink {
public:
    explicit FileSink(const std::filesystem::path& path);
    ~FileSink() override;
    bool IsOpen() const { return file_ != nullptr; }
    void Write(LogChannel channel, std::string_view text) override;

private:
    std::FILE* file_ = nullptr;
};

// Keeps every line while it lives; tests read it.
class LogCapture final : public LogSink {
public:
    struct Line {
        LogChannel channel;
        std::string text;
    };

    explicit LogCapture(LogChannel level = LogChannel::Debug);
    ~LogCapture() override;
    void Write(LogChannel channel, std::string_view text) override;

    const std::vector<Line>& Lines() const { return lines_; }
    std::vector<std::string> Texts(LogChannel channel) const;
    bool Contains(std::string_view fragment) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
};

// Parses "debug", "info", "warning", "error"; false for anything else.
bool ParseLogChannel(std::string_view name, LogChannel& out);

}  // namespace platform
