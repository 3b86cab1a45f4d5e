#include "traffic/sq.h"

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "game/omni.h"
#include "traffic/ajeeb_traffic.h"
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

namespace {

// How far on (same-way waypoints) a vehicle the player would see come back is moved at a time:
// 50 m, up to once round the lap (where the road folds back, the player may see far across it).
constexpr int kSightStep = 25;
// Out of sight by so much (m, over the vehicle's roof), so that the next steps of the bike over a
// crest or round a bend do not show it appear where it was put.
constexpr float kSightMargin = 1;

float halfWidthOf(const engine::SceneObject& body) {
    const auto* box = body.getComponent<engine::BoxCollider>();
    return box ? box->size().x * 0.5f : 1.0f;
}

}  // namespace

bool sq::seenFromBike(Vector3 placed) const {
    const engine::SceneObject* b = bike.get();
    auto* physics = engine().system<engine::PhysicsWorld>();
    return b && physics &&
           inPlainSight(*physics, b->position() + Vector3::up() * kEyeHeight,
                        placed + Vector3::up() * (kRoofHeight + kSightMargin), sight, b);
}

void sq::recycle(engine::SceneObject& body) {
    engine::SceneObject* vehicle = body.parent();
    if (!vehicle) return;
    const engine::SceneObject* group = vehicle->parent();
    waypoint_parent = waypoint_janayWala;
    waypoint_transform = cacheWaypoints(waypoint_parent.get());
    const int count = static_cast<int>(waypoint_transform.size());
    if (count == 0) return;  // nowhere to put it: it drives on

    vehicle->setActive(false);
    float offset = engine().random().range(2.0f, 9.0f);
    const bool sameWay = group && group->name() == "janayWaliTraffic";
    if (sameWay) {
        const Placement p = sameWayPlacement(omni::zang, omni::conter2, count);
        point = p.index;
        omni::conter2 = p.conter;
        offset = -offset;
    } else {
        const Placement p = otherPlacement(omni::zang, omni::conter, count);
        point = p.index;
        omni::conter = p.conter;
    }
    // Counters left over from another track can point past this route's end.
    point = ((point % count) + count) % count;

    // A vehicle of the other groups drives its own route: it goes back on it beside the
    // same-way waypoint, and farther on while the player could see it appear there.
    const auto* driver = vehicle->getComponent<ajeebTraffic>();
    const Waypoints own = sameWay || !driver ? Waypoints{} : cacheWaypoints(driver->waypoint_parent.get());
    const std::vector<Vector3> ownAt = waypointPositions(own);
    const engine::SceneObject* at = waypointAt(waypoint_transform, point);
    if (!own.empty()) {
        auto beside = [&](const engine::SceneObject* w) {
            return w ? waypointAt(own, nearestWaypoint(ownAt, w->position())) : nullptr;
        };
        at = beside(at);
        for (int on = 0; at && on < count && seenFromBike(at->position() + Vector3::up()); on += kSightStep) {
            point = (point + kSightStep) % count;
            at = beside(waypointAt(waypoint_transform, point));
        }
        if (at) vehicle->setRotation(at->rotation());
    }
    if (at) vehicle->setPosition(at->position() + Vector3::up());

    offset = ownSideOffset(offset, sameWay ? sameWayLane : oncomingLane, halfRoad, halfWidthOf(body));
    Vector3 local = body.localPosition();
    body.setLocalPosition({offset, local.y, local.z});
    if (auto* zone = vehicle->getComponent<engine::BoxCollider>()) {
        const Vector3 c = zone->center();
        zone->setCenter({offset, c.y, c.z});
    }
    vehicle->setActive(true);
}

}  // namespace rovanta
