/*
 * Tracks how far along the route the object has come: starts at kMarkerStart and, once within 20
 * units of the current waypoint, steps on before publishing the index ahead.
 */
#include "traffic/dummy_wp.h"

#include "engine/core/scene_object.h"
#include "game/omni.h"
#include "traffic/traffic_rules.h"

namespace rovanta {

void dummyWP::onEnable() {
    point = kMarkerStart;
    waypoint_transform = cacheWaypoints(waypoint_parent.get());
}

void dummyWP::onFrame() {
    const int count = static_cast<int>(waypoint_transform.size());
    const engine::SceneObject* target = waypointAt(waypoint_transform, point);
    if (count <= kMarkerStart || !target) return;  // a route too short for the marker publishes nothing
    distance = planarDistance(object().position(), target->position());
    // At most one waypoint a frame, wrapping round at the end.
    if (distance < 20) point = nextWaypoint(point, count, true);
    omni::zang = zangAhead(point, count);
}

}  // namespace rovanta
