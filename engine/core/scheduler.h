// Runs the components' timed calls (by handler name, in game time) and timed sequences.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/sequence.h"

namespace engine {

class Component;
struct Time;

class Scheduler {
public:
    explicit Scheduler(const Time& time) : time_(time) {}
    ~Scheduler();

    void callLater(Component& c, std::string_view name, double delay, double period = -1);
    void cancel(const Component& c);
    void cancel(const Component& c, std::string_view name);
    bool pending(const Component& c, std::string_view name) const;

    int start(Component& c, Sequence sequence);
    void stop(int id);
    void stopAll(const Component& c);
    int runningCount() const;

    // Forgets everything of a component that is going away.
    void forget(const Component& c);

    void runTimedCalls();
    void runSequences();

    double gameNow() const;
    double realNow() const;

private:
    struct Call {
        Component* owner;
        std::string name;
        double due;
        double period;  // < 0: once
        std::uint64_t order;
        bool cancelled = false;
    };
    struct Running {
        int id;
        Component* owner;
        Sequence::Handle handle;
        std::int64_t suspendedFrame;
        bool stopped = false;
    };
    // Resumes the innermost waiting coroutine of a chain if its wait is over; true when the
    // whole chain has ended.
    bool step(Sequence::Handle h);
    bool ready(const Sequence::promise_type& p) const;
    static void destroyChain(Sequence::Handle h);

    const Time& time_;
    std::vector<Call> calls_;
    std::vector<Running> sequences_;
    std::uint64_t nextOrder_ = 0;
    int nextId_ = 1;
    bool runningSequences_ = false;
};

}  // namespace engine
