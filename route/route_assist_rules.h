// The route assist's per-track tuning: how near a waypoint counts as reached (metres) and the
// divisor that turns the distance to it into a turn rate (per second).
#pragma once

#include <optional>

namespace rovanta {

struct AssistTuning {
    float reachWhenCreated = 20;
    float reachWhenEnabled = 30;  // the value in effect during a race
    float turnDivisor = 40;
};

// Tracks 0 and 2 pull gently; track 1 reaches closer and turns about 2.7 times harder per
// metre. Nothing for an index outside 0..2.
std::optional<AssistTuning> assistTuning(int track);

// Below this planar speed (m/s) the bike stands and the assist leaves its heading alone.
inline constexpr float kAssistFromSpeed = 1;

// The share of the way to the wanted orientation turned this frame: frame time x 20 in the
// first 2 s after enabling (`tamer` seconds), then turnRate x frame time.
inline float assistTurn(float tamer, float turnRate, float dt) { return tamer < 2 ? dt * 20 : turnRate * dt; }

}  // namespace rovanta
