#include "engine/core/engine.h"

#include <algorithm>

namespace engine {

Engine::Engine(std::uint64_t seed) : random_(seed) {}

Engine::~Engine() { shutdown(); }

// The frame, in this order:
//   input (systems' beginFrame)
//   → physics steps for the accumulated game time, each: components' physics step, then the
//     systems' step (wheel colliders, world step, trigger and collision events)
//   → frame ticks → timed calls → sequences → after-frame ticks
//   → render (systems' render) → deferred destruction.
// Components' first-frame calls run before the physics steps and again before the frame
// ticks, so a component added during the steps starts before its first frame tick.
void Engine::runFrame(float realSeconds) {
    realSeconds = std::max(0.0f, realSeconds);
    time_.frameCount++;
    time_.unscaledDeltaTime = realSeconds;
    time_.realtime += realSeconds;
    // A long frame is simulated as at most maxStepsPerFrame steps; the rest is dropped, so the
    // game clock and the physics clock never drift apart.
    float capped = std::min(realSeconds, time_.fixedDeltaTime * static_cast<float>(time_.maxStepsPerFrame));
    float scaled = capped * std::max(0.0f, time_.timeScale);

    for (auto& s : systems_) s->beginFrame();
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

void Engine::shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    scene_.runQuit();
    scene_.clear();
}

}  // namespace engine
