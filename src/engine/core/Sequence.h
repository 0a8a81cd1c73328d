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
//
// Lifetimes: a sequence outlives the statement that started it, so its parameters are taken by value
// (a reference parameter is refused at compile time; only a member's own object, or a lambda's,
// comes by reference), and a member sequence runs on its own component: started on another one (or
// awaited inside another one's sequence) it is refused with an error log, since it would outlive the
// object it belongs to.
#include <coroutine>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace engine {

class Component;

using SequenceId = std::uint64_t;

enum class WaitKind { None, Seconds, NextFrame, EndOfFrame };

// The engine's clock.
struct FrameClock {
    double time = 0;  // scaled seconds
    std::uint64_t frame = 0;
};

struct SequencePromise;
using SequenceHandle = std::coroutine_handle<SequencePromise>;

// The bookkeeping of one started sequence, kept in its outermost coroutine. Only what the engine's
// pass reads: its name and id live with the owner (Component), so the coroutine frame stays small and
// needs no destructor of its own.
struct SequenceRun {
    WaitKind wait = WaitKind::None;  // None once finished
    bool stopped = false;
    std::uint64_t startFrame = 0;  // it first resumes in a later frame
    double resumeAt = 0;           // Seconds: the length as recorded, then the scaled time it is due
    SequenceHandle leaf;           // the innermost coroutine, the one to resume
    Component* owner = nullptr;    // null once stopped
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

struct WaitSeconds;
struct NextFrame;
struct EndOfFrame;

struct SequencePromise {
    // The coroutine's parameters reach the promise first: a member coroutine's (or a function's whose
    // first parameter is a component) is its component, recorded so that Start can refuse another
    // owner.
    SequencePromise() = default;
    template <typename Self, typename... Parameters>
    explicit SequencePromise(Self& self, Parameters&...) {
        if constexpr (std::is_base_of_v<Component, std::remove_cvref_t<Self>>) {
            creator = &self;
        }
    }

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(SequenceHandle self) noexcept;
        void await_resume() const noexcept {}
    };

    SequenceRun* root = nullptr;
    std::coroutine_handle<> continuation;  // the awaiting parent, if nested
    SequenceRun run;                       // used when this is the outermost coroutine
    // The component of a member coroutine; after what the frame pass reads, which keeps its place.
    const Component* creator = nullptr;

    Sequence get_return_object() { return Sequence(SequenceHandle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    // Logs the failure and stops the sequence; the game goes on.
    void unhandled_exception();

    // The engine learns what a sequence waits on from these awaiters alone, so no other may be used.
    template <typename Awaitable>
    Awaitable&& await_transform(Awaitable&& awaitable) noexcept {
        using Type = std::remove_cvref_t<Awaitable>;
        static_assert(std::is_same_v<Type, WaitSeconds> || std::is_same_v<Type, NextFrame> ||
                          std::is_same_v<Type, EndOfFrame> || std::is_same_v<Type, Sequence>,
                      "a sequence awaits WaitSeconds, NextFrame, EndOfFrame or another Sequence");
        return std::forward<Awaitable>(awaitable);
    }
};

// What an awaiter records: only the kind and, for a pause, its length. The engine, which resumed the
// sequence and knows the clock, turns the length into a due time when the sequence has suspended.
inline void RecordWait(SequenceHandle handle, WaitKind kind) noexcept {
    handle.promise().root->wait = kind;
}

struct WaitSeconds {
    explicit WaitSeconds(double s) : seconds(s) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(SequenceHandle handle) const noexcept {
        SequenceRun& run = *handle.promise().root;
        run.wait = WaitKind::Seconds;
        run.resumeAt = seconds;
    }
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(SequenceHandle handle) const noexcept { RecordWait(handle, WaitKind::NextFrame); }
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(SequenceHandle handle) const noexcept { RecordWait(handle, WaitKind::EndOfFrame); }
    void await_resume() const noexcept {}
};

}  // namespace engine

namespace engine {

// Whether a sequence's parameters are all by value: the first may be a reference to a class (the
// object of a member coroutine or the closure of a lambda); no other may be a reference.
template <typename... Parameters>
inline constexpr bool kSequenceParametersByValue = true;
template <typename First, typename... Rest>
inline constexpr bool kSequenceParametersByValue<First, Rest...> =
    (!std::is_reference_v<First> ||
     std::is_class_v<std::remove_reference_t<First>>)&&(!std::is_reference_v<Rest> && ...);

}  // namespace engine

// Every coroutine returning engine::Sequence is checked here, where its declared parameter types are
// seen (the promise only sees lvalues of the frame's copies).
template <typename... Parameters>
struct std::coroutine_traits<engine::Sequence, Parameters...> {
    static_assert(engine::kSequenceParametersByValue<Parameters...>,
                  "a sequence takes its parameters by value: it outlives the caller's temporaries");
    using promise_type = engine::SequencePromise;
};
