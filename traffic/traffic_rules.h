// The traffic's rules that need no scene: the waypoint a vehicle starts from, how its wheels
// turn, where the player-progress marker points and where the recycler puts a vehicle back.
// Distances in metres (the scene's units), indices into a route's waypoints, angles in degrees.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace rovanta {

// Distance in the ground plane (x, z), ignoring height.
float planarDistance(engine::Vector3 a, engine::Vector3 b);

// Index of the waypoint nearest to `from` in the ground plane; ties keep the earlier one. 0 for
// an empty route.
int nearestWaypoint(const std::vector<engine::Vector3>& waypoints, engine::Vector3 from);

// Buses, vans and trucks have their wheels modelled about local x (true), cars about local z.
bool turnsWheelsAboutX(std::string_view vehicleName);

// Degrees a wheel turns in dt seconds at `speed` (units per second).
inline float wheelTurn(float dt, float speed) { return dt * speed * 100; }

// The next waypoint after `point` on a route of `count`: -1 at the end of a route that does
// not loop.
inline int nextWaypoint(int point, int count, bool loop) { return point + 1 < count ? point + 1 : (loop ? 0 : -1); }

// The marker's start on the traffic route: the route must hold more waypoints than this.
inline constexpr int kMarkerStart = 1027;
// How far ahead of the marker (waypoints) the recycler aims.
inline constexpr int kZangAhead = 150;
// The index `kZangAhead` waypoints past `point`, continuing from the first past the last.
int zangAhead(int point, int count);

// Where the recycler puts a vehicle back on a route of `count` waypoints, and the rolling
// offset after it.
struct Placement {
    int index = 0;
    int conter = 0;
};
// Same-way traffic ("janayWaliTraffic"): 30 behind zang + conter2, wrapped; conter2 runs
// 0, 3, ..., 27, then from 3 again.
Placement sameWayPlacement(int zang, int conter2, int count);
// Every other group: zang + conter; past the end it goes round once and conter starts again
// from 0; conter grows by 5, and starts again from 0 once past kOtherSpread.
inline constexpr int kOtherSpread = 60;  // waypoints: they come back 150 to 210 ahead
Placement otherPlacement(int zang, int conter, int count);

// The sideways offset (m, to the vehicle's right) with which the recycler puts back a vehicle
// `halfWidth` wide that drives a lane `laneAcross` from the centre line on its own half (traffic
// keeps right: its right is away from the centre line): the drawn `offset`, bounded so that the
// whole vehicle stays on its own half of the road, kCentreClearance clear of the centre line and
// on the asphalt (`halfRoad` from the centre line).
inline constexpr float kCentreClearance = 0.3f;
float ownSideOffset(float offset, float laneAcross, float halfRoad, float halfWidth);

// A box in the world: its middle, its turn and half its size along its own axes.
struct Box {
    engine::Vector3 middle;
    engine::Quaternion turn;
    engine::Vector3 half;
};

// How far from `from` a ray along `dir` (unit) meets `box` within `reach` (0 from inside it);
// negative when it does not.
float rayMeets(engine::Vector3 from, engine::Vector3 dir, float reach, const Box& box);

}  // namespace rovanta
