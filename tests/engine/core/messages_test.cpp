// Named messages and timed calls by name.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Each handler appends one "label:handler value" line to a list owned by the test, so comparing
// strings shows which component ran, in what order, and what its argument had become. `seen`
// starts out null and the handlers dereference it unchecked, so it must be set before the first
// message arrives.
struct Listener : Behaviour<Listener> {
    std::vector<std::string>* seen = nullptr;
    std::string label;
    void ping() { seen->push_back(label + ":ping"); }
    void takeInt(int v) { seen->push_back(label + ":int " + std::to_string(v)); }
    void takeFloat(float v) { seen->push_back(label + ":float " + std::to_string(v)); }
    void takeBool(bool v) { seen->push_back(label + ":bool " + (v ? std::string("1") : "0")); }
    void takeString(const std::string& v) { seen->push_back(label + ":string " + v); }
    void takeView(std::string_view v);
    // A null pointer is a valid argument here and is recorded as "none".
    void takeObject(SceneObject* o) { seen->push_back(label + ":object " + (o ? o->name() : "none")); }
    // Records which alternative the value holds, not the number in it: sending 2.0f gives "value
    // 2" because 2 is the index of the float alternative.
    void takeValue(const Value& v) { seen->push_back(label + ":value " + std::to_string(v.index())); }
    void tick() { seen->push_back(label + ":tick"); }
    // The strings registered here are the names that `send`, `call` and the timed calls look up; a
    // method left out could not be reached by name.
    static void describe(Handlers<Listener>& h) {
        h.on("ping", &Listener::ping)
            .on("takeInt", &Listener::takeInt)
            .on("takeFloat", &Listener::takeFloat)
            .on("takeBool", &Listener::takeBool)
            .on("takeString", &Listener::takeString)
            .on("takeView", &Listener::takeView)
            .on("takeObject", &Listener::takeObject)
            .on("takeValue", &Listener::takeValue)
            .on("tick", &Listener::tick);
    }
};

// A string_view handler that sends a message with another string before it reads its own.
void Listener::takeView(std::string_view v) {
    // Only the outer text matches, so the nested "inner" message cannot recurse again. It runs to
    // its end before the outer handler records anything, which is why "inner" comes first in the
    // expected list. If the nested send overwrote or freed the outer string, the line below would
    // record the damage.
    if (v == "outer message, long enough to live on the heap") object().send("takeView", std::string("inner"));
    seen->push_back(label + ":view " + std::string(v));
}

// A second component type with just one handler, to show that a message is not limited to one type
// per object.
struct Other : Behaviour<Other> {
    std::vector<std::string>* seen = nullptr;
    void ping() { seen->push_back("other:ping"); }
    static void describe(Handlers<Other>& h) { h.on("ping", &Other::ping); }
};

class MessagesTest : public testing::Test {
protected:
    // Adds the component and wires it to the shared list before returning, so a test can send
    // messages straight away.
    Listener& listen(SceneObject& o, const std::string& label) {
        auto& l = o.addComponent<Listener>();
        l.seen = &seen;
        l.label = label;
        return l;
    }
    std::vector<std::string> seen;  // outlives the engine
    Engine engine;
    // Bound from `engine`, so it has to be declared after it: members are initialised in
    // declaration order.
    Scene& scene = engine.scene();
};

TEST_F(MessagesTest, SendReachesEveryHandlingComponentOfOneObjectEnabledOrNot) {
    SceneObject& o = scene.create("o");
    listen(o, "a");
    o.addComponent<Other>().seen = &seen;
    listen(o, "b").setEnabled(false);
    SceneObject& child = scene.create("child", &o);
    listen(child, "child");

    // The expected order is the order in which the components were added. The child's listener
    // stays silent because `send` does not descend.
    o.send("ping");
    o.send("nobodyHandlesThis", 5);
    EXPECT_EQ(seen, (std::vector<std::string>{"a:ping", "other:ping", "b:ping"}));
}

