#include "engine/core/engine.h"

#include <algorithm>

namespace engine {

namespace {
constexpr float kMinFixedStep = 1e-4f;  // seconds
}  // namespace

Engine::Engine(std::uint64_t seed) : random_(seed) {}

Engine::~Engine() { shutdown(); }

// The frame, in this order:
//   input, and the physics world taking in what game code built or changed since its last
//     step (systems' beginFrame) → calls handed over from other threads
//   → physics steps for the accumulated game time, each: components' physics step, then the
//     systems' step (wheel colliders, world step, trigger and collision events)
//   → frame ticks → timed calls → sequences → after-frame ticks
//   → render (systems' render) → deferred destruction.
// Components' first-frame calls run before the physics steps and again before the frame
// ticks, so a component added during the steps starts before its first frame tick.
// The time left over after the whole steps (stepShare) places what is drawn between the
// latest step's poses: the picture runs up to a step behind the simulation, and moves in every
// frame.
void Engine::runFrame(float realSeconds) {
    realSeconds = std::max(0.0f, realSeconds);
    time_.frameCount++;
    time_.realDeltaTime = realSeconds;
    time_.realtime += realSeconds;
    // A zero or negative step would never use up the accumulated time.
    time_.fixedDeltaTime = std::max(time_.fixedDeltaTime, kMinFixedStep);
    // A long frame is simulated as at most maxStepsPerFrame steps; the rest is dropped, so the
    // game clock and the physics clock never drift apart. The cap is on scaled time, so a time
    // scale above 1 cannot run more steps than the cap either.
    float scaled = std::min(realSeconds * std::max(0.0f, time_.timeScale),
                            time_.fixedDeltaTime * static_cast<float>(std::max(0, time_.maxStepsPerFrame)));

    for (auto& s : systems_) s->beginFrame();
    mainThreadCalls_.drain([](auto& call) {
        if (call) call();
    });
    scene_.runStarts();

    accumulator_ += scaled;
    double frameClock = time_.time + scaled;
    const double step = time_.fixedDeltaTime;
    while (accumulator_ + 1e-9 >= step) {
        accumulator_ -= step;
        time_.physicsSteps++;
        time_.inPhysicsStep = true;
        time_.deltaTime = time_.fixedDeltaTime;
        time_.time = time_.fixedTime();
        scene_.runPhysicsStep();
        for (auto& s : systems_) s->physicsStep(time_.fixedDeltaTime);
        time_.inPhysicsStep = false;
    }
    accumulator_ = std::max(0.0, accumulator_);

    time_.time = frameClock;
    time_.deltaTime = scaled;
    scene_.runStarts();
    scene_.runFrame();
    scheduler_.runTimedCalls();
    scheduler_.runSequences();
    scene_.runAfterFrame();
    for (auto& s : systems_) s->render();
    scene_.flushDestroyed();
}

float Engine::stepShare() const {
    return std::clamp(static_cast<float>(accumulator_ / time_.fixedDeltaTime), 0.0f, 1.0f);
}

void Engine::shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    scene_.runQuit();
    scene_.clear();
}

}  // namespace engine
