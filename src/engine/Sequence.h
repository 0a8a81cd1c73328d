#pragma once
// Timed sequences: C++20 coroutines that a component starts and the engine resumes between frames.
//
//   engine::Sequence TextBox::ShowText() {
//       for (...) { ...; co_await engine::WaitSeconds(0.03); }
//   }
//   StartSequence("ShowText", ShowText());
//
// A sequence runs at once up to its first wait. `WaitSeconds` counts scaled time and always lasts at
// least one frame; `NextFrame` resumes after the next frame's Update; `EndOfFrame` resumes after this
// frame's LateUpdate. A sequence may `co_await` another Sequence, which then runs inside it.
#include <coroutine>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Component;
class Engine;

using SequenceId = std::uint64_t;

enum class WaitKind { None, Seconds, NextFrame, EndOfFrame };

// The engine's clock as a sequence reads it when it begins a wait.
struct FrameClock {
    double time = 0;  // scaled seconds
    std::uint64_t frame = 0;
};

struct SequencePromise;
using SequenceHandle = std::coroutine_handle<SequencePromise>;

// The bookkeeping of one started sequence, kept in its outermost coroutine.
struct SequenceRun {
    // Read every frame by the engine's pass, so kept together at the front.
    WaitKind wait = WaitKind::None;  // None once finished
    bool stopped = false;
    std::uint64_t waitFrame = 0;
    double resumeAt = 0;  // scaled time, for Seconds
    SequenceHandle leaf;  // the innermost coroutine, the one to resume
    const FrameClock* clock = nullptr;

    Engine* engine = nullptr;
    Component* owner = nullptr;
    SequenceId id = 0;
    // Out of line: the frame a resumed sequence touches stays small (measured in bench/EngineFrame).
    std::unique_ptr<const std::string> name;  // null when started without a name

    bool Named(std::string_view wanted) const { return name && *name == wanted; }
};

class Sequence {
public:
    using promise_type = SequencePromise;

    explicit Sequence(SequenceHandle handle) : handle_(handle) {}
    Sequence(Sequence&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Sequence& operator=(Sequence&& other) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    // Hands the coroutine over to the engine.
    SequenceHandle Release() {
        auto handle = handle_;
        handle_ = {};
        return handle;
    }

    // Awaiting a sequence runs it inside the awaiting one.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(SequenceHandle parent) noexcept;
    void await_resume() const noexcept {}

private:
    SequenceHandle handle_;
};

struct SequencePromise {
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(SequenceHandle self) noexcept;
        void await_resume() const noexcept {}
    };

    SequenceRun* root = nullptr;
    std::coroutine_handle<> continuation;  // the awaiting parent, if nested
    SequenceRun run;                       // used when this is the outermost coroutine

    Sequence get_return_object() { return Sequence(SequenceHandle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    // Logs the failure and stops the sequence; the game goes on.
    void unhandled_exception();
};

// Inline: every resumed sequence passes through here once per wait.
inline void RecordWait(SequenceHandle handle, WaitKind kind, double seconds) noexcept {
    SequenceRun& run = *handle.promise().root;
    run.wait = kind;
    run.waitFrame = run.clock->frame;
    if (kind == WaitKind::Seconds) {
        run.resumeAt = run.clock->time + seconds;
    }
}

struct WaitSeconds {
    explicit WaitSeconds(double s) : seconds(s) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(SequenceHandle handle) const noexcept {
        RecordWait(handle, WaitKind::Seconds, seconds);
    }
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(SequenceHandle handle) const noexcept { RecordWait(handle, WaitKind::NextFrame, 0); }
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(SequenceHandle handle) const noexcept { RecordWait(handle, WaitKind::EndOfFrame, 0); }
    void await_resume() const noexcept {}
};

}  // namespace engine
