// The engine's clock-driven work: timed sequences and delayed calls by name.
#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "platform/Log.h"

namespace engine {

namespace {

// Frame times are sums of float-ish steps; 30 steps of 1/60 s must count as 0.5 s.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

// Runs the sequence up to its first wait before returning. A result of 0 means it was not started;
// a sequence that finishes in this first step still returns its id.
SequenceId Engine::Start(Component& owner, std::string name, Sequence sequence) {
    if (owner.dead_) {
        return 0;
    }
    if (!owner.object_->ActiveInHierarchy()) {
        platform::Log::Error("Sequence '{}' couldn't be started because the object '{}' is inactive", name,
                             owner.object_->Path());
        return 0;
    }
    SequenceHandle handle = sequence.Release();
    if (!handle) {
        return 0;
    }
    // A member sequence of another component would outlive that component's object.
    if (const Component* creator = handle.promise().creator; creator && creator != &owner) {
        platform::Log::Error(
            "Sequence '{}' of {} on '{}' cannot run on {} on '{}': a sequence runs on its own component",
            name, creator->TypeName(), creator->Owner().Path(), owner.TypeName(), owner.object_->Path());
        // After Release the handle belongs to this function, so a refused sequence must be
        // destroyed here.
        handle.destroy();
        return 0;
    }
    SequenceRun& run = handle.promise().run;
    handle.promise().root = &run;
    run.owner = &owner;
    // ResumeFramePass skips a run until the frame number is past this one, so a new sequence is
    // not resumed by the frame pass of its starting frame.
    run.startFrame = clock_.frame;
    run.leaf = handle;
    const SequenceId id = nextSequenceId_++;
    // Listed on the owner before the first resume, so the sequence can already be found there
    // while its first step runs.
    owner.sequences_.push_back(Component::StartedSequence{&run, id, std::move(name)});
    handle.resume();
    Route(handle);
    return id;
}

void Engine::Route(SequenceHandle handle) {
    if (Settle(handle)) {
        frameSequences_.push_back(handle);
    }
}

// Sorts a sequence by its wait once it has run or been stopped. True means the caller must keep it
// in the frame list; on false it has been destroyed or moved to endSequences_.
bool Engine::Settle(SequenceHandle handle) {
    SequenceRun& run = handle.promise().run;
    if (run.wait == WaitKind::None || run.stopped) {
        Finish(handle);
        return false;
    }
    if (run.wait == WaitKind::EndOfFrame) {
        endSequences_.push_back(handle);
        return false;
    }
    if (run.wait == WaitKind::Seconds) {
        // Turns a duration into a due time: a wait of 0.5 s made at time 2.0 becomes 2.5. This
        // must happen once per wait, so ResumeFramePass doesn't settle sequences that are still
        // waiting.
        run.resumeAt += clock_.time;
    }
    return true;
}

// Clearing the owner makes a second call harmless, as when a stopped run is later finished.
void Engine::Unlink(SequenceRun& run) {
    if (run.owner) {
        std::erase_if(run.owner->sequences_,
                      [&run](const Component::StartedSequence& started) { return started.run == &run; });
        run.owner = nullptr;
    }
}

void Engine::Finish(SequenceHandle handle) {
    // The run lives in the coroutine's promise, so it must be unlinked before destroy() frees it.
    Unlink(handle.promise().run);
    handle.destroy();
}

// Only marks the run, because the sequence may be stopping itself and a running coroutine must not
// be destroyed. The pass that next meets the handle ends it.
void Engine::StopRun(SequenceRun& run) {
    run.stopped = true;
    Unlink(run);
}

void Engine::ResumeFramePass() {
    if (frameSequences_.empty()) {
        return;
    }
    // The pass walks its own list: sequences started meanwhile go to frameSequences_ and join after
    // those already waiting. A resumed sequence cannot change the clock.
    frameScratch_.swap(frameSequences_);
    SequenceHandle* const waiting = frameScratch_.data();
    const std::size_t count = frameScratch_.size();
    const std::uint64_t frame = clock_.frame;
    const double now = clock_.time + kTimeEpsilon;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const SequenceHandle handle = waiting[i];
        SequenceRun& run = handle.promise().run;
        if (!run.stopped && run.startFrame < frame &&
            (run.wait != WaitKind::Seconds || now >= run.resumeAt)) {
            run.leaf.resume();
            // One that stopped itself is seen, and ended, by the next pass.
            if (run.wait == WaitKind::NextFrame) [[likely]] {
                // Compacts the list in place. `kept` never exceeds `i`, so no unread handle is
                // overwritten.
                waiting[kept++] = handle;
                continue;
            }
        } else if (!run.stopped) {
            waiting[kept++] = handle;
            continue;
        }
        // Reached by stopped sequences, which Settle destroys, and by resumed ones that finished
        // or now have another kind of wait.
        if (Settle(handle)) {
            waiting[kept++] = handle;
        }
    }
    frameScratch_.resize(kept);
    // With A, B and C waiting, B finishing and D started during the pass, the new list is A, C, D.
    frameScratch_.insert(frameScratch_.end(), frameSequences_.begin(), frameSequences_.end());
    frameSequences_.clear();
    frameSequences_.swap(frameScratch_);
}

// Has no starting frame test, so a sequence started this frame can resume at the end of the same
// frame. Stopped ones are not resumed; Route passes them on to be destroyed.
void Engine::ResumeEndOfFramePass() {
    if (endSequences_.empty()) {
        return;
    }
    // Waits for the end of the frame made during this pass belong to the next frame.
    endScratch_.swap(endSequences_);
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

// Accepts only methods without a parameter, since a delayed call has no argument to give. A
// negative delay counts as zero, and a repeat of zero or less means a single call.
void Engine::AddInvocation(Component& owner, std::string method, double delay, double repeat) {
    const MethodTable::Method* found = owner.Type().methods.Find(method);
    if (!found || found->kind != ArgKind::None) {
        platform::Log::Error("Trying to Invoke method: {}.{} on '{}' couldn't be called.", owner.TypeName(),
                             method, owner.object_->Path());
        return;
    }
    if (owner.dead_) {
        return;
    }
    invocations_.push_back(
        Invocation{&owner, std::move(method), clock_.time + std::max(delay, 0.0), repeat, clock_.frame});
}

void Engine::RunInvocations() {
    if (invocations_.empty()) {
        return;
    }
    // The count is fixed here, so calls added by a running method wait for a later pass.
    const std::size_t count = invocations_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Invocation& due = invocations_[i];
        if (!due.owner || clock_.frame <= due.frame || clock_.time + kTimeEpsilon < due.dueAt) {
            continue;
        }
        Component* owner = due.owner;
        std::string method = due.method;
        if (due.repeat > 0) {
            // Advances from the due time, not from now, so repeats don't drift. Due at 1.0 with a
            // repeat of 0.1, a call run at 1.35 is next due at 1.1: it catches up by one call per
            // frame.
            due.dueAt += due.repeat;
            due.frame = clock_.frame;
        } else {
            // Cleared before the call, so the method no longer finds itself scheduled and may
            // schedule itself again.
            due.owner = nullptr;
        }
        // `due` may move while the method runs (it can schedule more calls).
        owner->CallMethod(method);
    }
    std::erase_if(invocations_, [](const Invocation& invocation) { return invocation.owner == nullptr; });
}

// Marks entries instead of erasing them, because a method run by RunInvocations may cancel calls
// while that loop is indexing the list. RunInvocations erases them after its loop.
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
