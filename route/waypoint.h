// On the player's bike: the route assist. Each frame it turns the bike, level, toward the next
// waypoint of the track's route: hard in the first 2 s after the bike is enabled (it swings the
// bike onto the road), then gently, the more the farther the waypoint is. Tuned per track by
// stored "trackk".
#pragma once

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "traffic/waypoints.h"

namespace rovanta {

class waypoint : public engine::Behaviour<waypoint> {
public:
    static void describe(engine::Handlers<waypoint>& h);

    engine::ObjectRef waypoint_parent;  // the track's route (a scene value, or by "swp")
    bool loop = false;

    float speed = 0;         // turn rate, per second
    float distance = 0;      // planar, to waypoint `point`
    float tempDistance = 0;  // reach radius
    float tamer = 0;         // seconds since enabled, counted up to 4
    int point = 0;
    int track = 0;
    bool aiwen = false;      // paused or finished
    Waypoints waypoint_transform;

    void swp(engine::SceneObject* route);
    void pause() { aiwen = true; }
    void resume() { aiwen = false; }

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onFrame() override;

private:
    int storedTrack() const;
};

}  // namespace rovanta
