/*
 * Recycles traffic around a moving volume. onFrame keeps the volume with the bike; a collider
 * tagged "traffic" that leaves it sends its parent vehicle through recycle, which picks a waypoint
 * from omni::zang and a rolling counter, moves the vehicle there and enables it again. The
 * counters live in omni, so each recycling carries on from the last.
 */
#include "traffic/sq.h"

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "game/omni.h"
#include "traffic/traffic_rules.h"

namespace rovanta {

using engine::Vector3;

void sq::onFrame() {
    const engine::SceneObject* b = bike.get();
    if (!b) return;
    object().setPosition(b->transformPoint({0, 0, 70}));
    const Vector3 e = b->eulerAngles();
    object().setEulerAngles({e.x - 90, e.y, e.z});
}

void sq::onTriggerExit(engine::Collider& other) {
    engine::SceneObject& body = other.object();
    if (body.compareTag("traffic")) recycle(body);
}

void sq::recycle(engine::SceneObject& body) {
    engine::SceneObject* vehicle = body.parent();
    if (!vehicle) return;
    const engine::SceneObject* group = vehicle->parent();
    waypoint_parent = waypoint_janayWala;
    waypoint_transform = cacheWaypoints(waypoint_parent.get());
    const int count = static_cast<int>(waypoint_transform.size());
    if (count == 0) return;  // nowhere to put it: it drives on

    // Off while it is moved: a driver takes its route on being enabled, so the vehicle must
    // already stand at its new place by then.
    vehicle->setActive(false);
    float offset = engine().random().range(2.0f, 9.0f);
    if (group && group->name() == "janayWaliTraffic") {
        const Placement p = sameWayPlacement(omni::zang, omni::conter2, count);
        point = p.index;
        omni::conter2 = p.conter;
        // Same-way vehicles go to the negative side of the lane, the others to the positive.
        offset = -offset;
    } else {
        const Placement p = otherPlacement(omni::zang, omni::conter, count);
        point = p.index;
        omni::conter = p.conter;
    }
    // Counters left over from another track can point past this route's end.
    point = ((point % count) + count) % count;
    if (const engine::SceneObject* w = waypointAt(waypoint_transform, point)) vehicle->setPosition(w->position() + Vector3::up());

    Vector3 local = body.localPosition();
    body.setLocalPosition({offset, local.y, local.z});
    // The vehicle's own box shifts sideways with its body, keeping its other two coordinates.
    if (auto* zone = vehicle->getComponent<engine::BoxCollider>()) {
        const Vector3 c = zone->center();
        zone->setCenter({offset, c.y, c.z});
    }
    vehicle->setActive(true);
}

}  // namespace rovanta
