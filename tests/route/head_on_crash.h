// A head-on crash in the free ride, shared by the scene test and the window test: the race flag
// up, the bike ridden up to speed, and an oncoming bus, with no driver, parked in its way half a
// second ahead.
#pragma once

#include "content/vehicles.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "game/omni.h"
#include "route/waypoint.h"
#include "scene/free_ride.h"

namespace route_test {

using engine::SceneObject;
using engine::Vector3;

// The height of the road (or of anything fixed) below a point; none off the world or when a
// vehicle or the bike is in the way. `skip` and what is under it is looked through.
inline bool groundBelow(engine::Engine& engine, Vector3 p, const SceneObject* skip, float& y) {
    engine::RaycastHit hit;
    auto& physics = *engine.system<engine::PhysicsWorld>();
    if (!physics.raycast(p + Vector3{0, 30, 0}, Vector3::down(), 100, hit, false, skip) || hit.rigidbody) return false;
    y = hit.point.y;
    return true;
}

// Rides the free ride of `track` into the parked bus after `speedUp` seconds of throttle; the
// bike's `waypoint`, whose `prd` is the ragdoll once it has happened.
inline rovanta::waypoint* rideIntoABus(engine::Engine& engine, int track, float dt, float speedUp = 3) {
    if (!rovanta::buildFreeRide(engine, track).empty()) return nullptr;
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
    ride(speedUp);
    // Not while a brush with other traffic is being punished: that blocks a zone's entry.
    for (float t = 0; t < 1 && w->thg; t += dt) engine.runFrame(dt);
    if (!w->prd) {
        // Where the bike will be in half a second: no time to steer round it.
        Vector3 ahead = bike->getComponent<engine::Rigidbody>()->velocity();
        ahead.y = 0;
        const Vector3 at = bike->position() + ahead * 0.5f + ahead.normalized() * 6;  // its middle
        ahead = ahead.normalized();
        float road = 0;
        if (!groundBelow(engine, at, nullptr, road)) return w;
        engine::instantiate(
            engine.scene(),
            rovanta::trafficPrefab(rovanta::TrafficKind::lolvo, "lolvo900", engine::Color::hex(0x1e8449)),
            {at.x, road, at.z}, engine::Quaternion::lookRotation(-ahead), engine.scene().find("aanayWaliTraffic"));
    }
    ride(2);
    input.setKey("w", false);
    return w;
}

}  // namespace route_test
