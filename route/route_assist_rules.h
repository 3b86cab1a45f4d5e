// The route assist's per-track tuning and its lane keeping: how near a waypoint counts as reached
// (metres), the divisor that turns the distance to it into a turn rate (per second), and where on
// the player's lane the bike is aimed.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/math.h"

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

// Where the bike is beside its lane (a closed polyline, driving order): the segment from point
// `index` to the next, the share `along` it, and `across`, metres right of the lane (planar).
struct LaneSpot {
    int index = 0;
    float along = 0;
    float across = 0;
};

// The spot of `p` on the lane, looked for from segment `from` on a few segments either way (the
// bike moves a few metres a frame; a search of the whole lap would take the far side of a
// hairpin for the near one).
LaneSpot laneSpot(const std::vector<engine::Vector3>& lane, int from, engine::Vector3 p);

// The lane keeping. The design's assist pulls gently toward the next waypoint; on its own it
// lets a held throttle run wide in the fast bends and a rider's shove carry the bike over the
// double yellow line, into the oncoming traffic. So the assist aims the bike `lookAhead` metres
// on along the lane, halfway from where it rides back to the lane: anywhere within `slackLeft`
// left and `slackRight` right of the lane (the rest of the player's half of the road) the pull
// is mild, beyond that band it grows with the distance; and it turns firmly, kKeepRate of the
// heading's error a second.
struct LaneKeeping {
    float slackLeft = 1.5f;  // m: to 2.5 m short of the centre line on the shipped road, clear of
                             // an oncoming bus on its inner lane
    float slackRight = 3;    // m: to 1 m short of the asphalt's edge
};
inline constexpr float kKeepRate = 5;  // per second
// Metres ahead of the bike along the lane it is aimed at, growing with its speed (m/s).
inline float laneLookAhead(float speed) { return engine::clamp(speed * 0.5f, 8.0f, 24.0f); }
engine::Vector3 laneAim(const std::vector<engine::Vector3>& lane, const LaneSpot& spot, float lookAhead,
                        const LaneKeeping& keep);

}  // namespace rovanta
