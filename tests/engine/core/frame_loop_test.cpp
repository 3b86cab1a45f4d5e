// Time and the frame loop, seeded random numbers, noise and the log.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "tests/engine/core/recorder.h"

namespace engine {
namespace {

using testing_support::Events;

// Counts physics steps and remembers the delta time each call saw.
struct StepCounter : Component {
    // The deltas and the step time start at -1, which no callback here would store, so a value
    // still at -1 shows that the callback never ran.
    int steps = 0, frames = 0;
    float stepDelta = -1, frameDelta = -1;
    double stepTime = -1;
    void onPhysicsStep() override {
        ++steps;
        stepDelta = engine().time().deltaTime;
        stepTime = engine().time().time;
        // Checked on each step of each test that uses this counter, so the flag is tested along
        // with the step counts.
        EXPECT_TRUE(engine().time().inPhysicsStep);
    }
    void onFrame() override {
        ++frames;
        frameDelta = engine().time().deltaTime;
        EXPECT_FALSE(engine().time().inPhysicsStep);
    }
};

// Writes the frame's phases in order.
struct PhaseSystem : System {
    Events* events;
    explicit PhaseSystem(Events& e) : events(&e) {}
    void beginFrame() override { events->push_back("sys.begin"); }
    void physicsStep(float) override { events->push_back("sys.step"); }
    void render() override { events->push_back("sys.render"); }
};

// The events pointer is null until the test sets it, and each callback dereferences it, so it must
// be set before the first frame.
struct PhaseComponent : Behaviour<PhaseComponent> {
    Events* events = nullptr;
    void onPhysicsStep() override { events->push_back("step"); }
    void onFrame() override { events->push_back("frame"); }
    void onAfterFrame() override { events->push_back("after"); }
    void onDestroy() override { events->push_back("destroy"); }
    void timed() { events->push_back("timed call"); }
    // An endless coroutine: it waits first and writes afterwards, so starting it records nothing
    // and each later resume adds one entry.
    Sequence seq() {
        for (;;) {
            co_await nextFrame();
            events->push_back("sequence");
        }
    }
    // Ties the text "timed" to the member function; callLater uses that same text, so the two must
    // match.
    static void describe(Handlers<PhaseComponent>& h) { h.on("timed", &PhaseComponent::timed); }
};

TEST(FrameLoop, PhasesRunInTheDocumentedOrder) {
    Events events;
    Engine engine;
    engine.addSystem<PhaseSystem>(events);
    EXPECT_NE(engine.system<PhaseSystem>(), nullptr);
    SceneObject& o = engine.scene().create("o");
    auto& c = o.addComponent<PhaseComponent>();
    c.events = &events;
    c.startSequence(c.seq());
    // This first frame gets the sequence to its wait; what it records is cleared below, leaving
    // only the second frame to compare.
    engine.runFrame(0.02f);
    c.callLater("timed", 0);
    // Destroying only marks the object: it still gets its step, frame and after calls in the next
    // frame, and "destroy" comes last, after rendering.
    o.destroy();
    events.clear();
    engine.runFrame(0.02f);
    EXPECT_EQ(events, (Events{"sys.begin", "step", "sys.step", "frame", "timed call", "sequence", "after", "sys.render",
                              "destroy"}));
}

// The engine keeps what system<T>() answered: a system added after an ask that found none is
// found from then on, and a derived system answers for its base.
TEST(FrameLoop, SystemsAreFoundByTypeAsTheyAreAdded) {
    struct Base : System {};
    struct Derived : Base {};
    struct Other : System {};
    Engine e;
    EXPECT_EQ(e.system<Base>(), nullptr);
    Other& other = e.addSystem<Other>();
    // Asked again after an unrelated system was added: Other must not answer for Base.
    EXPECT_EQ(e.system<Base>(), nullptr);
    Derived& derived = e.addSystem<Derived>();
    // The two earlier asks for Base found nothing, so a remembered miss must not outlive the
    // adding of Derived.
    EXPECT_EQ(e.system<Base>(), &derived);
    EXPECT_EQ(e.system<Derived>(), &derived);
    EXPECT_EQ(e.system<Other>(), &other);
    EXPECT_EQ(e.system<Base>(), &derived);
}

TEST(FrameLoop, FixedStepsAccumulateOverFrames) {
    Engine engine;
    auto& counter = engine.scene().create("o").addComponent<StepCounter>();
    for (int i = 0; i < 10; ++i) engine.runFrame(0.005f);  // four frames make one step
    // Ten frames of 0.005 make 0.05 seconds, which is two steps of 0.02 and a remainder that must
    // carry over to the next frame.
    EXPECT_EQ(counter.steps, 2);
    EXPECT_EQ(counter.frames, 10);
    engine.runFrame(0.05f);  // 0.05 + the 0.01 left over = three steps
    EXPECT_EQ(counter.steps, 5);
    EXPECT_FLOAT_EQ(counter.stepDelta, 0.02f);  // the fixed step, inside a physics step
    EXPECT_FLOAT_EQ(counter.frameDelta, 0.05f);
    EXPECT_NEAR(counter.stepTime, 0.1, 1e-6);  // the step's own time on the game clock
    EXPECT_EQ(engine.time().physicsSteps, 5);
    EXPECT_NEAR(engine.time().time, 0.1, 1e-6);
}

TEST(FrameLoop, ExactlyOneStepPerFrameAtTheFixedFrameTime) {
    Engine engine;
    auto& counter = engine.scene().create("o").addComponent<StepCounter>();
    // Feeds back the engine's own step value, so rounding that builds up in the accumulator would
    // show as a missing or an extra step over 1000 frames.
    for (int i = 0; i < 1000; ++i) engine.runFrame(engine.time().fixedDeltaTime);
    EXPECT_EQ(counter.steps, 1000);
}

TEST(FrameLoop, LongFramesAreCappedAtMaxStepsEvenWhenTheGameRunsFast) {
    // The cap counts steps after scaling: 4 x 0.05 is 0.2 seconds, or ten steps, cut to eight,
    // while 2 x 0.02 is two steps and stays below the cap.
    struct Case {
        float timeScale, frame;
        int steps;
    } cases[] = {{1, 1.0f, 8}, {2, 1.0f, 8}, {4, 0.05f, 8}, {0.5f, 1.0f, 8}, {2, 0.02f, 2}};
    for (const auto& c : cases) {
        Engine engine;
        auto& counter = engine.scene().create("o").addComponent<StepCounter>();
        engine.time().timeScale = c.timeScale;
        engine.runFrame(c.frame);
        EXPECT_EQ(counter.steps, c.steps) << c.timeScale << " x " << c.frame;
        // The game clock stays with the simulation.
        EXPECT_NEAR(engine.time().time, engine.time().fixedTime(), 0.02);
    }
}

TEST(FrameLoop, TimeScaleAndUnscaledTime) {
    Engine engine;
    auto& counter = engine.scene().create("o").addComponent<StepCounter>();
    Time& t = engine.time();

    t.timeScale = 0.5f;
    // At half speed four frames give 4 x 0.01 = 0.04 game seconds, hence two steps, while the real
    // delta stays at 0.02.
    for (int i = 0; i < 4; ++i) engine.runFrame(0.02f);
    EXPECT_EQ(counter.steps, 2);
    EXPECT_NEAR(t.time, 0.04, 1e-6);
    EXPECT_FLOAT_EQ(counter.frameDelta, 0.01f);
    EXPECT_FLOAT_EQ(t.realDeltaTime, 0.02f);

    t.timeScale = 0;  // paused: no steps, game clock still, frames and real time go on
    for (int i = 0; i < 5; ++i) engine.runFrame(0.02f);
    EXPECT_EQ(counter.steps, 2);
    EXPECT_EQ(counter.frames, 9);
    EXPECT_NEAR(t.time, 0.04, 1e-6);
    EXPECT_FLOAT_EQ(counter.frameDelta, 0);
    // Real time counts all nine frames, paused or not: 9 x 0.02 = 0.18.
    EXPECT_NEAR(t.realtime, 0.18, 1e-6);
    EXPECT_EQ(t.frameCount, 9);
}

TEST(FrameLoop, TimeSinceLoad) {
    Engine engine;
    // Moves the clock away from zero first, so the zero expected after the mark can't come from a
    // clock that never ran. Each 0.1 frame is five steps, under the cap, so no time is lost.
    for (int i = 0; i < 10; ++i) engine.runFrame(0.1f);
    engine.markSceneLoaded();
    EXPECT_NEAR(engine.time().timeSinceLoad(), 0, 1e-9);
    for (int i = 0; i < 5; ++i) engine.runFrame(0.1f);
    EXPECT_NEAR(engine.time().timeSinceLoad(), 0.5, 1e-6);
}

TEST(FrameLoop, ANonPositiveFixedStepDoesNotHang) {
    Engine engine;
    // Taking a zero step off the accumulated time never shrinks it, and a negative one makes it
    // grow, so a plain catch-up loop would never end.
    engine.time().fixedDeltaTime = 0;
    engine.runFrame(0.02f);
    engine.time().fixedDeltaTime = -1;
    engine.runFrame(0.02f);
    EXPECT_EQ(engine.time().frameCount, 2);
}

// The menu sets sync off and 30 frames a second, a race sync on: the race runs at the display's
// rate, not at the menu's 30.
TEST(FrameLoop, TheTargetFrameRateHoldsOnlyWithSyncOff) {
    struct Case {
        bool vSync;
        int target, paced;
    };
    // Only sync off with a positive target gives a paced rate; the other three pairs give -1,
    // meaning no pacing.
    for (Case c : {Case{false, 30, 30}, Case{true, 30, -1}, Case{false, -1, -1}, Case{true, -1, -1}}) {
        engine::Time t;
        t.vSync = c.vSync;
        t.targetFrameRate = c.target;
        EXPECT_EQ(t.pacedFrameRate(), c.paced) << "sync " << c.vSync << " target " << c.target;
    }
}

TEST(Random, RangesAndSeeds) {
    // The fixed seed makes the draws repeat from run to run, so the spread checks below give the
    // same result each time.
    Random r(42);
    std::set<int> ints;
    float lo = 1, hi = 0;
    for (int i = 0; i < 5000; ++i) {
        int n = r.range(3, 7);
        ASSERT_GE(n, 3);
        ASSERT_LT(n, 7);  // the upper end is exclusive
        ints.insert(n);
        float f = r.range(-2.0f, 2.0f);
        ASSERT_GE(f, -2.0f);
        ASSERT_LE(f, 2.0f);
        float v = r.value();
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_EQ(ints, (std::set<int>{3, 4, 5, 6}));
    EXPECT_LT(lo, 0.01f);
    EXPECT_GT(hi, 0.99f);
    // With equal ends the integer range is empty, as its upper end is exclusive; the call must
    // still return that bound.
    EXPECT_EQ(r.range(5, 5), 5);
    EXPECT_EQ(r.range(1.5f, 1.5f), 1.5f);

    Random a(7), b(7), c(8);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        int x = a.range(0, 1000);
        EXPECT_EQ(x, b.range(0, 1000));
        // Single draws from different seeds may coincide, so one difference in a hundred is
        // enough. Unlike a short-circuiting "or", this form draws from c on each pass, keeping it
        // level with the others.
        differs |= x != c.range(0, 1000);
    }
    EXPECT_TRUE(differs);
    Engine e1(99), e2(99);
    EXPECT_EQ(e1.random().range(0.0f, 1.0f), e2.random().range(0.0f, 1.0f));
}

TEST(Noise, PerlinIsIn0To1SmoothAndRepeatable) {
    float lo = 1, hi = 0;
    for (int i = 0; i < 200; ++i) {
        for (int j = 0; j < 200; ++j) {
            // Covers x from -50 to 23.63 and y from -20 to 37.71, so negative coordinates are
            // included, and the uneven steps land at varied points between whole numbers.
            float x = -50 + i * 0.37f, y = -20 + j * 0.29f;
            float n = perlinNoise(x, y);
            ASSERT_GE(n, 0);
            ASSERT_LE(n, 1);
            lo = std::min(lo, n);
            hi = std::max(hi, n);
            // Smooth: a small step moves the value a little.
            ASSERT_LT(std::fabs(perlinNoise(x + 0.01f, y) - n), 0.05f);
        }
    }
    EXPECT_LT(lo, 0.25f);  // and it does vary
    EXPECT_GT(hi, 0.75f);
    EXPECT_EQ(perlinNoise(3.3f, 7.7f), perlinNoise(3.3f, 7.7f));
}

TEST(Log, LinesGoToTheSinkAndAreQuietWithout) {
    std::vector<std::string> lines;
    // The sink holds a reference to the local vector and copies each view into a string of its
    // own.
    setLogSink([&](std::string_view l) { lines.emplace_back(l); });
    EXPECT_TRUE(logEnabled());
    log("Level Pass {}", 3);
    log("GameOver0");
    // An empty sink switches logging off. It must be set before this test returns, or later log
    // calls would write to a vector that is gone.
    setLogSink({});
    EXPECT_FALSE(logEnabled());
    log("not captured");
    EXPECT_EQ(lines, (std::vector<std::string>{"Level Pass 3", "GameOver0"}));
}

}  // namespace
}  // namespace engine
