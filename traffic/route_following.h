// What the traffic's drivers share in following a route: the start from the nearest waypoint,
// moving on from a waypoint once it is reached, and driving toward it.
#pragma once

#include "engine/core/math.h"
#include "traffic/waypoints.h"

namespace rovanta {

// Caches `route` into `waypoints` and returns the index of the waypoint nearest to `from` in the
// ground plane, where a driver starts (0 for no route).
int joinRoute(Waypoints& waypoints, const engine::SceneObject* route, engine::Vector3 from);

// Moves `point` on to the next waypoint, to the first after the last when `loop`. At the end of a
// route that does not loop `point` stays, `aiwen` (stopped) is set and it returns false.
bool passWaypoint(int& point, bool& aiwen, int count, bool loop);

// One frame of `dt` seconds driving at `speed` (units per second) toward `there`: the vehicle
// turns toward it (a look-at, height included) by speed / 5 x dt of the way, then moves along
// its new forward.
void driveToward(engine::SceneObject& vehicle, engine::Vector3 there, float speed, float dt);

}  // namespace rovanta
