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
    bool realTime = false;        // headless frames wait for the wall clock to reach their game time
};

// True once a limit is reached or the game asked to quit.
bool limitReached(engine::Engine& engine, const RunLimits& limits);

// The headless driver: every frame lasts exactly frameSeconds, so a run repeats exactly for a
// given seed. With limits.realTime, a frame that comes early waits until as much wall time has
// passed since the start as the frames have made game time (one that comes late does not wait),
// so that the game keeps pace with other games it races over the link.
void runHeadless(engine::Engine& engine, const RunLimits& limits, float frameSeconds = 1.0f / 60.0f);

}  // namespace app
