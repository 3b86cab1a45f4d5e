// The order in which the engine calls a component.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "tests/engine/core/recorder.h"

namespace engine {
namespace {

using testing_support::Events;
using testing_support::only;
using testing_support::Recorder;

class LifecycleTest : public testing::Test {
protected:
    Events events;  // outlives the engine, which tells the components at shutdown
    Engine engine;
    Scene& scene = engine.scene();
    // One frame with exactly one physics step.
    void frame() { engine.runFrame(engine.time().fixedDeltaTime); }
};

TEST_F(LifecycleTest, FullLifeInOrder) {
    SceneObject& o = scene.create("o");
    auto& r = o.addComponent<Recorder>(events, "r");
    EXPECT_EQ(events, (Events{"r.create", "r.enable"}));  // at once on an active object
    frame();
    frame();
    r.setEnabled(false);
    frame();  // no ticks while disabled
    r.setEnabled(true);
    o.destroy();
    frame();
    EXPECT_EQ(events,
              (Events{"r.create", "r.enable", "r.start", "r.step", "r.frame", "r.after", "r.step", "r.frame", "r.after",
                      "r.disable", "r.enable", "r.step", "r.frame", "r.after", "r.disable", "r.destroy"}));
}

TEST_F(LifecycleTest, NothingRunsUntilTheObjectIsActiveInTheHierarchy) {
    SceneObject& parent = scene.create("parent");
    parent.setActive(false);
    SceneObject& child = scene.create("child", &parent);
    child.addComponent<Recorder>(events, "c");
    parent.addComponent<Recorder>(events, "p");
    frame();
    EXPECT_TRUE(events.empty());
    parent.setActive(true);  // the parent's components first, then the children's
    EXPECT_EQ(events, (Events{"p.create", "p.enable", "c.create", "c.enable"}));
    events.clear();
    parent.setActive(false);
    EXPECT_EQ(events, (Events{"p.disable", "c.disable"}));
    events.clear();
    parent.setActive(true);  // created only once, enabled again
    EXPECT_EQ(events, (Events{"p.enable", "c.enable"}));
    events.clear();
    frame();
    EXPECT_EQ(only(events, "p."), (Events{"p.start", "p.step", "p.frame", "p.after"}));
    EXPECT_EQ(only(events, "c."), (Events{"c.start", "c.step", "c.frame", "c.after"}));
}

// Switches another object on as it starts.
struct Activator : Component {
    explicit Activator(SceneObject& target) : target(target) {}
    void onStart() override { target.setActive(true); }
    SceneObject& target;
};

TEST_F(LifecycleTest, AnObjectSwitchedOnByAStartStartsBeforeTheFrameTicksOfThatFrame) {
    SceneObject& later = scene.create("later");
    later.setActive(false);
    later.addComponent<Recorder>(events, "b");
    SceneObject& o = scene.create("o");
    o.addComponent<Activator>(later);
    o.addComponent<Recorder>(events, "a");
    events.clear();
    frame();
    // Too late for the physics step; started with the components added during the steps.
    EXPECT_EQ(events, (Events{"b.create", "b.enable", "a.start", "a.step", "b.start", "b.frame", "a.frame", "b.after",
                              "a.after"}));
}

TEST_F(LifecycleTest, ADisabledComponentIsCreatedButNotEnabledOrStarted) {
    SceneObject& o = scene.create("o");
    o.setActive(false);
    auto& r = o.addComponent<Recorder>(events, "r");
    r.setEnabled(false);
    o.setActive(true);
    frame();
    EXPECT_EQ(events, (Events{"r.create"}));
    r.setEnabled(true);
    frame();
    EXPECT_EQ(events, (Events{"r.create", "r.enable", "r.start", "r.step", "r.frame", "r.after"}));
    EXPECT_TRUE(r.isActiveAndEnabled());
}

TEST_F(LifecycleTest, ANeverCreatedComponentIsNotToldOfItsDestruction) {
    SceneObject& o = scene.create("o");
    o.setActive(false);
    o.addComponent<Recorder>(events, "r");
    o.destroy();
    frame();
    EXPECT_TRUE(events.empty());
}

// Adds a recorder to its object from inside a tick.
struct Spawner : Component {
    Events* events;
    enum class When { step, frame, after } when;
    bool done = false;
    Spawner(Events& e, When w) : events(&e), when(w) {}
    void spawn() {
        if (done) return;
        done = true;
        object().addComponent<Recorder>(*events, "new");
    }
    void onPhysicsStep() override {
        if (when == When::step) spawn();
    }
    void onFrame() override {
        if (when == When::frame) spawn();
    }
    void onAfterFrame() override {
        if (when == When::after) spawn();
    }
};

TEST_F(LifecycleTest, AComponentAddedDuringATickStartsBeforeItsFirstFrameTick) {
    struct Case {
        Spawner::When when;
        Events firstFrame;  // the new component's calls in the frame it was added
    } cases[] = {
        // Added in the physics step: started before the frame ticks of the same frame.
        {Spawner::When::step, {"new.create", "new.enable", "new.start", "new.frame", "new.after"}},
        // Added in a frame tick or after it: no tick in this frame, started at the next.
        {Spawner::When::frame, {"new.create", "new.enable"}},
        {Spawner::When::after, {"new.create", "new.enable"}},
    };
    for (const auto& c : cases) {
        Events ev;
        Engine e;
        e.scene().create("o").addComponent<Spawner>(ev, c.when);
        e.runFrame(0.02f);
        EXPECT_EQ(ev, c.firstFrame);
        ev.clear();
        e.runFrame(0.02f);
        Events next = c.when == Spawner::When::step ? Events{"new.step", "new.frame", "new.after"}
                                                    : Events{"new.start", "new.step", "new.frame", "new.after"};
        EXPECT_EQ(ev, next);
    }
}

// Components with some ticks of their own: public, private, or from a base other than Component.
struct FrameOnly : Component {
    explicit FrameOnly(Events& events) : events(events) {}
    void onFrame() override { events.push_back("frameOnly.frame"); }
    Events& events;
};

struct PrivateStep : Component {
    explicit PrivateStep(Events& events) : events(events) {}

private:
    void onPhysicsStep() override { events.push_back("privateStep.step"); }
    Events& events;
};

struct FromARecorder : Recorder {
    using Recorder::Recorder;
};

struct NoTicks : Component {};

static_assert(ticksOf<NoTicks>() == 0);
static_assert(ticksOf<FrameOnly>() == ticks::frame);
static_assert(ticksOf<PrivateStep>() == ticks::physicsStep);
static_assert(ticksOf<FromARecorder>() == (ticks::physicsStep | ticks::frame | ticks::afterFrame));

TEST_F(LifecycleTest, EachTickReachesTheComponentsWithOneOfTheirOwnInCreationOrder) {
    SceneObject& o = scene.create("o");
    o.addComponent<Recorder>(events, "a");
    o.addComponent<NoTicks>();
    o.addComponent<FrameOnly>(events);
    o.addComponent<PrivateStep>(events);
    o.addComponent<FromARecorder>(events, "b");
    events.clear();
    frame();
    EXPECT_EQ(events, (Events{"a.start", "b.start", "a.step", "privateStep.step", "b.step", "a.frame",
                              "frameOnly.frame", "b.frame", "a.after", "b.after"}));
}

// Switches its own object off while being enabled.
struct SelfDisabler : Component {
    void onEnable() override { object().setActive(false); }
};

TEST_F(LifecycleTest, AComponentMaySwitchItsObjectOffWhileBeingEnabled) {
    SceneObject& o = scene.create("o");
    o.setActive(false);
    o.addComponent<SelfDisabler>();
    o.addComponent<Recorder>(events, "r");
    o.setActive(true);
    EXPECT_FALSE(o.activeInHierarchy());
    EXPECT_EQ(events, (Events{}));  // never enabled, so never disabled
    frame();
    EXPECT_TRUE(events.empty());
}

TEST_F(LifecycleTest, QuitThenDisableAndDestroyAtShutdown) {
    SceneObject& o = scene.create("o");
    o.addComponent<Recorder>(events, "r");
    frame();
    events.clear();
    engine.shutdown();
    EXPECT_EQ(events, (Events{"r.quit", "r.disable", "r.destroy"}));
    EXPECT_EQ(scene.objectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyingAParentTellsTheWholeSubtree) {
    SceneObject& p = scene.create("p");
    p.addComponent<Recorder>(events, "p");
    scene.create("c", &p).addComponent<Recorder>(events, "c");
    events.clear();
    p.destroy();
    frame();  // still ticking in the frame it was marked
    EXPECT_EQ(only(events, "c."), (Events{"c.start", "c.step", "c.frame", "c.after", "c.disable", "c.destroy"}));
    EXPECT_EQ(only(events, "p."), (Events{"p.start", "p.step", "p.frame", "p.after", "p.disable", "p.destroy"}));
}

// Destroys another object from its onDestroy, which must also go this frame.
struct ChainDestroyer : Component {
    ObjectRef other;
    void onDestroy() override {
        if (other) other->destroy();
    }
};

TEST_F(LifecycleTest, ObjectsDestroyedByOnDestroyGoTheSameFrame) {
    SceneObject& a = scene.create("a");
    SceneObject& b = scene.create("b");
    a.addComponent<ChainDestroyer>().other = &b;
    ObjectRef br = &b;
    a.destroy();
    frame();
    EXPECT_FALSE(br);
    EXPECT_EQ(scene.objectCount(), 0u);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// From its onDestroy, adds a recorder to a live object.
struct AddOnDestroy : Component {
    SceneObject* target = nullptr;
    Events* events = nullptr;
    void onDestroy() override { target->addComponent<Recorder>(*events, "late"); }
};

TEST_F(LifecycleTest, AComponentAddedWhileOthersAreDestroyedKeepsTicking) {
    SceneObject& keeper = scene.create("keeper");
    // Many recorders go first, freeing memory a new component could be given.
    for (int i = 0; i < 50; ++i) {
        SceneObject& doomed = scene.create("doomed");
        doomed.addComponent<Recorder>(events, "doomed");
        doomed.destroy();
    }
    SceneObject& last = scene.create("last");
    auto& adder = last.addComponent<AddOnDestroy>();
    adder.target = &keeper;
    adder.events = &events;
    last.destroy();
    frame();
    events.clear();
    frame();
    EXPECT_EQ(events, (Events{"late.start", "late.step", "late.frame", "late.after"}));
    EXPECT_EQ(scene.objectCount(), 1u);
}

}  // namespace
}  // namespace engine
