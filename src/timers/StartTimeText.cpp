#include "timers/StartTimeText.h"

namespace TemplateStory {

std::string FormatStartTime(platform::TimePoint when, const platform::Clock& clock) {
    return platform::culture::FormatIso(when, clock.UtcOffsetSeconds(when));
}

std::optional<StartTime> ParseStartTime(std::string_view text, const platform::Clock& clock) {
    if (auto when = platform::culture::ParseIso(text)) {
        return StartTime{*when, false};
    }
    // The general pattern has no offset: read it at today's offset, then again at the offset in
    // force at that instant, so a daylight-saving change since it was written costs no hour.
    auto when = platform::culture::ParseGeneral(text, clock.UtcOffsetSeconds(clock.Now()));
    if (!when) {
        return std::nullopt;
    }
    if (auto refined = platform::culture::ParseGeneral(text, clock.UtcOffsetSeconds(*when))) {
        when = refined;
    }
    return StartTime{*when, true};
}

}  // namespace TemplateStory
