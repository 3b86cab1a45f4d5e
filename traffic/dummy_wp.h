// The player's progress marker: it rides with the player's bike, steps along the traffic route
// as the bike passes its waypoints, and publishes the waypoint 150 ahead of it (`omni::zang`),
// near which the recycler puts traffic back on the road.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "traffic/waypoints.h"

namespace rovanta {

class dummyWP : public engine::Component {
public:
    engine::ObjectRef waypoint_parent;  // the traffic route; it holds more than 1027 waypoints

    float distance = 0;  // planar, to waypoint `point`
    int point = 0;
    Waypoints waypoint_transform;

    void onEnable() override;
    void onFrame() override;
};

}  // namespace rovanta
