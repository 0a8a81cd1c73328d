// Timed sequences and delayed calls on the engine's clock, at 60 frames per second.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "platform/Log.h"

namespace enginetest {
namespace {

using engine::Engine;
using engine::Object;
using engine::Sequence;

// Steps an engine by hand and compares the frame numbers its coroutine sequences write down with
// fixed lists. Ticker supplies the sequences and the methods for delayed calls; a resumed sequence
// appends to one of its vectors, so a vector shows both what ran and in which order. SequenceTest
// holds the engine and one Ticker on the object "T"; a test starts sequences, advances with Steps
// and then reads the vectors. One step is 1/60 s before time scaling, so at normal speed 0.05 s
// takes three frames and 0.5 s takes thirty.
constexpr double kFrame = 1.0 / 60;

// Records in which frame each step of its sequences ran.
class Ticker : public engine::Component {
public:
    // Delayed calls name their method by text, so a method has to be entered here under the name
    // the tests pass to Invoke or InvokeRepeating.
    static void RegisterMethods(engine::MethodTable& table) {
        table.Add("StartStory", &Ticker::StartStory);
        table.Add("Tick", &Ticker::Tick);
    }

    // Awaits before it records, so a number is the frame of a resumption, not of the start. Each
    // pause counts from the previous resumption: with 0.03 s the first ends in frame 2 (0.0333 s),
    // and the next is due at 0.0633 s, which frame 4 reaches.
    Sequence Pauses(int count, double seconds) {
        for (int i = 0; i < count; ++i) {
            co_await engine::WaitSeconds(seconds);
            frames.push_back(GetEngine().FrameCount());
        }
    }
    Sequence Frames(int count) {
        for (int i = 0; i < count; ++i) {
            co_await engine::NextFrame();
            frames.push_back(GetEngine().FrameCount());
        }
    }
    // The -1 cannot be a frame number, so it marks the parent's own step, reached only after both
    // awaited sequences have finished.
    Sequence Nested() {
        co_await Frames(2);
        co_await Pauses(1, 0.1);
        frames.push_back(-1);
    }
    // Stores the LateUpdate count beside the frame number; with one LateUpdate a frame, equal
    // values show that this frame's call had already run.
    Sequence EndOfFrames(int count) {
        for (int i = 0; i < count; ++i) {
            co_await engine::EndOfFrame();
            endFrames.push_back(GetEngine().FrameCount());
            endLateUpdates.push_back(lateUpdates);
        }
    }
    Sequence Throws() {
        co_await engine::NextFrame();
        throw std::runtime_error("broken step");
    }
    // The inner exception comes out of the co_await, so -2 is never recorded; finding it in
    // `frames` would mean the parent had carried on.
    Sequence ThrowsInside() {
        co_await Throws();
        frames.push_back(-2);
    }
    Sequence EndThenPause() {
        co_await engine::EndOfFrame();
        frames.push_back(GetEngine().FrameCount());
        co_await engine::WaitSeconds(0.05);
        frames.push_back(GetEngine().FrameCount());
    }
    // `order` records which sequence ran, by tag, across sequences.
    Sequence Tagged(int tag, int count) {
        for (int i = 0; i < count; ++i) {
            co_await engine::NextFrame();
            order.push_back(tag);
        }
    }
    // Starts another sequence while the engine is in the middle of resuming them, so `order` shows
    // when tag 3 gets its first turn.
    Sequence Spawns() {
        co_await engine::NextFrame();
        order.push_back(1);
        StartSequence(Tagged(3, 2));
        co_await engine::NextFrame();
        order.push_back(1);
    }
    // Records 9 before the stop and 99 only if it is resumed afterwards. Given its own name it
    // never gets to 99; given another's it does so one frame later. The name is held by value
    // because it is read after a suspension.
    Sequence StopsByName(std::string name) {
        co_await engine::NextFrame();
        order.push_back(9);
        StopSequence(name);
        co_await engine::NextFrame();
        order.push_back(99);
    }
    // Takes its text by value, so a temporary given at the start is the sequence's own copy.
    Sequence Shows(std::string text) {
        co_await engine::NextFrame();
        shown.push_back(text);
    }
    // Taking the inner sequence by value keeps it in this coroutine's own state while it is
    // awaited. The 7 is recorded once the await is over, whether the inner one ran or was skipped.
    Sequence Awaits(Sequence inner) {
        co_await std::move(inner);
        order.push_back(7);
    }
    void LateUpdate() override { ++lateUpdates; }

    void StartStory() { storyStartedAt = GetEngine().Time(); }
    void Tick() { ++ticks; }

