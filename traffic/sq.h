// The traffic recycler: a trigger volume kept 70 units straight ahead of the player's bike and
// turned with it. A vehicle whose body leaves it is put back on the road ahead of the player's
// progress marker (`omni::zang`), at staggered distances (`omni::conter`, `omni::conter2`) and
// 2 to 9 units to one side, bounded to its own half of the road, and starts again from there.
// Same-way vehicles go back on the same-way route; the others on their own route, facing their
// way, where the player cannot see them come back: beyond the fog or behind a bend.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object_ref.h"
#include "traffic/sight_line.h"
#include "traffic/waypoints.h"

namespace rovanta {

class sq : public engine::Component {
public:
    engine::ObjectRef bike;                // the player's bike
    engine::ObjectRef waypoint_janayWala;  // where recycled vehicles go, whichever their group
    engine::ObjectRef waypoint_anayWala;   // the other route (a scene value, unused: a vehicle keeps its own)
    engine::ObjectRef waypoint_parent;     // the route placed on at the last recycling

    // The road, in metres from the centre line: the asphalt's edge and where the lanes run on
    // their own half. A scene value, the shipped tracks' by default.
    float halfRoad = 8, sameWayLane = 6, oncomingLane = 2;
    Sight sight;  // what the player sees from the bike: the fog's end, the barriers' height

    int point = 0;  // waypoint of the last placement (on the same-way route)
    Waypoints waypoint_transform;

    void onFrame() override;
    void onTriggerExit(engine::Collider& other) override;

private:
    void recycle(engine::SceneObject& body);
    bool seenFromBike(engine::Vector3 placed) const;  // a vehicle placed there (its root)
};

}  // namespace rovanta
