/*
 * Checks which lines reach a listener and that text is not built when no listener wants it. A
 * LogCapture listens from its construction to the end of its scope, so the nested scopes add and
 * remove listeners. The checks for disabled channels need a start with no other sink at that
 * level.
 */
#include <gtest/gtest.h>

#include "platform/Log.h"

using platform::Log;
using platform::LogCapture;
using platform::LogChannel;

namespace {

// Counts how often it is formatted.
struct Counted {
    // A pointer lets the formatter count through a const reference, and copies share the same
    // counter.
    int* formats;
};

}  // namespace

template <>
struct fmt::formatter<Counted> : fmt::formatter<int> {
    // Prints the count after raising it, so the text itself tells which formatting this was: the
    // first gives "item 1".
    auto format(const Counted& counted, fmt::format_context& context) const {
        return fmt::formatter<int>::format(++*counted.formats, context);
    }
};

TEST(Log, CaptureKeepsChannelAndOrder) {
    LogCapture capture;
    Log::Info("one");
    Log::Error("two");
    // Stops the test here if a line is missing, since the next check indexes the second one.
    ASSERT_EQ(capture.Lines().size(), 2u);
    EXPECT_EQ(capture.Lines()[1].channel, LogChannel::Error);
    EXPECT_EQ(capture.Texts(LogChannel::Info), std::vector<std::string>{"one"});
}

TEST(Log, DebugIsNotFormattedWithoutADebugSink) {
    LogCapture capture(LogChannel::Info);
    int formatted = 0;
    EXPECT_FALSE(Log::DebugEnabled());
    Log::Debug("{}", [&] { return ++formatted; }());  // argument evaluated, formatting skipped
    EXPECT_TRUE(capture.Lines().empty());
    {
        LogCapture debug(LogChannel::Debug);
        EXPECT_TRUE(Log::DebugEnabled());
        Log::Debug("n={}", 3);
        EXPECT_EQ(debug.Texts(LogChannel::Debug), std::vector<std::string>{"n=3"});
    }
    EXPECT_FALSE(Log::DebugEnabled());
}

// A line given as a format and its arguments is built only when a sink takes its channel.
TEST(Log, FormattedLinesAreBuiltOnlyForAListener) {
    int formats = 0;
    LogCapture errors(LogChannel::Error);
    Log::Info("item {}", Counted{&formats});
    Log::Warning("item {}", Counted{&formats});
    EXPECT_EQ(formats, 0);
    // This is the first line that a sink takes, so the count goes from 0 to 1.
    Log::Error("item {}", Counted{&formats});
    EXPECT_EQ(errors.Texts(LogChannel::Error), std::vector<std::string>{"item 1"});
    LogCapture info(LogChannel::Info);
    // Two captures exist now, but the line is built once: the count becomes 2.
    Log::Info("item {} of {}", Counted{&formats}, 3);
    EXPECT_EQ(info.Texts(LogChannel::Info), std::vector<std::string>{"item 2 of 3"});
}

TEST(Log, EnabledFollowsTheMostVerboseSink) {
    EXPECT_FALSE(Log::Enabled(LogChannel::Error));
    {
        LogCapture errors(LogChannel::Error);
        EXPECT_TRUE(Log::Enabled(LogChannel::Error));
        EXPECT_FALSE(Log::Enabled(LogChannel::Warning));
        {
            LogCapture info(LogChannel::Info);
            EXPECT_TRUE(Log::Enabled(LogChannel::Info));
            EXPECT_FALSE(Log::Enabled(LogChannel::Debug));
            // Changing the level of a live capture takes effect at once.
            info.SetLevel(LogChannel::Debug);
            EXPECT_TRUE(Log::DebugEnabled());
        }
        // With the inner capture gone, the level falls back to that of the remaining one, Error.
        EXPECT_FALSE(Log::Enabled(LogChannel::Info));
    }
    EXPECT_FALSE(Log::Enabled(LogChannel::Error));
}
