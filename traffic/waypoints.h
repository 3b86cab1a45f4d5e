// A route as its followers keep it: the waypoints (the route's children, in child order) as
// checked references, so a waypoint destroyed later reads as empty instead of dangling.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/object_ref.h"

namespace engine {
class SceneObject;
}

namespace rovanta {

using Waypoints = std::vector<engine::ObjectRef>;

// The children of `route` in child order; empty for no route.
Waypoints cacheWaypoints(const engine::SceneObject* route);
// Their world positions (the origin for a waypoint that is gone).
std::vector<engine::Vector3> waypointPositions(const Waypoints& waypoints);
// Waypoint `index`, or nullptr when out of range or gone.
engine::SceneObject* waypointAt(const Waypoints& waypoints, int index);

// The wheel objects of a vehicle turn about their own local -x (`aboutX`) or -z by `degrees`,
// where a renderer draws them (headless, and with no renderer, they stay as they are).
void spinWheels(const std::vector<engine::ObjectRef>& wheels, bool aboutX, float degrees);

}  // namespace rovanta
