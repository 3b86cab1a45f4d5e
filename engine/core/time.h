// Time as the components see it. Simulation time is counted in whole physics steps; seconds
// are derived from them.
#pragma once

#include <cstdint>

namespace engine {

struct Time {
    // Duration of the current call: the fixed step inside a physics step, the last frame's
    // scaled duration inside a frame tick, a timed call or a sequence.
    float deltaTime = 0;
    float realDeltaTime = 0;  // the last frame's real duration
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;       // 0 pauses physics steps and game-time waits; frames still run
    int maxStepsPerFrame = 8;  // caps the physics catch-up after a long frame

    double time = 0;           // game clock, seconds (scaled); inside a physics step, the step's time
    double realtime = 0;       // real clock, seconds since start (the time scale does not slow it)
    double sceneLoadTime = 0;  // game clock when the scene was (re)loaded
    std::int64_t frameCount = 0;
    std::int64_t physicsSteps = 0;

    // With vertical sync on, the display paces the frames and the target frame rate waits for
    // the next time sync is off: a race with sync on runs at the display's rate, a menu with
    // sync off and a target of 30 at 30 frames a second.
    int targetFrameRate = -1;  // frames per second; -1 = as fast as the display allows
    bool vSync = true;
    int pacedFrameRate() const { return vSync ? -1 : targetFrameRate; }

    bool inPhysicsStep = false;

    double timeSinceLoad() const { return time - sceneLoadTime; }
    double fixedTime() const { return static_cast<double>(physicsSteps) * fixedDeltaTime; }
};

}  // namespace engine
