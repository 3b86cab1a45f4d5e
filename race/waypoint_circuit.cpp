/*
 * Caches the waypoints' positions into a route and samples it by distance. Caching comes first, on
 * creation or through useChildrenOf, and a waypoint moved later counts only after caching again.
 * Both public samplers go through positionAt.
 */
#include "race/waypoint_circuit.h"

#include "engine/core/scene_object.h"

namespace rovanta {

using engine::Vector3;

void WaypointCircuit::onCreate() {
    waypointList.circuit = this;
    if (waypointList.items.size() >= 2) cachePositionsAndDistances();
}

void WaypointCircuit::useChildrenOf(const engine::SceneObject& route) {
    waypointList.items.clear();
    for (engine::SceneObject* child : route.children()) waypointList.items.push_back(child->ref());
    // A circuit added to a shown route was created with no waypoints yet.
    if (waypointList.items.size() >= 2) cachePositionsAndDistances();
}

void WaypointCircuit::cachePositionsAndDistances() {
    std::vector<std::optional<Vector3>> at;
    for (const engine::ObjectRef& w : waypointList.items) {
        if (const engine::SceneObject* o = w.get()) {
            at.emplace_back(o->position());
        } else {
            // A waypoint that is gone keeps an empty place, so the entries still match the list by
            // index.
            at.emplace_back();
        }
    }
    cache_ = cacheRoute(at);
    numPoints = cache_.count();
    points = cache_.points;
    distances = cache_.distances;
    // Zero marks the length as not yet taken; GetRoutePosition fills it in, and until then
    // positionAt asks the cache.
    Length = 0;
}

Vector3 WaypointCircuit::GetRoutePosition(float dist) {
    if (Length == 0) Length = cache_.length();
    return positionAt(dist);
}

Vector3 WaypointCircuit::positionAt(float dist) const {
    return routePosition(cache_, Length == 0 ? cache_.length() : Length, dist, smoothRoute);
}

RoutePoint WaypointCircuit::GetRoutePoint(float dist) const {
    const Vector3 p1 = positionAt(dist);
    // The direction is the chord to a point 0.1 m farther on, so it follows the curve without
    // needing its derivative.
    const Vector3 p2 = positionAt(dist + 0.1f);
    return {p1, (p2 - p1).normalized()};
}

}  // namespace rovanta
