#include "traffic/new_syappa.h"

#include "content/messages.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "traffic/traffic_rules.h"

namespace rovanta {

void newSyappa::describe(engine::Handlers<newSyappa>& h) {
    h.on(msg::setAsli, &newSyappa::setAsli).on(msg::stop_car, &newSyappa::stop_car).on(msg::go_car, &newSyappa::go_car);
}

void newSyappa::setAsli() {
    object().setLocalPosition(asliPos);
    object().setLocalEulerAngles(asliRot);
    onEnable();
}

void newSyappa::onEnable() {
    teesriNasal = turnsWheelsAboutX(object().name());
    waypoint_transform = cacheWaypoints(waypoint_parent.get());
    point = nearestWaypoint(waypointPositions(waypoint_transform), object().position());
}

void newSyappa::onFrame() {
    if (aiwen) return;
    const engine::SceneObject* target = waypointAt(waypoint_transform, point);
    if (!target) return;
    const float dt = engine().time().deltaTime;
    const engine::Vector3 here = object().position(), there = target->position();
    distance = planarDistance(here, there);
    if ((there - here).length() > 1e-4f) {
        object().setRotation(engine::slerp(object().rotation(), engine::Quaternion::lookRotation(there - here), speed / 5 * dt));
    }
    object().setPosition(here + object().forward() * speed * dt);
    if (distance < 6) {
        const int next = nextWaypoint(point, static_cast<int>(waypoint_transform.size()), loop);
        if (next < 0) {
            aiwen = true;
        } else {
            point = next;
        }
    }
    spinWheels(wheels, teesriNasal, wheelTurn(dt, speed));
}

}  // namespace rovanta
