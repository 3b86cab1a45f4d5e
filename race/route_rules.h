// The closed route of the computer riders as numbers: the cache of waypoint positions with the
// distance along the route at each, and the point at any distance, on a Catmull-Rom curve
// through the waypoints or on straight segments. Distances in metres, positions in world
// coordinates.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/math.h"

namespace rovanta {

struct RouteCache {
    // n + 1 entries for n waypoints: the last repeats waypoint 0 at the full loop length.
    std::vector<engine::Vector3> points;
    std::vector<float> distances;  // running total along the route at each point
    bool rising = false;           // the distances never fall (no waypoint missing before the end)
    int count() const { return points.empty() ? 0 : static_cast<int>(points.size()) - 1; }
    float length() const { return distances.empty() ? 0.0f : distances.back(); }
};

// Caches a closed route; fewer than two waypoints build nothing. A missing waypoint leaves its
// entry at zero and adds no distance to or from it.
RouteCache cacheRoute(const std::vector<std::optional<engine::Vector3>>& waypoints);

// The position at distance d along the route of length `length`, wrapped into [0, length) so
// that negative and long distances go round; d = 0 is waypoint 0. Zero for an empty cache.
engine::Vector3 routePosition(const RouteCache& route, float length, float d, bool smooth);

// Catmull-Rom point between p1 (t = 0) and p2 (t = 1).
engine::Vector3 catmullRom(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3, float t);

}  // namespace rovanta
