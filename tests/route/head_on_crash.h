// A head-on crash in the free ride, shared by the scene test and the window test: the race flag
// up, the bike ridden up to speed, and the first oncoming vehicle (a bus) parked across its way
// a little ahead, its driver off.
#pragma once

#include "app/free_ride.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "game/omni.h"
#include "route/waypoint.h"

namespace route_test {

using engine::SceneObject;
using engine::Vector3;

// The height of the road (or of anything fixed) below a point; none off the world or when a
// vehicle or the bike is in the way. `skip` and what is under it is looked through.
inline bool groundBelow(engine::Engine& engine, Vector3 p, const SceneObject* skip, float& y) {
    engine::RaycastHit hit;
    auto& physics = *engine.system<engine::PhysicsWorld>();
    if (!physics.raycast(p + Vector3{0, 30, 0}, Vector3::down(), 100, hit, false, skip) || hit.rigidbody)
        return false;
    y = hit.point.y;
    return true;
}

// Rides the free ride of `track` into the parked bus; the bike's `waypoint`, whose `prd` is
// the ragdoll once it has happened (within 5 s).
inline rovanta::waypoint* rideIntoABus(engine::Engine& engine, int track, float dt) {
    if (!app::buildFreeRide(engine, track).empty()) return nullptr;
    SceneObject* bike = engine.scene().find("myBike");
    auto* w = bike ? bike->getComponent<rovanta::waypoint>() : nullptr;
    if (!w) return nullptr;
    auto& input = *engine.system<engine::Input>();
    rovanta::omni::waqaiRace = true;
    auto ride = [&](float seconds) {
        for (float t = 0; t < seconds && !w->prd; t += dt) {
            input.setKey("w", true);
            engine.runFrame(dt);
        }
    };
    ride(3);
    SceneObject* bus = engine.scene().find("aanayWaliTraffic")->child(0);
    if (!w->prd) {
        for (auto& c : bus->components()) {
            if (!dynamic_cast<engine::Rigidbody*>(c.get()) && !dynamic_cast<engine::Collider*>(c.get()))
                c->setEnabled(false);
        }
        Vector3 ahead = bike->forward();
        ahead.y = 0;
        ahead = ahead.normalized();
        const Vector3 at = bike->position() + ahead * 14;
        float road = 0;
        if (!groundBelow(engine, at, nullptr, road)) return w;
        bus->setPosition({at.x, road, at.z});
        bus->setRotation(engine::Quaternion::lookRotation(-ahead));
    }
    ride(2);
    input.setKey("w", false);
    return w;
}

}  // namespace route_test
