// The traffic recycler: a trigger volume kept 70 units straight ahead of the player's bike and
// turned with it. A vehicle whose body leaves it is put back on the same-way route ahead of the
// player's progress marker (`omni::zang`), at staggered distances (`omni::conter`,
// `omni::conter2`) and 2 to 9 units to one side, and starts again from there.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "traffic/waypoints.h"

namespace rovanta {

class sq : public engine::Component {
public:
    engine::ObjectRef bike;                // the player's bike
    engine::ObjectRef waypoint_janayWala;  // where recycled vehicles go, whichever their group
    engine::ObjectRef waypoint_anayWala;   // the other route (a scene value, unused)
    engine::ObjectRef waypoint_parent;     // the route placed on at the last recycling

    int point = 0;  // waypoint of the last placement
    Waypoints waypoint_transform;

    void onFrame() override;
    void onTriggerExit(engine::Collider& other) override;

private:
    void recycle(engine::SceneObject& body);
};

}  // namespace rovanta
