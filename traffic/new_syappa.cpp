/*
 * Steers instead of sliding along fixed legs: onFrame turns the vehicle toward the current
 * waypoint, drives it forward and takes the next one once within 6 units. Enabling only chooses
 * the starting waypoint and leaves the vehicle where it stands.
 */
#include "traffic/new_syappa.h"

#include "content/messages.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "traffic/route_following.h"
#include "traffic/traffic_rules.h"

namespace rovanta {

void newSyappa::describe(engine::Handlers<newSyappa>& h) {
    h.on(msg::setAsli, &newSyappa::setAsli).on(msg::stop_car, &newSyappa::stop_car).on(msg::go_car, &newSyappa::go_car);
}

void newSyappa::setAsli() {
    // Home comes first: onEnable searches for the nearest waypoint from the position set here.
    object().setLocalPosition(asliPos);
    object().setLocalEulerAngles(asliRot);
    onEnable();
}

void newSyappa::onEnable() {
    teesriNasal = turnsWheelsAboutX(object().name());
    point = joinRoute(waypoint_transform, waypoint_parent.get(), object().position());
}

void newSyappa::onFrame() {
    if (aiwen) return;
    const engine::SceneObject* target = waypointAt(waypoint_transform, point);
    if (!target) return;
    const float dt = engine().time().deltaTime;
    // Measured before the move, so arrival is judged from where the frame began.
    distance = planarDistance(object().position(), target->position());
    driveToward(object(), target->position(), speed, dt);
    if (distance < 6) passWaypoint(point, aiwen, static_cast<int>(waypoint_transform.size()), loop);
    spinWheels(wheels, teesriNasal, wheelTurn(dt, speed));
}

}  // namespace rovanta
