// The main-thread hand-off: order, the capacity and what it drops, pushes from many threads,
// and where the frame runs the calls handed to it.
#include "engine/core/hand_off_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "tests/engine/core/recorder.h"

namespace engine {
namespace {

using testing_support::Events;

TEST(HandOffQueue, KeepsOrderUpToItsCapacityAndCountsWhatItDrops) {
    HandOffQueue<std::string> q(3);
    for (const char* s : {"a", "b", "c", "d", "e"}) q.push(s);
    EXPECT_EQ(q.size(), 3u);
    EXPECT_EQ(q.dropped(), 2u);
    EXPECT_FALSE(q.push("f")) << "still full";

    EXPECT_EQ(q.pop(), "a");
    EXPECT_TRUE(q.push("g")) << "room again after a pop";
    std::vector<std::string> drained;
    EXPECT_EQ(q.drain([&](std::string& s) { drained.push_back(s); }), 3u);
    EXPECT_EQ(drained, (std::vector<std::string>{"b", "c", "g"}));
    EXPECT_EQ(q.pop(), std::nullopt);
    EXPECT_EQ(q.dropped(), 3u) << "the count is never reset";

    HandOffQueue<int> none(0);
    EXPECT_FALSE(none.push(1));
    EXPECT_EQ(none.dropped(), 1u);
}

// What a drained item pushes waits for the next drain, so a call that queues itself again
// cannot keep a frame from ending.
TEST(HandOffQueue, WhatADrainPushesWaitsForTheNextOne) {
    HandOffQueue<int> q(8);
    q.push(1);
    std::vector<int> seen;
    q.drain([&](int v) {
        seen.push_back(v);
        q.push(v + 1);
    });
    EXPECT_EQ(seen, (std::vector<int>{1}));
    EXPECT_EQ(q.pop(), 2);
}

// Several threads push while the main thread drains: nothing is lost or duplicated below the
// capacity, each thread's items come out in its own order, and every push is either kept or
// counted as dropped.
TEST(HandOffQueue, PushesFromSeveralThreadsAtOnce) {
    constexpr int kThreads = 4, kEach = 5000;
    HandOffQueue<std::pair<int, int>> q(256);  // small: some pushes find it full
    std::atomic<int> refused{0};
    std::vector<std::thread> pushers;
    for (int t = 0; t < kThreads; ++t) {
        pushers.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                if (!q.push({t, i})) refused.fetch_add(1);
            }
        });
    }
    std::vector<int> last(kThreads, -1);
    std::size_t kept = 0;
    auto take = [&](std::pair<int, int>& item) {
        auto [t, i] = item;
        EXPECT_GT(i, last[static_cast<std::size_t>(t)]) << "thread " << t << " out of order";
        last[static_cast<std::size_t>(t)] = i;
        ++kept;
    };
    std::atomic<bool> done{false};
    std::thread joiner([&] {
        for (auto& p : pushers) p.join();
        done = true;
    });
    while (!done) {
        EXPECT_LE(q.size(), q.capacity());
        q.drain(take);
    }
    joiner.join();
    q.drain(take);
    EXPECT_EQ(kept + q.dropped(), static_cast<std::size_t>(kThreads * kEach));
    EXPECT_EQ(q.dropped(), static_cast<std::uint64_t>(refused.load()));
}

// Writes the frame's first phases, to place the handed-over calls among them.
struct EarlyPhases : System {
    Events* events;
    explicit EarlyPhases(Events& e) : events(&e) {}
    void beginFrame() override { events->push_back("sys.begin"); }
    void physicsStep(float) override { events->push_back("sys.step"); }
};

TEST(MainThreadCalls, RunInTheNextFrameAfterInputAndBeforeThePhysicsSteps) {
    Events events;
    Engine engine;
    engine.addSystem<EarlyPhases>(events);
    std::thread other([&] {
        engine.mainThreadCalls().push([&] { events.push_back("handed 1"); });
        engine.mainThreadCalls().push([&] { events.push_back("handed 2"); });
        engine.mainThreadCalls().push({});  // an empty call is skipped
    });
    other.join();
    EXPECT_TRUE(events.empty()) << "nothing runs on the pushing thread";
    engine.runFrame(0.02f);
    EXPECT_EQ(events, (Events{"sys.begin", "handed 1", "handed 2", "sys.step"}));
    events.clear();
    engine.runFrame(0.02f);
    EXPECT_EQ(events, (Events{"sys.begin", "sys.step"})) << "each call runs once";
}

}  // namespace
}  // namespace engine
