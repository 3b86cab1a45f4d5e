#include "route/waypoint.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/store/store.h"
#include "game/stored_keys.h"
#include "route/route_assist_rules.h"
#include "traffic/traffic_rules.h"

namespace rovanta {

void waypoint::describe(engine::Handlers<waypoint>& h) {
    h.on("swp", &waypoint::swp).on("pause", &waypoint::pause).on("resume", &waypoint::resume);
}

void waypoint::swp(engine::SceneObject* route) {
    waypoint_parent = route;
    point = 0;
    waypoint_transform = cacheWaypoints(route);
}

int waypoint::storedTrack() const {
    auto* store = engine().system<engine::Store>();
    return store ? keys::read(*store, keys::trackk) : keys::trackk.fallback;
}

void waypoint::onCreate() {
    point = 0;
    waypoint_transform = cacheWaypoints(waypoint_parent.get());
    track = storedTrack();
    if (auto t = assistTuning(track)) tempDistance = t->reachWhenCreated;
}

void waypoint::onEnable() {
    tamer = 0;
    point = 0;
    track = storedTrack();
    if (auto t = assistTuning(track)) tempDistance = t->reachWhenEnabled;
}

void waypoint::onDisable() { tamer = 0; }

void waypoint::onFrame() {
    const float dt = engine().time().deltaTime;
    if (tamer < 4) tamer += dt;
    if (aiwen) return;
    const engine::SceneObject* target = waypointAt(waypoint_transform, point);
    if (!target) return;

    const engine::Vector3 here = object().position(), there = target->position();
    distance = planarDistance(here, there);
    if (auto t = assistTuning(track)) speed = distance / t->turnDivisor;
    const engine::Vector3 level{there.x - here.x, 0, there.z - here.z};
    if (level.length() > 1e-4f) {
        object().setRotation(engine::slerp(object().rotation(), engine::Quaternion::lookRotation(level), assistTurn(tamer, speed, dt)));
    }
    if (distance < tempDistance) {
        const int next = nextWaypoint(point, static_cast<int>(waypoint_transform.size()), loop);
        if (next < 0) {
            aiwen = true;
        } else {
            point = next;
        }
    }
}

}  // namespace rovanta
