#include "engine/core/scheduler.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/time.h"

namespace engine {

namespace {
// The game clock sums float frame times, so 50 frames of 0.02 s come to a hair under 1 s. A
// wait or a timed call is due when the clock is within this much of its time (far below any
// frame time), so it ends on the frame a player would expect.
constexpr double kDueSlack = 1e-5;  // seconds
}  // namespace

// --- awaiters --------------------------------------------------------------------------------

void WaitAwaiter::await_suspend(Sequence::Handle h) noexcept {
    auto& p = h.promise();
    p.wake = kind;
    if (kind == WakeKind::gameTime) p.wakeAt = p.scheduler->gameNow() + seconds;
    if (kind == WakeKind::realTime) p.wakeAt = p.scheduler->realNow() + seconds;
}

bool Sequence::ChildAwaiter::await_suspend(Handle parent) noexcept {
    child.promise().scheduler = parent.promise().scheduler;
    // The child runs up to its first wait at once; the scheduler drives it from then on.
    child.resume();
    if (child.done()) {
        child.destroy();
        return false;  // the parent goes straight on
    }
    parent.promise().wake = WakeKind::child;
    parent.promise().child = child;
    return true;
}

// --- scheduler -------------------------------------------------------------------------------

Scheduler::~Scheduler() {
    for (auto& r : sequences_) destroyChain(r.handle);
}

double Scheduler::gameNow() const { return time_.time; }
double Scheduler::realNow() const { return time_.realtime; }

void Scheduler::callLater(Component& c, std::string_view name, double delay, double period) {
    calls_.push_back({&c, std::string(name), gameNow() + std::max(0.0, delay), period, nextOrder_++});
}

void Scheduler::cancel(const Component& c) {
    for (auto& call : calls_) {
        if (call.owner == &c) call.cancelled = true;
    }
}

void Scheduler::cancel(const Component& c, std::string_view name) {
    for (auto& call : calls_) {
        if (call.owner == &c && call.name == name) call.cancelled = true;
    }
}

bool Scheduler::pending(const Component& c, std::string_view name) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const Call& k) { return !k.cancelled && k.owner == &c && k.name == name; });
}

void Scheduler::runTimedCalls() {
    double now = gameNow();
    // Calls made by handlers are appended and wait for a later frame when not yet due.
    std::vector<std::size_t> due;
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        if (!calls_[i].cancelled && calls_[i].due <= now + kDueSlack) due.push_back(i);
    }
    std::sort(due.begin(), due.end(), [&](std::size_t a, std::size_t b) {
        return calls_[a].due != calls_[b].due ? calls_[a].due < calls_[b].due : calls_[a].order < calls_[b].order;
    });
    for (std::size_t i : due) {
        if (calls_[i].cancelled) continue;
        Component* owner = calls_[i].owner;
        std::string name = calls_[i].name;
        if (calls_[i].period < 0) {
            calls_[i].cancelled = true;
        } else {
            // A repeating call runs at most once a frame; a long frame does not make it burst.
            double period = std::max(calls_[i].period, 1e-4);
            while (calls_[i].due <= now + kDueSlack) calls_[i].due += period;
        }
        owner->call(name);  // may append to calls_: index by position, never by reference
    }
    std::erase_if(calls_, [](const Call& k) { return k.cancelled; });
}

int Scheduler::start(Component& c, Sequence sequence) {
    Sequence::Handle h = sequence.release();
    if (!h) return 0;
    h.promise().scheduler = this;
    int id = nextId_++;
    sequences_.push_back({id, &c, h, time_.frameCount});
    // Runs up to its first wait now, like a call. Stops requested meanwhile are carried out
    // afterwards, never while the coroutine is running.
    bool outer = runningSequences_;
    runningSequences_ = true;
    h.resume();
    runningSequences_ = outer;
    if (!outer) {
        std::erase_if(sequences_, [](Running& r) {
            if (r.stopped) destroyChain(r.handle);
            return r.stopped;
        });
    }
    return id;
}

void Scheduler::stop(int id) {
    for (auto& r : sequences_) {
        if (r.id == id) r.stopped = true;
    }
    if (!runningSequences_)
        std::erase_if(sequences_, [](Running& r) {
            if (r.stopped) destroyChain(r.handle);
            return r.stopped;
        });
}

void Scheduler::stopAll(const Component& c) {
    bool any = false;
    for (auto& r : sequences_) {
        if (r.owner == &c) {
            r.stopped = true;
            any = true;
        }
    }
    if (any && !runningSequences_) {
        std::erase_if(sequences_, [](Running& r) {
            if (r.stopped) destroyChain(r.handle);
            return r.stopped;
        });
    }
}

void Scheduler::forget(const Component& c) {
    std::erase_if(calls_, [&](const Call& k) { return k.owner == &c; });
    stopAll(c);
}

int Scheduler::runningCount() const {
    return static_cast<int>(std::count_if(sequences_.begin(), sequences_.end(),
                                          [](const Running& r) { return !r.stopped && !r.handle.done(); }));
}

bool Scheduler::ready(const Sequence::promise_type& p) const {
    switch (p.wake) {
        case WakeKind::now:
        case WakeKind::frame:
            return true;
        case WakeKind::gameTime:
            return gameNow() + kDueSlack >= p.wakeAt;
        case WakeKind::realTime:
            return realNow() + kDueSlack >= p.wakeAt;
        case WakeKind::child:
            return false;
    }
    return true;
}

bool Scheduler::step(Sequence::Handle h) {
    if (h.done()) return true;
    auto& p = h.promise();
    if (p.wake == WakeKind::child && p.child) {
        if (!step(p.child)) return false;
        p.child.destroy();
        p.child = {};
        p.wake = WakeKind::now;
    } else if (!ready(p)) {
        return false;
    }
    h.resume();
    return h.done();
}

void Scheduler::destroyChain(Sequence::Handle h) {
    while (h) {
        Sequence::Handle child = h.promise().child;
        h.destroy();
        h = child;
    }
}

void Scheduler::runSequences() {
    runningSequences_ = true;
    std::int64_t frame = time_.frameCount;
    for (std::size_t i = 0; i < sequences_.size(); ++i) {
        Running& r = sequences_[i];
        // A sequence that waited this frame (or just started) goes on next frame at the earliest.
        if (r.stopped || r.handle.done() || r.suspendedFrame >= frame) continue;
        Sequence::Handle h = r.handle;
        bool finished = step(h);
        Running& after = sequences_[i];  // the vector may have grown
        if (finished) after.stopped = true;
        after.suspendedFrame = frame;
    }
    runningSequences_ = false;
    std::erase_if(sequences_, [](Running& r) {
        bool gone = r.stopped || r.handle.done();
        if (gone) destroyChain(r.handle);
        return gone;
    });
}

}  // namespace engine
