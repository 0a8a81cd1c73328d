#pragma once
// The host application's activity, called by method name with typed arguments; and the queue of
// its callbacks, which the engine delivers between frames as messages to a named object.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/Clock.h"

namespace platform {

using HostArgument = std::variant<std::string, std::int64_t, bool>;

struct HostCallback {
    std::string target;  // object name, "VantrelCMS"
    std::string method;
    std::string text;
};

class HostCallbackQueue {
public:
    void Push(HostCallback callback) { pending_.push_back(std::move(callback)); }
    // Everything queued so far, oldest first; the queue is left empty.
    std::vector<HostCallback> TakeAll();
    bool Empty() const { return pending_.empty(); }

private:
    std::deque<HostCallback> pending_;
};

class HostActivity {
public:
    virtual ~HostActivity() = default;
    // True when the host took the call.
    virtual bool Call(std::string_view method, const std::vector<HostArgument>& arguments) = 0;
    // Lets time-driven hosts act (due notifications); called by the front-ends each frame.
    virtual void Poll() {}
};

// The desktop stand-in: records every call, schedules notifications and prints them when due,
// answers "CheckConsent" with OnConsentCallback "true".
class DesktopHost final : public HostActivity {
public:
    struct Notification {
        std::int64_t id;
        std::string text;
        TimePoint due;
    };
    struct RecordedCall {
        std::string method;
        std::vector<HostArgument> arguments;
    };

    DesktopHost(HostCallbackQueue& callbacks, const Clock& clock);
    // Also appends every call, one line each, to `file`.
    void SetCallLog(const std::filesystem::path& file);
    // Where a due notification goes; standard output unless set.
    void SetNotificationShown(std::function<void(const Notification&)> shown) { shown_ = std::move(shown); }

    // Records the call; true for the methods the host activity has (with the arguments it takes
    // for scheduling and cancelling notifications), false for any other.
    bool Call(std::string_view method, const std::vector<HostArgument>& arguments) override;
    // Shows (and forgets) every notification that has fallen due.
    void Poll() override;
    // What the host sends once a rewarded video has been watched to the end.
    void SimulateRewardedVideo();

    const std::vector<RecordedCall>& Calls() const { return calls_; }
    const std::vector<Notification>& Scheduled() const { return scheduled_; }

private:
    bool Schedule(const std::vector<HostArgument>& arguments);
    bool Cancel(const std::vector<HostArgument>& arguments);
    void AppendToCallLog(const std::string& line) const;

    HostCallbackQueue& callbacks_;
    const Clock& clock_;
    std::filesystem::path callLog_;
    std::function<void(const Notification&)> shown_;
    std::vector<RecordedCall> calls_;
    std::vector<Notification> scheduled_;
};

// A platform without the host: every call fails.
class AbsentHost final : public HostActivity {
public:
    bool Call(std::string_view, const std::vector<HostArgument>&) override { return false; }
};

// "Name(text, 3, true)" for logs.
std::string DescribeCall(std::string_view method, const std::vector<HostArgument>& arguments);

}  // namespace platform