// `mid` has no listener, yet the climb carries on through it to the root. The sibling shares that
// parent but is not an ancestor of the leaf, so it hears nothing.
TEST_F(MessagesTest, SendUpwardsReachesTheObjectAndEachAncestor) {
    SceneObject& root = scene.create("root");
    SceneObject& mid = scene.create("mid", &root);
    SceneObject& leaf = scene.create("leaf", &mid);
    listen(root, "root");
    listen(leaf, "leaf");
    listen(scene.create("sibling", &mid), "sibling");
    leaf.sendUpwards("ping");
    EXPECT_EQ(seen, (std::vector<std::string>{"leaf:ping", "root:ping"}));
}

TEST_F(MessagesTest, InactiveObjectsReceiveNothing) {
    SceneObject& root = scene.create("root");
    SceneObject& leaf = scene.create("leaf", &root);
    listen(root, "root");
    listen(leaf, "leaf");
    // The leaf's own flag stays on; it is inactive only through its parent, and that is enough to
    // silence it.
    root.setActive(false);
    leaf.send("ping");
    leaf.sendUpwards("ping");
    root.send("ping");
    EXPECT_TRUE(seen.empty());
}

TEST_F(MessagesTest, TheArgumentIsConvertedToTheHandlersType) {
    SceneObject& o = scene.create("o");
    listen(o, "x");
    SceneObject& target = scene.create("target");
    // A float loses its fraction on the way to an int (2.9 gives 2), but a bool asks whether the
    // number is nonzero, so 0.5 gives 1 and not the 0 that going through an int would give.
    struct Case {
        const char* name;
        Value arg;
        std::string expect;
    } cases[] = {
        {"takeInt", 7, "x:int 7"},
        {"takeInt", 2.9f, "x:int 2"},
        {"takeInt", true, "x:int 1"},
        {"takeInt", std::string("12"), "x:int 0"},  // not a number: the empty value
        {"takeInt", {}, "x:int 0"},
        {"takeFloat", 3, "x:float 3.000000"},
        {"takeBool", 0, "x:bool 0"},
        {"takeBool", 0.5f, "x:bool 1"},
        {"takeString", std::string("hello"), "x:string hello"},
        {"takeString", 5, "x:string "},
        {"takeObject", ObjectRef(&target), "x:object target"},
        {"takeObject", 3, "x:object none"},
        {"takeValue", 2.0f, "x:value 2"},
        {"ping", 42, "x:ping"},  // an argument a handler does not take is dropped
    };
    for (const auto& c : cases) {
        // Each case is compared with the whole list, so lines from the case before must go.
        seen.clear();
        o.send(c.name, c.arg);
        EXPECT_EQ(seen, (std::vector<std::string>{c.expect})) << c.name;
    }
}

TEST_F(MessagesTest, AStringViewArgumentOutlivesANestedMessage) {
    SceneObject& o = scene.create("o");
    listen(o, "x");
    o.send("takeView", std::string("outer message, long enough to live on the heap"));
    EXPECT_EQ(seen,
              (std::vector<std::string>{"x:view inner", "x:view outer message, long enough to live on the heap"}));
}

TEST_F(MessagesTest, ADestroyedObjectReadsAsNoObject) {
    SceneObject& o = scene.create("o");
    listen(o, "x");
    SceneObject& gone = scene.create("gone");
    ObjectRef ref = &gone;
    gone.destroy();
    // `destroy` only marks the object; the end of this frame removes it, and from then on the
    // reference reads as empty.
    engine.runFrame(0.02f);
    o.send("takeObject", ref);
    EXPECT_EQ(seen, (std::vector<std::string>{"x:object none"}));
}

TEST_F(MessagesTest, CallReachesOnlyThatComponent) {
    SceneObject& o = scene.create("o");
    auto& a = listen(o, "a");
    listen(o, "b");
    // The result tells whether the component has a handler of that name. The second listener on
    // the same object is not called.
    EXPECT_TRUE(a.call("takeInt", 1));
    EXPECT_FALSE(a.call("missing"));
    EXPECT_EQ(seen, (std::vector<std::string>{"a:int 1"}));
}

