#pragma once
// The stored form of a chapter's start time. It is written as ISO 8601 with the UTC offset, so a
// change of the device's culture or time zone reads back the same instant. Values written in the
// device culture's general pattern by earlier versions are still read, as local time.
#include <optional>
#include <string>
#include <string_view>

#include "platform/Clock.h"

namespace TemplateStory {

struct StartTime {
    platform::TimePoint when;
    bool generalPattern = false;  // read from the older form; worth rewriting in the stored form
};

std::string FormatStartTime(platform::TimePoint when, const platform::Clock& clock);
// None when the text is in neither form.
std::optional<StartTime> ParseStartTime(std::string_view text, const platform::Clock& clock);

}  // namespace TemplateStory
