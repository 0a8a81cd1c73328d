/*
 * Links nested coroutines into one chain, unwinds it as they finish, and ends it when one throws.
 * Awaiting a sequence points it at the outermost run and makes it the leaf; its final suspend
 * makes the parent the leaf again. An exception sets the run's stopped flag, which the final
 * suspend checks before going back.
 */
#include "engine/core/Sequence.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "platform/Log.h"

namespace engine {

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle_) {
        handle_.destroy();
    }
}

std::coroutine_handle<> Sequence::await_suspend(SequenceHandle parent) noexcept {
    SequencePromise& child = handle_.promise();
    // Another component's member sequence would outlive its object inside this one: it is skipped.
    const Component* owner = parent.promise().root->owner;
    if (child.creator && owner && child.creator != owner) {
        platform::Log::Error(
            "A sequence of {} on '{}' cannot run inside one of {} on '{}': a sequence runs on its own "
            "component",
            child.creator->TypeName(), child.creator->Owner().Path(), owner->TypeName(),
            owner->Owner().Path());
        // Resuming the parent at once makes the refused sequence count as an empty one, with no
        // wait.
        return parent;
    }
    child.root = parent.promise().root;
    child.continuation = parent;
    child.root->leaf = handle_;
    return handle_;
}

std::coroutine_handle<> SequencePromise::FinalAwaiter::await_suspend(SequenceHandle self) noexcept {
    SequencePromise& promise = self.promise();
    if (!promise.continuation) {
        // The outermost coroutine has ended; None marks the run as finished.
        promise.root->wait = WaitKind::None;
    }
    // A stopped sequence does not go back to its parent; the engine destroys the whole chain.
    if (promise.continuation && !promise.root->stopped) {
        promise.root->leaf = SequenceHandle::from_address(promise.continuation.address());
        return promise.continuation;
    }
    return std::noop_coroutine();
}

void SequencePromise::unhandled_exception() {
    std::string what = "unknown exception";
    try {
        // Rethrown only to read its message; this function runs while the exception is being
        // handled.
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    SequenceRun& run = *root;  // set before the body first runs
    std::string name;
    std::string where = "?";
    if (run.owner) {
        for (const Component::StartedSequence& started : run.owner->sequences_) {
            if (started.run == &run) {
                name = started.name;
            }
        }
        where = run.owner->Owner().Path();
    }
    platform::Log::Error("Sequence '{}' on '{}' stopped by an exception: {}", name, where, what);
    // Final suspend follows this function and reads the flag, so a parent awaiting the failed
    // sequence is not resumed.
    run.stopped = true;
    if (run.owner) {
        run.owner->GetEngine().StopRun(run);
    }
}

}  // namespace engine
