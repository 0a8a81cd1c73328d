/*
 * Reads the system clock and converts instants to and from two fixed text forms, ISO 8601 and a
 * month-first 12-hour form. Formatting shifts the instant by a UTC offset and splits it into date
 * and time; parsing walks the text with Reader and lets Join check the fields and take the offset
 * off again. Both forms carry whole seconds only, so a round trip loses any fraction.
 */
#include "platform/Clock.h"

#include <fmt/format.h>

#include <ctime>

namespace platform {

using namespace std::chrono;

TimePoint SystemClock::Now() const {
    return system_clock::now();
}

// The offset depends on `when`, since daylight saving can change it within a year; if the
// conversion fails the result is 0, meaning UTC.
int SystemClock::UtcOffsetSeconds(TimePoint when) const {
    std::time_t seconds = system_clock::to_time_t(when);
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) {
        return 0;
    }
    return static_cast<int>(local.tm_gmtoff);
}

namespace culture {

namespace {

struct LocalTime {
    year_month_day date;
    hh_mm_ss<seconds> time;
};

LocalTime Split(TimePoint when, int utcOffsetSeconds) {
    // Floor, not truncation, keeps the time of day non-negative before 1970: one second before the
    // epoch at offset 0 gives 1969-12-31 and 86399 s, that is 23:59:59.
    auto local = floor<seconds>(when) + seconds(utcOffsetSeconds);
    auto day = floor<days>(local);
    return {year_month_day(day), hh_mm_ss<seconds>(local - day)};
}

// Reads fixed pieces of a date-time text from left to right; any mismatch spoils the reader.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    bool Ok() const { return ok_; }
    bool AtEnd() const { return at_ == text_.size(); }
    bool Peek(char c) const { return ok_ && at_ < text_.size() && text_[at_] == c; }

    // Between `minDigits` and `maxDigits` decimal digits.
    int Number(std::size_t minDigits, std::size_t maxDigits) {
        // Callers ask for at most 9 digits, so the value fits an int. Surplus digits stay unread:
        // for "12345", Number(4, 4) returns 1234 and the next Expect meets the 5 and fails.
        int value = 0;
        std::size_t digits = 0;
        while (ok_ && at_ < text_.size() && digits < maxDigits && text_[at_] >= '0' && text_[at_] <= '9') {
            value = value * 10 + (text_[at_++] - '0');
            ++digits;
        }
        ok_ = ok_ && digits >= minDigits;
        return value;
    }

    void Expect(char c) {
        // Peek is false once the reader is spoiled, so a failure is never undone and callers can
        // check Ok once at the end.
        ok_ = Peek(c);
        at_ += ok_ ? 1 : 0;
    }

    // For optional characters: a mismatch leaves the position and Ok unchanged.
    bool Skip(char c) {
        if (!Peek(c)) {
            return false;
        }
        ++at_;
        return true;
    }

    std::string_view Rest() const { return ok_ ? text_.substr(at_) : std::string_view(); }

private:
    std::string_view text_;
    std::size_t at_ = 0;
    bool ok_ = true;
};

std::optional<TimePoint> Join(int y, int mo, int d, int h, int mi, int s, int utcOffsetSeconds) {
    year_month_day date{year(y), month(static_cast<unsigned>(mo)), day(static_cast<unsigned>(d))};
    // Only upper limits need testing for the time, because Number never yields a negative;
    // date.ok() rejects days such as 30 February.
    if (!date.ok() || h > 23 || mi > 59 || s > 59) {
        return std::nullopt;
    }
    // The clock counts nanoseconds in 64 bits (about 1678 to 2262); a date outside that would
    // overflow into some unrelated instant.
    sys_seconds when = sys_days(date) + hours(h) + minutes(mi) + seconds(s) - seconds(utcOffsetSeconds);
    // The limits are rounded inward to whole seconds, so an accepted value still fits when
    // converted to the finer TimePoint.
    if (when < ceil<seconds>(TimePoint::min()) || when > floor<seconds>(TimePoint::max())) {
        return std::nullopt;
    }
    return TimePoint(when);
}

}  // namespace

