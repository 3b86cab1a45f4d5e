// A closed route through waypoint objects, sampled at any distance along it: the computer
// riders' racing line. Only the waypoints' world positions count, cached when the circuit is
// created.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object_ref.h"
#include "race/route_rules.h"

namespace rovanta {

class WaypointCircuit;

struct RoutePoint {
    engine::Vector3 position;
    engine::Vector3 direction;  // unit, along the route
};

struct WaypointList {
    WaypointCircuit* circuit = nullptr;
    std::vector<engine::ObjectRef> items;  // the waypoints in driving order
};

class WaypointCircuit : public engine::Behaviour<WaypointCircuit> {
public:
    // --- scene values ----------------------------------------------------------------------
    WaypointList waypointList;
    bool smoothRoute = true;                  // Catmull-Rom through the waypoints, else straight
    float editorVisualisationSubsteps = 100;  // route preview only; not used in play

    // --- cache -------------------------------------------------------------------------------
    int numPoints = 0;
    std::vector<engine::Vector3> points;  // numPoints + 1 entries
    std::vector<float> distances;         // numPoints + 1 entries
    float Length = 0;                     // total length of the closed route, metres

    RoutePoint GetRoutePoint(float dist) const;
    engine::Vector3 GetRoutePosition(float dist);
    const std::vector<engine::ObjectRef>& Waypoints() const { return waypointList.items; }

    // Takes the children of `route`, in child order, as the waypoints, and caches them.
    void useChildrenOf(const engine::SceneObject& route);
    // Caches the waypoints' positions now (done when created).
    void cachePositionsAndDistances();

    void onCreate() override;

private:
    engine::Vector3 positionAt(float dist) const;
    RouteCache cache_;
};

}  // namespace rovanta
