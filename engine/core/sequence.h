// Timed sequences: C++20 coroutines started by a component.
//
//   engine::Sequence countdown() {
//       co_await engine::wait(1.0f);          // game time: stands still while the time scale is 0
//       co_await engine::waitRealtime(0.5f);  // real time: runs on while the game is paused
//       co_await engine::nextFrame();
//       co_await otherSequence();             // runs another sequence to its end
//   }
//   startSequence(countdown());
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

class Scheduler;

enum class WakeKind { now, gameTime, realTime, frame, child };

class Sequence {
public:
    struct promise_type {
        Scheduler* scheduler = nullptr;
        WakeKind wake = WakeKind::now;
        double wakeAt = 0;                          // seconds (game or real) for the time waits
        std::coroutine_handle<promise_type> child;  // for WakeKind::child

        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Sequence() { reset(); }

    // Hands the coroutine to its runner.
    Handle release() { return std::exchange(handle_, {}); }

    // co_await on a sequence runs it inside the awaiting one, to its end.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        bool await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && { return {release()}; }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

struct WaitAwaiter {
    WakeKind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) noexcept;
    void await_resume() const noexcept {}
};

// Waits in game time (scaled; stopped while the time scale is 0).
inline WaitAwaiter wait(double seconds) { return {WakeKind::gameTime, seconds}; }
// Waits in real time (the time scale does not slow it).
inline WaitAwaiter waitRealtime(double seconds) { return {WakeKind::realTime, seconds}; }
// Waits until the next frame.
inline WaitAwaiter nextFrame() { return {WakeKind::frame, 0}; }

}  // namespace engine