    std::vector<std::int64_t> frames;
    std::vector<std::int64_t> endFrames;
    std::vector<int> endLateUpdates;
    std::vector<int> order;
    std::vector<std::string> shown;
    int lateUpdates = 0;
    // Below zero means not called yet; engine time starts at 0, so a real call cannot store a
    // negative value.
    double storyStartedAt = -1;
    int ticks = 0;
};

class SequenceTest : public ::testing::Test {
protected:
    // Must stay declared before `ticker`: members are initialized in declaration order, and the
    // next initializer creates its object in this engine.
    Engine engine;
    Ticker& ticker = engine.CreateObject("T").AddComponent<Ticker>();

    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Step(kFrame);
        }
    }
};

struct PauseCase {
    const char* name;
    double timeScale;
    double seconds;
    std::vector<std::int64_t> frames;  // frames in which the steps ran, started before frame 1
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in
// messages instead of the raw bytes of the struct.
void PrintTo(const PauseCase& c, std::ostream* out) {
    *out << c.name;
}

// The fixture already derives from Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class PauseTest : public SequenceTest, public ::testing::WithParamInterface<PauseCase> {};

// At scale 2 a frame is worth 0.0333 s, so 0.03 s passes in one; at 0.5 it is worth 0.0083 s, so
// four are needed. Twelve steps are just enough for that slowest row, whose third pause ends in
// frame 12.
TEST_P(PauseTest, PausesFollowScaledTime) {
    engine.SetTimeScale(GetParam().timeScale);
    ticker.StartSequence(ticker.Pauses(3, GetParam().seconds));
    Steps(12);
    EXPECT_EQ(ticker.frames, GetParam().frames);
}

INSTANTIATE_TEST_SUITE_P(Typewriter, PauseTest,
                         ::testing::Values(PauseCase{"TwoFramesEach", 1, 0.03, {2, 4, 6}},
                                           PauseCase{"TwiceAsFastOneFrameEach", 2, 0.03, {1, 2, 3}},
                                           PauseCase{"NeverLessThanAFrame", 1, 0.0, {1, 2, 3}},
                                           PauseCase{"HalfSpeedFourFramesEach", 0.5, 0.03, {4, 8, 12}}),
                         [](const ::testing::TestParamInfo<PauseCase>& info) {
                             return std::string(info.param.name);
                         });

// With a scale of 0 the clock stands still, so the 0.03 s pause never ends, while waits for the
// next frame depend on the frame count and go on. The two numbers recorded therefore both come
// from Frames.
TEST_F(SequenceTest, TimeScaleZeroHoldsTimedPausesButNotFrames) {
    engine.SetTimeScale(0);
    ticker.StartSequence(ticker.Pauses(1, 0.03));
    ticker.StartSequence(ticker.Frames(2));
    Steps(5);
    EXPECT_EQ(ticker.frames, (std::vector<std::int64_t>{1, 2}));
    EXPECT_DOUBLE_EQ(engine.DeltaTime(), 0);
    EXPECT_DOUBLE_EQ(engine.UnscaledDeltaTime(), kFrame);
    EXPECT_EQ(engine.FrameCount(), 5u);
}

TEST_F(SequenceTest, BadStepsCountAsNoTime) {
    // Each of these must still count as a frame. A NaN or an infinity added to the clock would
    // stay in it for good, and a negative step would turn it back.
    for (double dt : {std::nan(""), -1.0, std::numeric_limits<double>::infinity()}) {
        engine.Step(dt);
    }
    EXPECT_EQ(engine.Time(), 0);
    EXPECT_EQ(engine.UnscaledDeltaTime(), 0);
    EXPECT_EQ(engine.FrameCount(), 3u);
}

TEST_F(SequenceTest, StopByNameMidwayLeavesOthersRunning) {
    ticker.StartSequence("ShowText", ticker.Pauses(10, 0.03));
    ticker.StartSequence("Other", ticker.Frames(6));
    Steps(3);
    EXPECT_TRUE(ticker.IsSequenceRunning("ShowText"));
    ticker.StopSequence("ShowText");
    EXPECT_FALSE(ticker.IsSequenceRunning("ShowText"));
    // Frames 4 to 8: left running, ShowText would have added 4, 6 and 8 to the shared vector.
    Steps(5);
    // ShowText ran at frame 2 only; Other ran every frame to its end.
    EXPECT_EQ(ticker.frames, (std::vector<std::int64_t>{1, 2, 2, 3, 4, 5, 6}));
    EXPECT_FALSE(ticker.IsSequenceRunning("Other"));
}

// Both sequences record frame 1. The id stops just the first, so frame 2 appears once, and after
// StopAllSequences the last three steps add nothing.
TEST_F(SequenceTest, StopByIdAndStopAll) {
    const engine::SequenceId first = ticker.StartSequence(ticker.Frames(5));
    ticker.StartSequence(ticker.Frames(5));
    Steps(1);
    ticker.StopSequence(first);
    Steps(1);
    ticker.StopAllSequences();
    Steps(3);
    EXPECT_EQ(ticker.frames, (std::vector<std::int64_t>{1, 1, 2}));
}

// Frame 1 gives 1, 2 and starts tag 3, which has no turn yet. Frame 2 gives 1, 2, 3 with the
// newcomer last, and frame 3 gives the final 3.
TEST_F(SequenceTest, StartedDuringThePassWaitsForTheNextFrameBehindTheOthers) {
    ticker.StartSequence(ticker.Spawns());
    ticker.StartSequence(ticker.Tagged(2, 2));
    Steps(4);
    EXPECT_EQ(ticker.order, (std::vector<int>{1, 2, 1, 2, 3, 3}));
}

// In frame 1 Self and Stopper each record 9. Both sequences called Victim are stopped before their
// turn, so no 5 appears, and only Stopper is resumed in frame 2 to record 99.
TEST_F(SequenceTest, StoppedDuringThePassItselfOrBeforeItsTurn) {
    ticker.StartSequence("Self", ticker.StopsByName("Self"));
    ticker.StartSequence("Stopper", ticker.StopsByName("Victim"));
    ticker.StartSequence("Victim", ticker.Tagged(5, 3));
    ticker.StartSequence("Victim", ticker.Tagged(5, 3));
    Steps(1);
    EXPECT_FALSE(ticker.IsSequenceRunning("Self"));
    EXPECT_FALSE(ticker.IsSequenceRunning("Victim"));
    EXPECT_TRUE(ticker.IsSequenceRunning("Stopper"));
    Steps(3);
    EXPECT_EQ(ticker.order, (std::vector<int>{9, 9, 99}));
}

TEST_F(SequenceTest, PauseCountsFromTheEndOfFrameItBeganIn) {
    ticker.StartSequence(ticker.EndThenPause());
    Steps(6);
    // Resumed at the end of frame 1 (1/60 s), then 0.05 s more is reached at frame 4.
    EXPECT_EQ(ticker.frames, (std::vector<std::int64_t>{1, 4}));
}

TEST_F(SequenceTest, NestedSequenceRunsInsideItsParent) {
    ticker.StartSequence(ticker.Nested());
    Steps(10);
    // Two frames, then 0.1 s from frame 2 is reached at frame 8, then the parent's own step.
    EXPECT_EQ(ticker.frames, (std::vector<std::int64_t>{1, 2, 8, -1}));
}

TEST_F(SequenceTest, SequencesDieWithTheirObjectAndStopWhenItIsDeactivated) {
    Object& other = engine.CreateObject("Other");
    auto& second = other.AddComponent<Ticker>();
    second.StartSequence(second.Frames(10));
    ticker.StartSequence("Loop", ticker.Frames(10));
    Steps(1);
    // `second` must not be used after this line, since its component goes with the object.
    engine.Destroy(other);
    ticker.Owner().SetActive(false);
    EXPECT_FALSE(ticker.IsSequenceRunning("Loop"));
    Steps(3);
    // Reactivation does not bring the stopped sequence back: the two steps that follow leave
    // `frames` at the single 1.
    ticker.Owner().SetActive(true);
    Steps(2);
    EXPECT_EQ(ticker.frames, (std::vector<std::int64_t>{1}));

    // An inactive object cannot start one.
    ticker.Owner().SetActive(false);
    // An id of 0 means that nothing was started.
    EXPECT_EQ(ticker.StartSequence(ticker.Frames(1)), 0u);
}

TEST_F(SequenceTest, EndOfFrameResumesAfterLateUpdateOfTheSameFrame) {
    ticker.StartSequence(ticker.EndOfFrames(3));  // before frame 1: the end of frame 1
    Steps(4);
    EXPECT_EQ(ticker.endFrames, (std::vector<std::int64_t>{1, 2, 3}));
    EXPECT_EQ(ticker.endLateUpdates, (std::vector<int>{1, 2, 3}));
}

// The two broken sequences start ahead of the healthy one, so its frames 1 and 2 also show that
// the pass continues after an exception. The failure inside ThrowsInside is logged under Outer,
// the name of the sequence that was started.
TEST_F(SequenceTest, AFailingSequenceIsLoggedAndStopsAlone) {
    platform::LogCapture log;
    ticker.StartSequence("Broken", ticker.Throws());
    ticker.StartSequence("Outer", ticker.ThrowsInside());
    ticker.StartSequence(ticker.Frames(2));
    Steps(1);
    EXPECT_TRUE(log.Contains("Sequence 'Broken' on 'T' stopped by an exception: broken step"));
    EXPECT_TRUE(log.Contains("Sequence 'Outer' on 'T' stopped by an exception: broken step"));
    EXPECT_FALSE(ticker.IsSequenceRunning("Broken"));
    EXPECT_FALSE(ticker.IsSequenceRunning("Outer"));
    Steps(2);
    EXPECT_EQ(ticker.frames, (std::vector<std::int64_t>{1, 2}));
}

TEST_F(SequenceTest, DelayedCallByNameRunsHalfASecondLater) {
    // Moves the clock off zero first, so the delay has to count from the moment of the Invoke and
    // not from the engine's start.
    Steps(1);
    ticker.Invoke("StartStory", 0.5);
    const double invokedAt = engine.Time();
    EXPECT_TRUE(ticker.IsInvoking("StartStory"));
    Steps(29);
    EXPECT_LT(ticker.storyStartedAt, 0) << "not before 0.5 s";
    Steps(1);
    // The clock is a sum of 1/60 steps, which binary floating point cannot hold exactly, hence a
    // tolerance instead of equality.
    EXPECT_NEAR(ticker.storyStartedAt - invokedAt, 0.5, 1e-9);
    EXPECT_FALSE(ticker.IsInvoking());
}

TEST_F(SequenceTest, CancelAndRepeatDelayedCalls) {
    ticker.Invoke("StartStory", 0.1);
    // Repeats keep to the time of this call, not of the first run. Counted from the first run at
    // 1/60 s, the fifth would fall in frame 13 and the twelve steps would give 4 ticks.
    ticker.InvokeRepeating("Tick", 0, 0.05);
    ticker.CancelInvoke("StartStory");
    EXPECT_FALSE(ticker.IsInvoking("StartStory"));
    Steps(12);  // to 0.2 s: the first frame, then 0.05, 0.1, 0.15, 0.2 s
    EXPECT_EQ(ticker.ticks, 5);
    ticker.CancelInvoke();
    Steps(12);
    EXPECT_EQ(ticker.ticks, 5);
    EXPECT_LT(ticker.storyStartedAt, 0);
}

TEST_F(SequenceTest, DelayedCallsDieWithTheirComponent) {
    ticker.Invoke("Tick", 0.05);
    // The call would be due in frame 3. From here on the fixture's `ticker` reference must not be
    // read, so the check asks the engine for the object instead.
    engine.Destroy(ticker.Owner());
    Steps(10);  // the call would fall due after the object is gone; nothing runs
    EXPECT_EQ(engine.Find("T"), nullptr);
}

// Sequences outlive the statement that starts them; these pass under the address sanitizer.
static_assert(engine::kSequenceParametersByValue<Ticker&, std::string, int>);
// Ticker& stands for the object a member sequence is called on and is accepted as a reference; the
// parameters after it have to be values.
static_assert(!engine::kSequenceParametersByValue<Ticker&, const std::string&>,
              "a reference parameter would read the caller's dead temporary");

TEST_F(SequenceTest, TemporaryArgumentIsTheSequencesOwnCopy) {
    // Forty dots make the text too long for the usual small-string buffers, so it lives on the
    // heap, where a read after release can be detected.
    auto format = [](int n) { return "line " + std::to_string(n) + std::string(40, '.'); };
    ticker.StartSequence("ShowText", ticker.Shows(format(7)));
    Steps(2);
    EXPECT_EQ(ticker.shown, (std::vector<std::string>{"line 7" + std::string(40, '.')}));
}

TEST_F(SequenceTest, MemberSequenceStartedOnAnotherComponentIsRefused) {
    // Declared before the first refusal so that it catches both messages checked at the end.
    platform::LogCapture capture;
    Object& other = engine.CreateObject("Other");
    Ticker& host = other.AddComponent<Ticker>();
    {
        Object& doomed = engine.CreateObject("Doomed");
        Ticker& owner = doomed.AddComponent<Ticker>();
        // The coroutine belongs to `owner` but is handed to `host`. It has to be refused here,
        // because stopping the host's sequences would not follow the life of the owner.
        EXPECT_EQ(host.StartSequence("Frames", owner.Frames(3)), 0u);
        engine.Destroy(doomed);
    }
    Steps(5);  // a running sequence would now write into the destroyed component
    EXPECT_FALSE(host.IsSequenceRunning("Frames"));
    // Awaited inside the host's own sequence, it is skipped and the host's goes on.
    Ticker& guest = engine.CreateObject("Guest").AddComponent<Ticker>();
    host.StartSequence("Hosts", host.Awaits(guest.Frames(3)));
    Steps(3);
    EXPECT_TRUE(guest.frames.empty());
    EXPECT_EQ(host.order, (std::vector<int>{7}));
    EXPECT_TRUE(
        capture.Contains("A sequence of enginetest.Ticker on 'Guest' cannot run inside one of "
                         "enginetest.Ticker on 'Other'"));
    EXPECT_TRUE(
        capture.Contains("Sequence 'Frames' of enginetest.Ticker on 'Doomed' cannot run on "
                         "enginetest.Ticker on 'Other': a sequence runs on its own component"));
}

}  // namespace
}  // namespace enginetest
