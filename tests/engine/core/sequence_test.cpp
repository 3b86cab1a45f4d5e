// Timed sequences: C++20 coroutines started by a component.
#include <gtest/gtest.h>

#include "engine/core/engine.h"

namespace engine {
namespace {

using Steps = std::vector<std::string>;

// Holds one small sequence for each kind of wait, and writes down how far each got. The steps
// pointer must be set before a sequence starts; the fixture's runner() does that.
struct Runner : Behaviour<Runner> {
    Steps* steps = nullptr;
    void note(std::string s) { steps->push_back(std::move(s)); }

    Sequence gameWait(double seconds) {
        note("begin");
        co_await wait(seconds);
        note("waited");
    }
    Sequence realWait(double seconds) {
        co_await waitRealtime(seconds);
        note("real");
    }
    // Notes the frame count before waiting, so the first note falls in the frame that starts the
    // sequence. After the last note it still waits one more frame before it ends.
    Sequence frames(int n) {
        for (int i = 0; i < n; ++i) {
            note("frame " + std::to_string(engine().time().frameCount));
            co_await nextFrame();
        }
    }
    Sequence inner() {
        note("inner begin");
        co_await wait(0.2);
        note("inner end");
    }
    // The co_return is what makes this a coroutine, as it waits for nothing.
    Sequence instant() {
        note("instant");
        co_return;
    }
    // Awaiting a sequence resumes this one when the inner one ends. The first has no wait in it,
    // so the second begins without a frame in between.
    Sequence outer() {
        co_await instant();
        co_await inner();
        note("outer end");
    }
    Sequence switchOff() {
        co_await nextFrame();
        object().setActive(false);
        note("after switch off");  // runs on to the next wait
        co_await nextFrame();
        note("never");
    }
    Sequence fromMessage() {
        note("by name");
        co_await nextFrame();
        note("by name done");
    }
    // Registers a handler that returns a Sequence, so that sending the message by name starts it.
    static void describe(Handlers<Runner>& h) { h.on("fromMessage", &Runner::fromMessage); }
};

class SequenceTest : public testing::Test {
protected:
    Runner& runner(const char* name = "o") {
        auto& r = engine.scene().create(name).addComponent<Runner>();
        r.steps = &steps;
        return r;
    }
    void frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) engine.runFrame(dt);
    }
    Steps steps;  // outlives the engine
    Engine engine;
};

TEST_F(SequenceTest, WaitInGameTimeStandsStillAtTimeScaleZero) {
    auto& r = runner();
    r.startSequence(r.gameWait(0.5));
    EXPECT_EQ(steps, (Steps{"begin"}));  // runs up to its first wait at once
    // Four frames of 0.1 make 0.4 of the 0.5 seconds. The twenty frames at time scale zero add
    // nothing, so a single frame is still missing afterwards.
    frames(4);
    EXPECT_EQ(steps.size(), 1u);
    engine.time().timeScale = 0;
    frames(20);
    EXPECT_EQ(steps.size(), 1u);
    engine.time().timeScale = 1;
    frames(1);
    EXPECT_EQ(steps, (Steps{"begin", "waited"}));
    EXPECT_EQ(engine.scheduler().runningCount(), 0);
}

TEST_F(SequenceTest, ExactWaitsOfAFrameTimeThatFloatsCannotHold) {
    auto& r = runner();
    r.startSequence(r.gameWait(1.0));
    // As a float, 0.02 is slightly too small, and fifty of them add up to about 0.99999998.
    // Compared plainly with 1.0, the wait would end a frame late; it must end on frame 50 exactly.
    frames(49, 0.02f);
    EXPECT_EQ(steps.size(), 1u);
    frames(1, 0.02f);
    EXPECT_EQ(steps.size(), 2u);
}

