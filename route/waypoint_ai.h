// A simple route follower: it turns its scene object, level, toward its waypoints, and tells
// the bike component on the same object of the track's brake zones ("brakeLao" on entering a
// "brakee" trigger, "raceDo" on leaving it) and of the named zones ("sajjay", "khabbay",
// "raheraast" on leaving).
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object_ref.h"
#include "traffic/waypoints.h"

namespace rovanta {

class waypointAI : public engine::Behaviour<waypointAI> {
public:
    static void describe(engine::Handlers<waypointAI>& h);

    engine::ObjectRef waypoint_parent;
    float speed = 1;  // turn rate, per second
    bool loop = true;

    float distance = 0;  // planar, to waypoint `point`
    int point = 0;
    bool aiwen = false;
    float rDis = 16;           // reach radius, drawn again at every waypoint
    engine::Vector3 meriJaga;  // where it was made
    Waypoints waypoint_transform;

    void swp(engine::SceneObject* route);
    void pause() { aiwen = true; }
    void resume() { aiwen = false; }

    void onCreate() override;
    void onFrame() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

private:
    float drawReach();
};

}  // namespace rovanta
