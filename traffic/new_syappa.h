// A vehicle that steers toward its waypoints and drives forward at its set speed (units per
// second), minding nothing in its way. "setAsli" puts it back in its home place and on its
// route again from the nearest waypoint.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object_ref.h"
#include "traffic/waypoints.h"

namespace rovanta {

class newSyappa : public engine::Behaviour<newSyappa> {
public:
    static void describe(engine::Handlers<newSyappa>& h);

    // Scene values.
    std::vector<engine::ObjectRef> wheels;
    engine::ObjectRef waypoint_parent;
    bool loop = false;
    float speed = 10;
    engine::Vector3 asliPos;  // home local position
    engine::Vector3 asliRot;  // home local Euler angles

    float distance = 0;  // planar, to the current waypoint
    int point = 0;
    bool aiwen = false;  // stopped: at the end of a route that does not loop, or by stop_car
    bool teesriNasal = false;
    Waypoints waypoint_transform;

    void setAsli();
    void stop_car() { aiwen = true; }
    void go_car() { aiwen = false; }

    void onEnable() override;
    void onFrame() override;
};

}  // namespace rovanta
