// The engine: the scene with its time, random numbers, config, timed calls and the systems of
// the other engine modules (physics, input, rendering, audio), and the frame loop that drives
// them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

#include "engine/core/config.h"
#include "engine/core/hand_off_queue.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/scheduler.h"
#include "engine/core/system.h"
#include "engine/core/time.h"

namespace engine {

// Calls that other threads hand to the main thread; each frame runs them (see runFrame).
using MainThreadCalls = HandOffQueue<std::function<void()>>;

class Engine {
public:
    explicit Engine(std::uint64_t seed = 1);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    Scene& scene() { return scene_; }
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    Config& config() { return config_; }
    Scheduler& scheduler() { return scheduler_; }
    // Any thread may push; the next frame runs what is queued, after input. A call may run
    // after the component that queued it is gone: capture handles, not pointers. Calls still
    // queued at shutdown never run.
    MainThreadCalls& mainThreadCalls() { return mainThreadCalls_; }

    // Systems run in the order they were added; the engine owns them.
    template <typename T, typename... Args>
    T& addSystem(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        systems_.push_back(std::move(owned));
        found_.clear();
        return ref;
    }
    // Takes a system made elsewhere (the store that openStore chose, for one).
    template <typename T>
    T& adoptSystem(std::unique_ptr<T> owned) {
        T& ref = *owned;
        systems_.push_back(std::move(owned));
        found_.clear();
        return ref;
    }
    // The first system that is a T; components ask it every frame, so each answer is kept.
    template <typename T>
    T* system() const {
        for (const Found& f : found_) {
            if (f.type == &typeid(T)) return static_cast<T*>(f.system);
        }
        T* found = nullptr;
        for (auto& s : systems_) {
            if ((found = dynamic_cast<T*>(s.get()))) break;
        }
        found_.push_back({&typeid(T), found});
        return found;
    }

    // One frame of `realSeconds` of real time.
    void runFrame(float realSeconds);
    // How far the game clock has run past the latest physics step, in steps (0 up to 1): what
    // the steps move is drawn that far from its pose before the latest step to its pose after.
    float stepShare() const;
    // Asks the runner to stop after this frame.
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // Tells every component the game is quitting and destroys the scene.
    void shutdown();
    // The window lost the input focus (the player switched away); the game reads the count.
    void noteFocusLost() { ++focusLosses_; }
    std::uint64_t focusLosses() const { return focusLosses_; }
    // Marks the scene as loaded now (time since load restarts).
    void markSceneLoaded() { time_.sceneLoadTime = time_.time; }

private:
    // Far more than a frame's worth of ad and sign-in callbacks; a thread that floods it loses
    // its own calls, not the game's memory.
    static constexpr std::size_t kMainThreadCallCapacity = 1024;
    MainThreadCalls mainThreadCalls_{kMainThreadCallCapacity};  // outlives the systems, whose threads push
    std::vector<std::unique_ptr<System>> systems_;              // outlive the scene's components
    // What system<T>() answered, by T: let go whenever a system is added.
    struct Found {
        const std::type_info* type;
        void* system;
    };
    mutable std::vector<Found> found_;
    Time time_;
    Random random_;
    Config config_;
    Scheduler scheduler_{time_};
    double accumulator_ = 0;  // scaled seconds not yet simulated
    bool quitRequested_ = false;
    std::uint64_t focusLosses_ = 0;
    bool shutDown_ = false;
    Scene scene_{*this};
};

}  // namespace engine
