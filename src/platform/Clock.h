#pragma once
// Local date and time behind an interface, so tests run on a fake clock.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

using TimePoint = std::chrono::system_clock::time_point;

class Clock {
public:
    virtual ~Clock() = default;
    virtual TimePoint Now() const = 0;
    // Offset of local time from UTC at `when`, in seconds.
    virtual int UtcOffsetSeconds(TimePoint when) const = 0;
};

class SystemClock final : public Clock {
public:
    TimePoint Now() const override;
    int UtcOffsetSeconds(TimePoint when) const override;
};

class FakeClock final : public Clock {
public:
    explicit FakeClock(TimePoint start = TimePoint{}, int utcOffsetSeconds = 0)
        : now_(start), offset_(utcOffsetSeconds) {}
    TimePoint Now() const override { return now_; }
    int UtcOffsetSeconds(TimePoint) const override { return offset_; }
    void Advance(std::chrono::duration<double> by) {
        now_ += std::chrono::duration_cast<std::chrono::system_clock::duration>(by);
    }
    void Set(TimePoint now) { now_ = now; }
    void SetUtcOffset(int seconds) { offset_ = seconds; }

private:
    TimePoint now_;
    int offset_;
};

namespace culture {
// ISO 8601 with the UTC offset: "2026-12-22T21:14:27+01:00".
std::string FormatIso(TimePoint when, int utcOffsetSeconds);
std::optional<TimePoint> ParseIso(std::string_view text);
// The device culture's general pattern, "M/d/yyyy h:mm:ss AM" (local time, no offset).
std::string FormatGeneral(TimePoint when, int utcOffsetSeconds);
// Reads the general pattern as local time at the given offset.
std::optional<TimePoint> ParseGeneral(std::string_view text, int utcOffsetSeconds);
}  // namespace culture

}  // namespace platform
