// Keeps a steering target sliding along a rider's circuit a little ahead of it: the faster the
// rider goes, the farther ahead. The target's orientation looks along the route farther ahead
// still, which is what the driver's corner caution reads.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object_ref.h"
#include "race/waypoint_circuit.h"

namespace rovanta {

enum class ProgressStyle { SmoothAlongRoute = 0, PointToPoint = 1 };

class WaypointProgressTracker : public engine::Behaviour<WaypointProgressTracker> {
public:
    static void describe(engine::Handlers<WaypointProgressTracker>& h);

    // --- scene values ----------------------------------------------------------------------
    WaypointCircuit* circuit = nullptr;     // given by "swp"; none = no route
    float lookAheadForTargetOffset = 5;     // metres
    float lookAheadForTargetFactor = 0.1f;  // metres per m/s
    float lookAheadForSpeedOffset = 10;
    float lookAheadForSpeedFactor = 0.2f;
    ProgressStyle progressStyle = ProgressStyle::SmoothAlongRoute;
    float pointToPointThreshold = 4;  // metres
    engine::ObjectRef target;         // made on the first frame when not set

    // --- state -------------------------------------------------------------------------------
    RoutePoint targetPoint, speedPoint;  // route preview only; not set in play
    RoutePoint progressPoint;
    float progressDistance = 0;  // metres along the route
    int progressNum = 0;         // waypoint index, point-to-point style
    engine::Vector3 lastPosition;
    float speed = 0;  // smoothed measured speed, m/s

    void swp(engine::SceneObject* route);  // take the route's circuit, then Reset
    void nwp();                            // no route, then Reset: the target stops
    void Reset();

    void onStart() override;
    void onFrame() override;

private:
    void smoothAlongRoute(engine::SceneObject& goal, float dt);
    void pointToPoint(engine::SceneObject& goal);
    void advancePast(float fraction);
};

}  // namespace rovanta
