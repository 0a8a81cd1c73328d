// A chapter's stored start time comes from the save store, which may hold anything: reading it
// must not crash, and whatever reads must write back to text that reads as the same instant.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/Clock.h"
#include "timers/StartTimeText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const platform::FakeClock clock(platform::TimePoint{}, 5 * 3600 + 1800);
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto start = TemplateStory::ParseStartTime(text, clock);
    if (!start) {
        return 0;
    }
    auto again = TemplateStory::ParseStartTime(TemplateStory::FormatStartTime(start->when, clock), clock);
    if (!again || again->generalPattern ||
        std::chrono::floor<std::chrono::seconds>(again->when) !=
            std::chrono::floor<std::chrono::seconds>(start->when)) {
        std::abort();
    }
    return 0;
}
