// The lap line's rules that need no scene: how a rider's step passes the line, when a forward
// crossing counts a lap, how far a rider has come through the lap's checkpoints, and when the
// wrong-way notice shows. Positions are in the line's own frame, metres: x across the road, y up,
// z along the route's driving direction, so the line's front is z > 0 and its backside z < 0.
// Times in seconds.
#pragma once

#include "engine/core/math.h"

namespace rovanta {

enum class LineCrossing { none, forwards, backwards };

// How the step from `from` to `to` passes the line's plane through its gate (half its width,
// height and depth in halfSize; the depth is not looked at): backside to front is forwards. A
// put-back over the line is a step of tens of metres and crosses it as if ridden.
LineCrossing lineCrossing(engine::Vector3 from, engine::Vector3 to, engine::Vector3 halfSize);

// No checkpoint passed yet this lap.
inline constexpr int kNoCheckpoint = -1;

// The last checkpoint reached in driving order, after the rider last passed `checkpoint` (its
// number this lap, or kNoCheckpoint): the next one or the one after it (a gate missed once)
// moves it on, any other leaves it.
int checkpointsInOrder(int reached, int checkpoint);

// Whether a forward crossing counts a lap for a rider with `laps` crossings counted: the start
// crossing always, a later one once the lap's last checkpoint, or the one before it, was reached
// in order. On a line without checkpoints every forward crossing counts.
bool countsLap(int laps, int reached, int checkpointCount);

// The wrong-way notice of one rider: it shows after kWrongWayAfter s heading against the route
// (more than kAgainstAngle degrees off its direction) and hides once the rider faces within 90
// degrees of it again.
inline constexpr float kWrongWayAfter = 2;
inline constexpr float kAgainstAngle = 110;
struct WrongWay {
    float against = 0;  // s heading against the route without a break
    bool shown = false;
};
// One step of dt s with the rider heading `offRoute` degrees (0..180) off the route's direction.
WrongWay wrongWayStep(WrongWay w, float offRoute, float dt);

}  // namespace rovanta
