/*
 * Stands in for the host on a desktop: calls are recorded, checked and answered, and notifications
 * wait in a list until their time comes. Call logs first and then acts, handing the two
 * notification methods to Schedule and Cancel. Answers to the game go into the shared callback
 * queue rather than being delivered at once, so they arrive when the queue is next drained.
 * Nothing is shown without Poll, which compares the waiting notifications with the injected clock.
 */
#include "platform/HostActivity.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstdio>

#include "platform/Log.h"

namespace platform {

namespace {

// Every method of the host activity the game calls, or may call through its bridge.
constexpr std::array<std::string_view, 21> kHostMethods = {
    "enableAds",           "showBanner",
    "hideBanner",          "CheckConsent",
    "SetGDPRConsent",      "SetCCPAConsent",
    "flurryAnalytics",     "LoadFbVideo",
    "sendNotification",    "cancelNotification",
    "ShareToAll",          "SaveToSD",
    "CheckIfConsent",      "getCurrentTimeFromServer",
    "isActionLoaded",      "getValue",
    "getValueFromServer",  "isVideoReady",
    "IsInterstitialReady", "ShowVantrelCMSInterstitial",
    "getNativeId"};

// Tries the variant's types in turn, so the last line may assume a bool. A type added to
// HostArgument needs its own branch, or std::get throws there.
std::string Describe(const HostArgument& argument) {
    if (const auto* text = std::get_if<std::string>(&argument)) {
        return *text;
    }
    if (const auto* number = std::get_if<std::int64_t>(&argument)) {
        return std::to_string(*number);
    }
    return std::get<bool>(argument) ? "true" : "false";
}

}  // namespace

std::vector<HostCallback> HostCallbackQueue::TakeAll() {
    // The strings are moved out, leaving hollow entries that the clear then drops. Callbacks
    // pushed while the caller works through the result wait for the next TakeAll.
    std::vector<HostCallback> out(std::make_move_iterator(pending_.begin()),
                                  std::make_move_iterator(pending_.end()));
    pending_.clear();
    return out;
}

std::string DescribeCall(std::string_view method, const std::vector<HostArgument>& arguments) {
    std::string out(method);
    out += '(';
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        out += (i == 0 ? "" : ", ") + Describe(arguments[i]);
    }
    return out + ')';
}

DesktopHost::DesktopHost(HostCallbackQueue& callbacks, const Clock& clock)
    : callbacks_(callbacks), clock_(clock) {}

void DesktopHost::SetCallLog(const std::filesystem::path& file) {
    callLog_ = file;
}

bool DesktopHost::Call(std::string_view method, const std::vector<HostArgument>& arguments) {
    // Recorded before the call is judged, so refused and unknown calls show up in the record and
    // the log as well.
    calls_.push_back({std::string(method), arguments});
    AppendToCallLog(DescribeCall(method, arguments));
    if (method == "sendNotification") {
        return Schedule(arguments);
    }
    if (method == "cancelNotification") {
        return Cancel(arguments);
    }
    if (method == "CheckConsent") {
        // Only the answer is queued here; the return value still comes from the list below, which
        // contains this method.
        callbacks_.Push({"VantrelCMS", "OnConsentCallback", "true"});
    }
    return std::find(kHostMethods.begin(), kHostMethods.end(), method) != kHostMethods.end();
}

bool DesktopHost::Schedule(const std::vector<HostArgument>& arguments) {
    // Expects the text, the delay in seconds and the id, in that order. A refused call returns
    // before anything is erased, so an earlier notification under the same id survives.
    if (arguments.size() != 3 || !std::holds_alternative<std::string>(arguments[0]) ||
        !std::holds_alternative<std::int64_t>(arguments[1]) ||
        !std::holds_alternative<std::int64_t>(arguments[2])) {
        return false;
    }
    std::int64_t id = std::get<std::int64_t>(arguments[2]);
    // A notification replaces the one scheduled under its id.
    std::erase_if(scheduled_, [&](const Notification& n) { return n.id == id; });
    // A delay of zero or less makes the notification due at the next Poll.
    scheduled_.push_back({id, std::get<std::string>(arguments[0]),
                          clock_.Now() + std::chrono::seconds(std::get<std::int64_t>(arguments[1]))});
    return true;
}

bool DesktopHost::Cancel(const std::vector<HostArgument>& arguments) {
    if (arguments.size() != 1 || !std::holds_alternative<std::int64_t>(arguments[0])) {
        return false;
    }
    std::int64_t id = std::get<std::int64_t>(arguments[0]);
    // Cancelling an id that is not scheduled removes nothing and still counts as taken.
    std::erase_if(scheduled_, [&](const Notification& n) { return n.id == id; });
    return true;
}

void DesktopHost::Poll() {
    TimePoint now = clock_.Now();
    // Moves the waiting notifications to the front and the due ones to the back. With now at 10
    // and due times 12, 5 and 10, 12 stays and 5 and 10 are shown, since a time equal to now is
    // due.
    auto due = std::stable_partition(scheduled_.begin(), scheduled_.end(),
                                     [&](const Notification& n) { return n.due > now; });
    std::vector<Notification> shown(std::make_move_iterator(due), std::make_move_iterator(scheduled_.end()));
    // Removed before any is shown, so a handler that schedules or cancels changes a list no longer
    // being walked, and nothing is shown twice.
    scheduled_.erase(due, scheduled_.end());
    // Shown by due time; the stable sort leaves those with equal times in the order they were
    // scheduled.
    std::stable_sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) { return a.due < b.due; });
    for (const Notification& notification : shown) {
        AppendToCallLog(fmt::format("notification {} shown: {}", notification.id, notification.text));
        if (shown_) {
            shown_(notification);
        } else {
            fmt::print("[notification {}] {}\n", notification.id, notification.text);
            std::fflush(stdout);
        }
    }
}

void DesktopHost::SimulateRewardedVideo() {
    callbacks_.Push({"VantrelCMS", "TurnOffUserInteraction", ""});
    callbacks_.Push({"VantrelCMS", "TurnOnUserInteraction", ""});
    callbacks_.Push({"VantrelCMS", "RewardFinished", "100"});
}

void DesktopHost::AppendToCallLog(const std::string& line) const {
    if (callLog_.empty()) {
        return;
    }
    // Opened for appending and closed again for each line, so lines already written do not depend
    // on how the process ends.
    std::FILE* file = std::fopen(callLog_.c_str(), "a");
    if (file == nullptr) {
        Log::Error("Cannot write the host call log {}", callLog_.string());
        return;
    }
    std::string oneLine;
    for (char c : line) {
        // A line break inside an argument is written as a backslash and an n, which keeps one
        // record to a line.
        oneLine += c == '\n' ? std::string("\\n") : std::string(1, c);
    }
    fmt::print(file, "{}\n", oneLine);
    std::fclose(file);
}

}  // namespace platform
