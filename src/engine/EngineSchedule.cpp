// The engine's clock-driven work: timed sequences and delayed calls by name.
#include <algorithm>

#include "engine/Engine.h"
#include "engine/Object.h"
#include "platform/Log.h"

namespace engine {

namespace {

// Frame times are sums of float-ish steps; 30 steps of 1/60 s must count as 0.5 s.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

// Returns 0 when nothing was started: dead owner, inactive object or empty sequence. Otherwise the
// sequence has already run to its first wait, or to its end, when the id comes back.
SequenceId Engine::Start(Component& owner, std::string name, Sequence sequence) {
    if (owner.dead_) {
        return 0;
    }
    if (!owner.object_->ActiveInHierarchy()) {
        platform::Log::Error("Sequence '" + name + "' couldn't be started because the object '" +
                             owner.object_->Path() + "' is inactive");
        return 0;
    }
    // From here the engine owns the coroutine, and Finish is what destroys it.
    SequenceHandle handle = sequence.Release();
    if (!handle) {
        return 0;
    }
    SequenceRun& run = handle.promise().run;
    // Waits are recorded through root, so a sequence nested inside this one also writes its wait
    // into this run.
    handle.promise().root = &run;
    run.engine = this;
    run.clock = &clock_;
    run.owner = &owner;
    if (!name.empty()) {
        run.name = std::make_unique<const std::string>(std::move(name));
    }
    run.id = nextSequenceId_++;
    run.leaf = handle;
    owner.sequences_.push_back(&run);
    // Copied now because Route may destroy the coroutine, and the run lives inside it.
    const SequenceId id = run.id;
    handle.resume();
    Route(handle);
    return id;
}

// Files a sequence by the wait it stopped at. It must be in neither list when this is called, or
// it would be resumed twice.
void Engine::Route(SequenceHandle handle) {
    SequenceRun& run = handle.promise().run;
    if (handle.done() || run.stopped) {
        Finish(handle);
    } else if (run.wait == WaitKind::EndOfFrame) {
        endSequences_.push_back(handle);
    } else {
        frameSequences_.push_back(handle);
    }
}

// The owner's pointer has to go first, because destroying the coroutine frees the run too. StopRun
// has already detached a stopped run, hence the null check.
void Engine::Finish(SequenceHandle handle) {
    SequenceRun& run = handle.promise().run;
    if (run.owner) {
        std::erase(run.owner->sequences_, &run);
    }
    handle.destroy();
}

// Only marks and detaches the run. A sequence may stop itself while it is executing, so its
// coroutine is destroyed later, by the pass or the Route call that next meets it.
void Engine::StopRun(SequenceRun& run) {
    if (run.stopped) {
        return;
    }
    run.stopped = true;
    if (run.owner) {
        std::erase(run.owner->sequences_, &run);
        run.owner = nullptr;
    }
}

void Engine::ResumeFramePass() {
    // A resumed sequence cannot change the clock; it can start others, which append to the list.
    const std::uint64_t frame = clock_.frame;
    const double now = clock_.time + kTimeEpsilon;
    const std::size_t count = frameSequences_.size();
    // Survivors are moved down in place. With five entries of which two leave, kept ends at 3 and
    // slots 3 and 4 are erased, while later additions slide down behind them.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const SequenceHandle handle = frameSequences_[i];
        SequenceRun& run = handle.promise().run;
        if (run.stopped) {
            Finish(handle);
            continue;
        }
        // A wait begun in frame 10 can resume in frame 11 at the earliest, even WaitSeconds(0).
        if (run.waitFrame >= frame || (run.wait == WaitKind::Seconds && now < run.resumeAt)) {
            frameSequences_[kept++] = handle;
            continue;
        }
        run.leaf.resume();
        if (run.wait == WaitKind::None || run.stopped) {
            Finish(handle);
        } else if (run.wait == WaitKind::EndOfFrame) {
            endSequences_.push_back(handle);
        } else {
            frameSequences_[kept++] = handle;
        }
    }
    // Sequences started during the pass were appended after `count`.
    frameSequences_.erase(frameSequences_.begin() + static_cast<std::ptrdiff_t>(kept),
                          frameSequences_.begin() + static_cast<std::ptrdiff_t>(count));
}

void Engine::ResumeEndOfFramePass() {
    if (endSequences_.empty()) {
        return;
    }
    // Waits for the end of the frame made during this pass belong to the next frame.
    endScratch_.swap(endSequences_);
    // Route adds to endSequences_, never to the list being walked here.
    for (std::size_t i = 0; i < endScratch_.size(); ++i) {
        const SequenceHandle handle = endScratch_[i];
        SequenceRun& run = handle.promise().run;
        if (!run.stopped) {
            run.leaf.resume();
        }
        Route(handle);
    }
    endScratch_.clear();
}

// Only methods without parameters qualify, since a delayed call has no argument to pass.
void Engine::AddInvocation(Component& owner, std::string method, double delay, double repeat) {
    const MethodTable::Method* found = owner.Type().methods.Find(method);
    if (!found || found->kind != ArgKind::None) {
        platform::Log::Error("Trying to Invoke method: " + owner.TypeName() + "." + method + " on '" +
                             owner.object_->Path() + "' couldn't be called.");
        return;
    }
    if (owner.dead_) {
        return;
    }
    // A negative delay counts as zero. The stored frame keeps even a zero delay from running
    // before a later frame.
    invocations_.push_back(
        Invocation{&owner, std::move(method), clock_.time + std::max(delay, 0.0), repeat, clock_.frame});
}

void Engine::RunInvocations() {
    if (invocations_.empty()) {
        return;
    }
    const std::size_t count = invocations_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Invocation& due = invocations_[i];
        if (!due.owner || clock_.frame <= due.frame || clock_.time + kTimeEpsilon < due.dueAt) {
            continue;
        }
        // Copies, because the method's own scheduling can reallocate the list.
        Component* owner = due.owner;
        std::string method = due.method;
        if (due.repeat > 0) {
            // Counting from the due time, not from now, avoids drift: due at 1.0 with repeat 0.5
            // and run at 1.02, the next is due at 1.5. After a long frame, missed repeats catch up
            // one per frame.
            due.dueAt += due.repeat;
            due.frame = clock_.frame;
        } else {
            // Cleared before the call, so the method sees itself as no longer pending and can
            // schedule itself again.
            due.owner = nullptr;
        }
        // `due` may move while the method runs (it can schedule more calls).
        owner->CallMethod(method);
    }
    std::erase_if(invocations_, [](const Invocation& invocation) { return invocation.owner == nullptr; });
}

// Entries are only disowned, not erased, because a method called from RunInvocations may cancel
// while that loop is indexing the list. RunInvocations removes them at its end.
void Engine::CancelInvocations(const Component& owner, std::string_view method, bool all) {
    for (Invocation& invocation : invocations_) {
        if (invocation.owner == &owner && (all || invocation.method == method)) {
            invocation.owner = nullptr;
        }
    }
}

bool Engine::HasInvocation(const Component& owner, std::string_view method, bool any) const {
    return std::any_of(invocations_.begin(), invocations_.end(), [&](const Invocation& invocation) {
        return invocation.owner == &owner && (any || invocation.method == method);
    });
}

}  // namespace engine
