/*
 * Position along a leg comes from the game clock, not from adding up steps: startLeg stamps the
 * time and the length from current_pt to next_pt, and onPhysicsStep interpolates between the two.
 * Within 1 unit of the waypoint passWaypoint chooses the next one and a new leg begins. Without a
 * waypoint the step does nothing.
 */
#include "traffic/kamal.h"

#include "content/messages.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "traffic/route_following.h"
#include "traffic/traffic_rules.h"

namespace rovanta {

void kamal::describe(engine::Handlers<kamal>& h) {
    h.on(msg::setAsli, &kamal::setAsli).on(msg::stop_car, &kamal::stop_car).on(msg::go_car, &kamal::go_car);
}

void kamal::setAsli() {
    // Home is restored first, since onEnable picks the waypoint nearest to the current position
    // and then snaps the object onto it.
    object().setLocalPosition(asliPos);
    object().setLocalEulerAngles(asliRot);
    onEnable();
}

void kamal::onEnable() {
    teesriNasal = turnsWheelsAboutX(object().name());
    point = joinRoute(waypoint_transform, waypoint_parent.get(), object().position());
    const engine::SceneObject* target = waypointAt(waypoint_transform, point);
    if (!target) return;
    next_pt = target->position();
    object().setPositionAndRotation(target->position(), target->rotation());
    current_pt = object().position();
    startLeg();
}

void kamal::startLeg() {
    startTime = engine().time().time;
    journeyLength = engine::distance(current_pt, next_pt);
}

void kamal::onPhysicsStep() {
    if (aiwen) return;
    const engine::SceneObject* target = waypointAt(waypoint_transform, point);
    if (!target) return;
    const float dt = engine().time().deltaTime;
    object().setRotation(engine::slerp(object().rotation(), target->rotation(), speed * 0.25f * dt));
    // At speed 10, one second into a leg of 40 gives 0.25. After enabling, both ends are the same
    // waypoint, so the zero length counts as done and the first step moves on.
    const float done =
        journeyLength > 0
            ? engine::clamp01(static_cast<float>(engine().time().time - startTime) * speed / journeyLength)
            : 1.0f;
    object().setPosition(current_pt + (next_pt - current_pt) * done);

    distance = engine::distance(object().position(), target->position());
    if (distance < 1) {
        if (passWaypoint(point, aiwen, static_cast<int>(waypoint_transform.size()), loop)) {
            frame_ = 0;
            current_pt = object().position();
            if (const engine::SceneObject* n = waypointAt(waypoint_transform, point)) next_pt = n->position();
        }
        // Must follow the change of both ends, because it measures the leg from them.
        startLeg();
    }
    spinWheels(wheels, teesriNasal, wheelTurn(dt, speed));
}

}  // namespace rovanta