TEST_F(SequenceTest, RealtimeWaitRunsWhileThePauseHoldsGameTime) {
    auto& r = runner();
    engine.time().timeScale = 0;
    r.startSequence(r.realWait(0.3));
    // Two frames give 0.2 real seconds and the third reaches 0.3, with game time standing still
    // throughout.
    frames(2);
    EXPECT_TRUE(steps.empty());
    frames(1);
    EXPECT_EQ(steps, (Steps{"real"}));
}

TEST_F(SequenceTest, NextFrameResumesOncePerFrame) {
    auto& r = runner();
    engine.runFrame(0.1f);  // frame 1
    r.startSequence(r.frames(3));
    // Runs more frames than the loop needs, so an extra resume would show up as an extra note.
    frames(5);
    EXPECT_EQ(steps, (Steps{"frame 1", "frame 2", "frame 3"}));
}

TEST_F(SequenceTest, NestedSequencesRunToTheirEndInsideTheOuterOne) {
    auto& r = runner();
    r.startSequence(r.outer());
    EXPECT_EQ(steps, (Steps{"instant", "inner begin"}));
    frames(1);
    EXPECT_EQ(steps.size(), 2u);
    // The inner wait of 0.2 ends on this second frame, and the outer sequence goes on in the same
    // frame instead of waiting for another.
    frames(1);
    EXPECT_EQ(steps, (Steps{"instant", "inner begin", "inner end", "outer end"}));
    EXPECT_EQ(engine.scheduler().runningCount(), 0);
}

TEST_F(SequenceTest, StoppedByDeactivationDestructionOrExplicitlyButNotByDisabling) {
    auto& a = runner("a");
    auto& b = runner("b");
    auto& c = runner("c");
    auto& d = runner("d");
    auto& e = runner("e");
    a.startSequence(a.outer());  // stopped while inside the nested one
    b.startSequence(b.gameWait(0.3));
    int id = c.startSequence(c.gameWait(0.3));
    d.startSequence(d.gameWait(0.3));
    // A second sequence on the same component, so that stopSequences has to end more than one.
    d.startSequence(d.gameWait(0.3));
    e.startSequence(e.gameWait(0.3));
    // Drops the notes made on starting, so that what follows comes only from sequences that
    // survived.
    steps.clear();

    a.object().setActive(false);
    b.object().destroy();
    c.stopSequence(id);
    d.stopSequences();
    e.setEnabled(false);
    // One second is well past the 0.3 of the waits, so any sequence left running would have
    // written its note.
    frames(10);
    EXPECT_EQ(steps, (Steps{"waited"}));  // only e's
    EXPECT_EQ(engine.scheduler().runningCount(), 0);

    // Re-activating does not bring a stopped sequence back.
    a.object().setActive(true);
    frames(5);
    EXPECT_EQ(steps.size(), 1u);
}

TEST_F(SequenceTest, ASequenceMayDeactivateItsOwnObject) {
    auto& r = runner();
    r.startSequence(r.switchOff());
    // The first frame resumes the sequence, which switches its object off. The later frames would
    // bring "never" if it were still scheduled.
    frames(4);
    EXPECT_EQ(steps, (Steps{"after switch off"}));
    EXPECT_EQ(engine.scheduler().runningCount(), 0);
}

TEST_F(SequenceTest, NoSequenceStartsOnAnInactiveObject) {
    auto& r = runner();
    r.object().setActive(false);
    // An id of 0 means nothing was started. The missing "begin" shows that calling the coroutine
    // does not run its body; starting it does.
    EXPECT_EQ(r.startSequence(r.gameWait(0.1)), 0);
    EXPECT_TRUE(steps.empty());
}

TEST_F(SequenceTest, AHandlerReturningASequenceIsStartedByName) {
    auto& r = runner();
    // The message runs the handler up to its first wait before send returns.
    r.object().send("fromMessage");
    EXPECT_EQ(steps, (Steps{"by name"}));
    frames(1);
    EXPECT_EQ(steps, (Steps{"by name", "by name done"}));
}

}  // namespace
}  // namespace engine
