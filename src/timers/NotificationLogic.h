#pragma once
// The waiting times of chapters that open by themselves, and the local notifications that
// announce them. The start of a chapter's waiting time is stored under "Notify_Time_Chapter_" +
// chapter name; "Notify_Duration_Chapter_" + chapter name overrides the built-in duration.
// One sits on the bridge object "VantrelCMS"; its Start and pause handler do nothing.
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "platform/Clock.h"

namespace TemplateStory {

class NotificationLogic : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "TemplateStory.NotificationLogic";

    int defaultDuration = 3;  // hours, for chapters outside the seconds table

    // Remaining seconds, negative once over; starts the waiting time on the first query.
    int CheckChapterTime(const std::string& chapterName);
    int GetChapterDurationInSeconds(const std::string& chapterName);
    // "05 s", "25:00 min", "2:59 h".
    static std::string GetFormatedTime(int second);
    // The stored start; starts the waiting time (and returns now) when none is stored or the
    // stored text cannot be read.
    platform::TimePoint GetChapterTime(const std::string& chapterName);
    // Starts the waiting time once: schedules the notification and stores the start.
    void SetChapterTime(const std::string& chapterName);
    void SetChapterDuration(const std::string& chapterName, int sec);
    // Host failures are logged; the caller goes on.
    void SendNotification(const std::string& text, int secDuration);
    void CloseNotification(const std::string& text);

    int getId(const std::string& key);
    std::string getText(const std::string& key);
    int getSecond(const std::string& chapterName);
    // Two digits at least: 5 -> "05".
    static std::string CheckBitNumber(int value);

private:
    void StartWaitingTime(const std::string& chapterName, platform::TimePoint now);

    std::map<std::string, int> dicNotifikacijeID;
    std::map<std::string, std::string> dicNotifikacijeText;
    std::map<std::string, int> dicNotifikacijeSecond;
};

}  // namespace TemplateStory
