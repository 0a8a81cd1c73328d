/*
 * Checks the conversion between instants and date text, and the clocks that supply the instant and
 * the zone offset. Expected instants are built in UTC, and offsets are seconds east of UTC. The
 * good texts are both formatted and parsed, so the two directions must agree, while malformed or
 * unrepresentable texts must give an empty result.
 */
#include <gtest/gtest.h>

#include "platform/Clock.h"

using namespace platform;
using namespace std::chrono;

namespace {

// Adds the time of day to midnight UTC of the date. Nothing is range-checked here, so an hour of
// 24 would simply roll into the next day.
TimePoint At(int y, unsigned mo, unsigned d, int h, int mi, int s) {
    return TimePoint(sys_days(year(y) / mo / d) + hours(h) + minutes(mi) + seconds(s));
}

}  // namespace

TEST(Culture, IsoTextCarriesTheOffsetAndReadsBack) {
    struct Case {
        int offset;
        const char* text;
    };
    const TimePoint instant = At(2026, 12, 22, 20, 14, 27);
    // The same instant is written with four offsets. -5 * 3600 - 1800 is -19800 seconds, so
    // 20:14:27 becomes 14:44:27, and +14 hours passes midnight into the 23rd.
    const Case cases[] = {
        {3600, "2026-12-22T21:14:27+01:00"},
        {0, "2026-12-22T20:14:27+00:00"},
        {-5 * 3600 - 1800, "2026-12-22T14:44:27-05:30"},
        {14 * 3600, "2026-12-23T10:14:27+14:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(culture::FormatIso(instant, c.offset), c.text);
        EXPECT_EQ(culture::ParseIso(c.text), instant) << c.text;
    }
    // Parsing accepts more than formatting writes: Z for a zero offset, a fraction that is
    // dropped, and an offset without its colon.
    EXPECT_EQ(culture::ParseIso("2026-12-22T20:14:27Z"), instant);
    EXPECT_EQ(culture::ParseIso("2026-12-22T20:14:27.750Z"), instant);
    EXPECT_EQ(culture::ParseIso("2026-12-22T21:14:27+0100"), instant);
}

TEST(Culture, IsoRefusesMalformedText) {
    for (const char* text :
         {"", "2026-12-22", "2026-12-22T21:14:27", "2026-02-30T00:00:00Z", "2026-12-22T24:00:00Z",
          "2026-12-22T21:14:27+01:00x", "26-12-22T21:14:27Z", "2026-12-22T21:14:27+25:00",
          // beyond what the clock can hold
          "9999-12-31T23:59:59Z", "0000-01-01T00:00:00Z", "2262-04-12T00:00:00Z"}) {
        EXPECT_FALSE(culture::ParseIso(text)) << text;
    }
}

TEST(Culture, GeneralPatternIsTwelveHourLocalTime) {
    struct Case {
        TimePoint when;
        const char* text;
    };
    // Hour 0 is written as 12 AM, hour 12 as 12 PM and hour 21 as 9 PM. Month, day and hour have
    // no leading zero.
    const Case cases[] = {
        {At(2026, 1, 5, 0, 7, 9), "1/5/2026 12:07:09 AM"},
        {At(2026, 1, 5, 12, 0, 0), "1/5/2026 12:00:00 PM"},
        {At(2026, 12, 22, 21, 14, 27), "12/22/2026 9:14:27 PM"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(culture::FormatGeneral(c.when, 0), c.text);
        EXPECT_EQ(culture::ParseGeneral(c.text, 0), c.when) << c.text;
    }
    // Local wall time at +02:00 is two hours ahead of UTC.
    EXPECT_EQ(culture::FormatGeneral(At(2026, 3, 1, 23, 30, 0), 7200), "3/2/2026 1:30:00 AM");
    // Parsing takes the offset off again: 1:30 less two hours is 23:30 on the day before.
    EXPECT_EQ(culture::ParseGeneral("3/2/2026 1:30:00 AM", 7200), At(2026, 3, 1, 23, 30, 0));
    for (const char* text : {"", "13/1/2026 1:00:00 AM", "1/1/2026 0:00:00 AM", "1/1/2026 1:00:00",
                             "1/1/26 1:00:00 PM", "1/1/9999 1:00:00 PM"}) {
        EXPECT_FALSE(culture::ParseGeneral(text, 0)) << text;
    }
}

TEST(Clock, SystemClockOffsetFollowsTheZone) {
    SystemClock clock;
    // In a POSIX zone rule the sign is reversed, so CET-1 lies one hour east of UTC. The C library
    // picks up the new value at tzset.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);  // a rule, so no zone database is needed
    tzset();
    EXPECT_EQ(clock.UtcOffsetSeconds(At(2026, 1, 15, 12, 0, 0)), 3600);
    EXPECT_EQ(clock.UtcOffsetSeconds(At(2026, 7, 15, 12, 0, 0)), 7200);
    setenv("TZ", "UTC0", 1);
    tzset();
    EXPECT_EQ(clock.UtcOffsetSeconds(clock.Now()), 0);
    // TZ belongs to the whole process, so leaving it set would carry UTC0 into later tests.
    unsetenv("TZ");
    tzset();
}

TEST(Clock, FakeClockMovesOnlyWhenTold) {
    FakeClock clock(At(2026, 1, 1, 12, 0, 0), 3600);
    // The clock keeps the half second, but the ISO text drops it: 12:00:01.5 plus one hour prints
    // as 13:00:01.
    clock.Advance(duration<double>(1.5));
    EXPECT_EQ(clock.Now(), At(2026, 1, 1, 12, 0, 1) + milliseconds(500));
    EXPECT_EQ(culture::FormatIso(clock.Now(), clock.UtcOffsetSeconds(clock.Now())),
              "2026-01-01T13:00:01+01:00");
}
