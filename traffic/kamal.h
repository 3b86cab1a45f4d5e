// A vehicle on timed legs: in the physics step it slides from waypoint to waypoint at `speed`
// (units per second), turning toward each waypoint's own orientation. "setAsli" puts it back
// in its home place and on its route again from the nearest waypoint.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object_ref.h"
#include "traffic/waypoints.h"

namespace rovanta {

class kamal : public engine::Behaviour<kamal> {
public:
    static void describe(engine::Handlers<kamal>& h);

    // Scene values.
    std::vector<engine::ObjectRef> wheels;
    engine::ObjectRef waypoint_parent;
    bool loop = false;
    float speed = 10;
    engine::Vector3 asliPos;  // home local position
    engine::Vector3 asliRot;  // home local Euler angles

    bool aiwen = false;  // stopped: at the end of a route that does not loop, or by stop_car
    int point = 0;
    bool teesriNasal = false;
    float distance = 0;                   // 3D, to the current waypoint
    engine::Vector3 current_pt, next_pt;  // the current leg
    float frame_ = 0;
    float journeyLength = 0;
    double startTime = 0;  // game clock at the start of the leg
    Waypoints waypoint_transform;

    void setAsli();
    void stop_car() { aiwen = true; }
    void go_car() { aiwen = false; }

    void onEnable() override;
    void onPhysicsStep() override;

private:
    void startLeg();
};

}  // namespace rovanta
