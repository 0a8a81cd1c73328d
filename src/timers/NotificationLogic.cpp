/*
 * Keeps a countdown per chapter in the key-value store and asks the host to announce its end. A
 * countdown is a stored start plus a duration; CheckChapterTime subtracts the current time from
 * their sum. It gets the start from GetChapterTime, which begins the countdown when no readable
 * start is stored, so a mere query can write to the store and schedule a notification. The
 * duration is read afresh at each check, while a notification keeps the delay it was sent with, so
 * a custom duration has to be set before the countdown starts.
 */
#include "timers/NotificationLogic.h"

#include <fmt/format.h>

#include <chrono>
#include <climits>
#include <exception>

#include "bridge/HostMethods.h"
#include "i18n/LanguageManager.h"
#include "platform/HostActivity.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "timers/StartTimeText.h"

namespace TemplateStory {

namespace {

using platform::Log;

// The clock and the store must be set before any countdown is queried; unlike the host, they are
// used without a null check.
const platform::Clock& Clock() {
    return *platform::Services::Current().clock;
}
platform::KeyValueStore& Store() {
    return *platform::Services::Current().store;
}

std::string TimeKey(const std::string& chapterName) {
    return "Notify_Time_Chapter_" + chapterName;
}
std::string DurationKey(const std::string& chapterName) {
    return "Notify_Duration_Chapter_" + chapterName;
}

// True when the host took the call; a missing host or one that throws counts as a failure.
bool CallHost(std::string_view method, const std::vector<platform::HostArgument>& arguments) {
    platform::HostActivity* host = platform::Services::Current().host;
    if (host == nullptr) {
        return false;
    }
    // Turning an exception into false lets StartWaitingTime go on and store the start even when
    // nothing could be scheduled.
    try {
        return host->Call(method, arguments);
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

int NotificationLogic::CheckChapterTime(const std::string& chapterName) {
    using namespace std::chrono;
    // Taken before GetChapterTime, which on a first query returns its own slightly later time.
    // Chapter "2" with its built-in duration then reads 10; with the order swapped, 9.99 s would
    // be cut to 9.
    platform::TimePoint now = Clock().Now();
    platform::TimePoint start = GetChapterTime(chapterName);
    seconds duration(GetChapterDurationInSeconds(chapterName));
    // Whole seconds first: a start far from now (a clock that was once set wrong) gives no int,
    // and would overflow the finer arithmetic below.
    seconds whole = floor<seconds>(start) - floor<seconds>(now) + duration;
    if (whole > seconds(INT_MAX)) {
        return INT_MAX;
    }
    if (whole < seconds(INT_MIN)) {
        return INT_MIN;
    }
    // The cast cuts toward zero: 9.6 s left gives 9, and less than a second on either side of the
    // end gives 0.
    return static_cast<int>(duration_cast<seconds>(start + duration - now).count());
}

int NotificationLogic::GetChapterDurationInSeconds(const std::string& chapterName) {
    // A key of the wrong type reads as the table's value.
    return Store().GetInt(DurationKey(chapterName), getSecond(chapterName));
}

std::string NotificationLogic::GetFormatedTime(int second) {
    if (second < 0) {
        second = 0;  // the last refresh before the unlock can land past the end
    }
    if (second < 60) {
        return CheckBitNumber(second) + " s";
    }
    if (second < 3600) {
        return CheckBitNumber(second / 60) + ":" + CheckBitNumber(second % 60) + " min";
    }
    // Hours are not padded and leftover seconds are dropped: 10799 is 2 h 59 min 59 s and reads
    // "2:59 h".
    return std::to_string(second / 3600) + ":" + CheckBitNumber((second % 3600) / 60) + " h";
}

platform::TimePoint NotificationLogic::GetChapterTime(const std::string& chapterName) {
    Log::Info("GetChapterTime");
    const platform::Clock& clock = Clock();
    platform::KeyValueStore& store = Store();
    std::string key = TimeKey(chapterName);
    if (!store.HasKey(key)) {
        SetChapterTime(chapterName);
        // Read after the start was stored, so it can be a moment later than the stored value that
        // the next call returns.
        return clock.Now();
    }
    std::string stored = store.GetString(key);
    auto start = ParseStartTime(stored, clock);
    if (!start) {
        Log::Error("{}: unreadable start time \"{}\"; the waiting time starts again", key, stored);
        platform::TimePoint now = clock.Now();
        // Calls StartWaitingTime directly, because SetChapterTime would see the existing key and
        // leave the unreadable text in place.
        StartWaitingTime(chapterName, now);
        return now;
    }
    if (start->generalPattern) {
        // Pin the instant now, before a later change of time zone could shift its reading.
        store.SetString(key, FormatStartTime(start->when, clock));
        store.Save();
    }
    return start->when;
}

void NotificationLogic::SetChapterTime(const std::string& chapterName) {
    if (Store().HasKey(TimeKey(chapterName))) {
        Log::Info("Vec je podeseno vreme za chapter_{}", chapterName);
        return;
    }
    StartWaitingTime(chapterName, Clock().Now());
}

void NotificationLogic::StartWaitingTime(const std::string& chapterName, platform::TimePoint now) {
    // The "chapter" prefix makes the key that getId and getText look up: "3" becomes "chapter3".
    SendNotification("chapter" + chapterName, GetChapterDurationInSeconds(chapterName));
    platform::KeyValueStore& store = Store();
    store.SetString(TimeKey(chapterName), FormatStartTime(now, Clock()));
    store.Save();
}

void NotificationLogic::SetChapterDuration(const std::string& chapterName, int sec) {
    platform::KeyValueStore& store = Store();
    store.SetInt(DurationKey(chapterName), sec);
    store.Save();
}

void NotificationLogic::SendNotification(const std::string& text, int secDuration) {
    const platform::Clock& clock = Clock();
    // The due time serves the log line alone; the host is given the delay in seconds.
    platform::TimePoint due = clock.Now() + std::chrono::seconds(secDuration);
    Log::Info("Notifikacija {} zakazana za {}", text, FormatStartTime(due, clock));
    int id = getId(text);
    std::string message = getText(text);
    Log::Info("Notifikacija: {} - za period: {} s - id: {}", message, secDuration, id);
    if (!CallHost(HostMethods::kSendNotification, {message, std::int64_t{secDuration}, std::int64_t{id}})) {
        Log::Info("!!!!!!!!!!!!!!!!!!!!!!!!!!! ERROR Saljem notifikaciju: {} - za period: {} s", message,
                  secDuration);
    }
}

void NotificationLogic::CloseNotification(const std::string& text) {
    Log::Info("Zatvaram notifikaciju {}", text);
    int id = getId(text);
    std::string message = getText(text);
    Log::Info("Notifikacija: {} - id: {}", message, id);
    if (!CallHost(HostMethods::kCancelNotification, {std::int64_t{id}})) {
        Log::Info("!!!!!!!!!!!!!!!!!!!!!!!!!!! ERROR Zatvaram notifikaciju: {}", message);
    }
}

int NotificationLogic::getId(const std::string& key) {
    if (dicNotifikacijeID.empty()) {
        // An id depends only on the key, "chapter5" giving 1112335, so CloseNotification arrives
        // at the same id that SendNotification used.
        for (int chapter = 2; chapter <= 20; ++chapter) {
            dicNotifikacijeID.emplace("chapter" + std::to_string(chapter), 1112330 + chapter);
        }
    }
    auto it = dicNotifikacijeID.find(key);
    return it == dicNotifikacijeID.end() ? 1112334 : it->second;
}

std::string NotificationLogic::getText(const std::string& key) {
    // Rebuilt on every call, so the text follows a change of language.
    dicNotifikacijeText.clear();
    for (int chapter = 2; chapter <= 7; ++chapter) {
        dicNotifikacijeText.emplace("chapter" + std::to_string(chapter), LanguageManager::chapterUnlocked);
    }
    dicNotifikacijeText.emplace("backGame", "Back to story!");
    auto it = dicNotifikacijeText.find(key);
    // Other keys get the "backGame" text; it was inserted just above, so at() finds it.
    return it == dicNotifikacijeText.end() ? dicNotifikacijeText.at("backGame") : it->second;
}

int NotificationLogic::getSecond(const std::string& chapterName) {
    if (dicNotifikacijeSecond.empty()) {
        dicNotifikacijeSecond = {{"2", 10}, {"3", 60}, {"4", 300}, {"5", 1500}, {"6", 3600}, {"7", 7200}};
    }
    auto it = dicNotifikacijeSecond.find(chapterName);
    // The table is in seconds and defaultDuration in hours, hence the factor: 3 gives 10800. It is
    // not stored in the table, so a later change of the field still takes effect.
    return it == dicNotifikacijeSecond.end() ? defaultDuration * 3600 : it->second;
}

std::string NotificationLogic::CheckBitNumber(int value) {
    // Expects 0 or more, since -5 would come out as "0-5"; GetFormatedTime raises negative input
    // to 0 first.
    return value > 9 ? std::to_string(value) : "0" + std::to_string(value);
}

}  // namespace TemplateStory
