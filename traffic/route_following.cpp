/*
 * These steps keep no state: the waypoint cache, index and stop flag belong to the calling driver
 * and are changed through references.
 */
#include "traffic/route_following.h"

#include "engine/core/scene_object.h"
#include "traffic/traffic_rules.h"

namespace rovanta {

int joinRoute(Waypoints& waypoints, const engine::SceneObject* route, engine::Vector3 from) {
    waypoints = cacheWaypoints(route);
    return nearestWaypoint(waypointPositions(waypoints), from);
}

bool passWaypoint(int& point, bool& aiwen, int count, bool loop) {
    const int next = nextWaypoint(point, count, loop);
    if (next < 0) {
        aiwen = true;
        return false;
    }
    point = next;
    return true;
}

void driveToward(engine::SceneObject& vehicle, engine::Vector3 there, float speed, float dt) {
    const engine::Vector3 here = vehicle.position();
    // Practically on the target there is no direction to look in, so the heading is kept.
    if ((there - here).length() > 1e-4f) {
        vehicle.setRotation(
            engine::slerp(vehicle.rotation(), engine::Quaternion::lookRotation(there - here), speed / 5 * dt));
    }
    // At speed 10 and dt 0.02 it has turned 0.04 of the way and now moves 0.2.
    vehicle.setPosition(here + vehicle.forward() * speed * dt);
}

}  // namespace rovanta