std::string FormatIso(TimePoint when, int utcOffsetSeconds) {
    LocalTime local = Split(when, utcOffsetSeconds);
    // The sign is printed separately, so the division works on the absolute value: -12600 gives
    // '-', 3 and 30, printed as "-03:30".
    int offset = utcOffsetSeconds < 0 ? -utcOffsetSeconds : utcOffsetSeconds;
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}{}{:02}:{:02}",
                       static_cast<int>(local.date.year()), static_cast<unsigned>(local.date.month()),
                       static_cast<unsigned>(local.date.day()), local.time.hours().count(),
                       local.time.minutes().count(), local.time.seconds().count(),
                       utcOffsetSeconds < 0 ? '-' : '+', offset / 3600, offset % 3600 / 60);
}

std::optional<TimePoint> ParseIso(std::string_view text) {
    Reader in(text);
    int y = in.Number(4, 4);
    in.Expect('-');
    int mo = in.Number(2, 2);
    in.Expect('-');
    int d = in.Number(2, 2);
    in.Expect('T');
    int h = in.Number(2, 2);
    in.Expect(':');
    int mi = in.Number(2, 2);
    in.Expect(':');
    int s = in.Number(2, 2);
    if (in.Skip('.')) {
        in.Number(1, 9);  // fractions of a second are dropped
    }
    int offset = 0;
    // Without a 'Z' a signed offset is required; its colon is optional, so "+0200" and "+02:00"
    // read alike.
    if (!in.Skip('Z')) {
        int sign = 1;
        if (in.Skip('-')) {
            sign = -1;
        } else {
            in.Expect('+');
        }
        int oh = in.Number(2, 2);
        in.Skip(':');
        int om = in.Number(2, 2);
        if (oh > 23 || om > 59) {
            return std::nullopt;
        }
        offset = sign * (oh * 3600 + om * 60);
    }
    if (!in.Ok() || !in.AtEnd()) {
        return std::nullopt;
    }
    // Join subtracts the offset: 2024-01-01T01:30:00+02:00 becomes 23:30 UTC on 2023-12-31.
    return Join(y, mo, d, h, mi, s, offset);
}

std::string FormatGeneral(TimePoint when, int utcOffsetSeconds) {
    LocalTime local = Split(when, utcOffsetSeconds);
    long h = local.time.hours().count();
    // Hours 0 and 12 both show as 12, and 13 shows as 1; AM or PM tells them apart.
    long h12 = h % 12 == 0 ? 12 : h % 12;
    return fmt::format("{}/{}/{:04} {}:{:02}:{:02} {}", static_cast<unsigned>(local.date.month()),
                       static_cast<unsigned>(local.date.day()), static_cast<int>(local.date.year()), h12,
                       local.time.minutes().count(), local.time.seconds().count(), h < 12 ? "AM" : "PM");
}

std::optional<TimePoint> ParseGeneral(std::string_view text, int utcOffsetSeconds) {
    Reader in(text);
    int mo = in.Number(1, 2);
    in.Expect('/');
    int d = in.Number(1, 2);
    in.Expect('/');
    int y = in.Number(4, 4);
    in.Expect(' ');
    int h = in.Number(1, 2);
    in.Expect(':');
    int mi = in.Number(2, 2);
    in.Expect(':');
    int s = in.Number(2, 2);
    in.Expect(' ');
    std::string_view half = in.Rest();
    // Comparing the whole remainder with "AM" or "PM" also rejects trailing text, so AtEnd is not
    // needed.
    if (!in.Ok() || h < 1 || h > 12 || (half != "AM" && half != "PM")) {
        return std::nullopt;
    }
    // Taking 12 as 0 first makes 12 AM hour 0, 12 PM hour 12 and 1 PM hour 13.
    h = h % 12 + (half == "PM" ? 12 : 0);
    return Join(y, mo, d, h, mi, s, utcOffsetSeconds);
}

}  // namespace culture

}  // namespace platform
