// Drives the engine's frame loop until a limit is reached or the game quits.
#pragma once

#include <cstdint>
#include <optional>

namespace engine {
class Engine;
}

namespace app {

struct RunLimits {
    std::optional<double> seconds;  // game time
    std::optional<std::int64_t> frames;
    bool fixedFrameTime = false;  // a window's frames last 1/60 s of game time each too
};

// True once a limit is reached or the game asked to quit.
bool limitReached(engine::Engine& engine, const RunLimits& limits);

// The headless driver: every frame lasts exactly frameSeconds, so a run repeats exactly for a
// given seed.
void runHeadless(engine::Engine& engine, const RunLimits& limits, float frameSeconds = 1.0f / 60.0f);

}  // namespace app