// --- timed calls -------------------------------------------------------------------------------

class TimedCallsTest : public MessagesTest {
protected:
    // Frames of 0.1 s until the game clock reaches `seconds`.
    void runUntil(double seconds) {
        while (engine.time().time + 1e-9 < seconds) engine.runFrame(0.1f);
    }
    // Counts over the whole test, since the list is not cleared between steps: an unchanged count
    // means that nothing new fired.
    int count(const std::string& what) const { return static_cast<int>(std::count(seen.begin(), seen.end(), what)); }
};

TEST_F(TimedCallsTest, OnceAfterTheDelayInGameTime) {
    SceneObject& o = scene.create("o");
    auto& l = listen(o, "x");
    l.callLater("ping", 0.5f);
    EXPECT_TRUE(l.isCallPending("ping"));
    runUntil(0.4);
    EXPECT_EQ(count("x:ping"), 0);
    runUntil(0.5);
    EXPECT_EQ(count("x:ping"), 1);
    // A one-shot call stops being pending once it has fired.
    EXPECT_FALSE(l.isCallPending("ping"));
    runUntil(2.0);
    EXPECT_EQ(count("x:ping"), 1);
}

TEST_F(TimedCallsTest, DueAfterWholeFramesOfAFrameTimeThatFloatsCannotHold) {
    // 0.02 is not exact in a float: 25 frames of it still reach 0.5 s.
    SceneObject& o = scene.create("o");
    listen(o, "x").callLater("ping", 0.5f);
    // As a float, 0.02 is slightly too small: 25 of them add up to about 0.49999999, so a strict
    // comparison with 0.5 would fire one frame late.
    for (int i = 0; i < 25; ++i) engine.runFrame(0.02f);
    EXPECT_EQ(count("x:ping"), 1);
}

TEST_F(TimedCallsTest, RepeatingAndCancelOne) {
    SceneObject& o = scene.create("o");
    auto& l = listen(o, "x");
    l.callRepeating("tick", 0.2f, 0.5f);
    l.callLater("ping", 1.0f);
    runUntil(1.25);  // ticks at 0.2, 0.7, 1.2
    EXPECT_EQ(count("x:tick"), 3);
    EXPECT_EQ(count("x:ping"), 1);
    l.cancelCalls("tick");
    // Left running, the repeating call would have fired again at 1.7, 2.2 and 2.7.
    runUntil(3.0);
    EXPECT_EQ(count("x:tick"), 3);
}

TEST_F(TimedCallsTest, CancelAllAndAPausedGameClock) {
    SceneObject& o = scene.create("o");
    auto& l = listen(o, "x");
    l.callLater("ping", 0.3f);
    l.callRepeating("tick", 0, 0.1f);
    // Frames still run at scale 0 but game time stands still, so the 20 frames below, 2 s at
    // normal speed, never bring the 0.3 s call due.
    engine.time().timeScale = 0;
    for (int i = 0; i < 20; ++i) engine.runFrame(0.1f);
    // The repeating call with no delay fires on the first frame, then waits for game time.
    EXPECT_EQ(count("x:ping"), 0);
    EXPECT_EQ(count("x:tick"), 1);
    // `runUntil` waits on game time and would loop forever with the clock still stopped.
    engine.time().timeScale = 1;
    // Without a name, both calls are dropped. No frame has run since the clock was restarted, so
    // neither had a chance to fire.
    l.cancelCalls();
    runUntil(2.0);
    EXPECT_EQ(count("x:ping"), 0);
    EXPECT_EQ(count("x:tick"), 1);
    EXPECT_FALSE(l.isCallPending("tick"));
}

TEST_F(TimedCallsTest, CallsOfADestroyedComponentAreForgotten) {
    SceneObject& o = scene.create("o");
    listen(o, "x").callLater("ping", 0.2f);
    o.destroy();
    // The first of these frames removes the object, before the call falls due at 0.2.
    runUntil(1.0);
    EXPECT_TRUE(seen.empty());
}

}  // namespace
}  // namespace engine
