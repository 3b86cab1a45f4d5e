#include "app/runner.h"

#include <chrono>
#include <thread>

#include "engine/core/engine.h"

namespace app {

bool limitReached(engine::Engine& engine, const RunLimits& limits) {
    const auto& t = engine.time();
    if (engine.quitRequested()) return true;
    if (limits.frames && t.frameCount >= *limits.frames) return true;
    // Game time is compared with a hair of slack so that 10 s at 1/60 s per frame is 600 frames.
    if (limits.seconds && t.time + 1e-6 >= *limits.seconds) return true;
    return false;
}

void runHeadless(engine::Engine& engine, const RunLimits& limits, float frameSeconds) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const std::chrono::duration<double> frame(frameSeconds);
    for (std::int64_t made = 1; !limitReached(engine, limits); ++made) {
        engine.runFrame(frameSeconds);
        if (limits.realTime)
            std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(frame * made));
    }
}

}  // namespace app
