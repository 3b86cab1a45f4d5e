/*
 * Sets up a scripted straight-line ride: a long box road with a physics world and a sun, the bike
 * placed just above it, a driver component and a following camera that carries the audio listener.
 * The driver gives the bike a pointer to its own inputs when it is created. From then on its
 * physics steps move one way through full throttle, braking and rolling, by elapsed time first and
 * by the bike's speed after that, and quit the engine once the bike stands.
 */
#include "bike/test_ride.h"

#include "bike/bike_control.h"
#include "bike/bike_prefab.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_renderer.h"
#include "game/smooth_follow.h"

namespace rovanta {

using engine::Color;
using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;

SceneObject& buildTestRoad(engine::Engine& engine) {
    if (!engine.system<engine::PhysicsWorld>()) engine.addSystem<engine::PhysicsWorld>();
    engine::Scene& scene = engine.scene();

    SceneObject& road = scene.create("testRoad");
    road.setTag("street");
    const float width = 120;  // room to try corners as well
    const float start = -50;
    // The box is centred on its position, so it runs from z = -50 to z = 5950 and leaves 50 m of
    // road behind a bike placed at z = 0.
    road.setLocalPosition({0, -0.5f, start + kTestRoadLength / 2});
    auto& box = road.addComponent<engine::BoxCollider>();
    box.setSize({width, 1, kTestRoadLength});
    road.addComponent<engine::MeshRenderer>(
        engine::Mesh::make(engine::buildBox({width, 1, kTestRoadLength}), "testRoad"),
        engine::Material::make("asphalt", Color::hex(0x3a3a3e)));

    // Centre-line dashes every 10 m, one mesh, so the speed can be seen.
    engine::MeshData dashes;
    for (float z = 0; z < kTestRoadLength; z += 10) {
        engine::MeshData dash = engine::buildBox({0.15f, 0.02f, 3});
        // Dash positions are in the road's local frame: y = 0.5 is the road's top, so half of the
        // 2 cm thickness shows, and z = 0 becomes -3000, the road's rear end.
        for (auto& p : dash.positions) p += Vector3{0, 0.5f, z - kTestRoadLength / 2};
        engine::appendMesh(dashes, dash);
    }
    SceneObject& lines = scene.create("centreLine", &road);
    lines.addComponent<engine::MeshRenderer>(engine::Mesh::make(std::move(dashes), "centreLine"),
                                             engine::Material::make("paint", Color::white(), false));

    SceneObject& sun = scene.create("sun");
    sun.setLocalEulerAngles({50, 30, 0});
    sun.addComponent<engine::Light>().type = engine::LightType::Directional;
    return road;
}

SceneObject& placeTestBike(engine::Engine& engine, const char* name) {
    // The root sits 0.75 m above the road when the suspension has settled.
    return engine::instantiate(engine.scene(), bikePrefab(name), {0, 0.8f, 0}, Quaternion::identity());
}

SceneObject& buildTestRide(engine::Engine& engine) {
    buildTestRoad(engine);
    SceneObject& bike = placeTestBike(engine);
    bike.addComponent<TestRideDriver>();

    SceneObject& camera = engine.scene().create("rideCamera");
    camera.addComponent<engine::Camera>().farClip = 2000;
    camera.addComponent<engine::AudioListener>();
    auto& follow = camera.addComponent<SmoothFollow>();
    follow.target = &bike;
    follow.distance = 6;
    follow.height = 2.2f;
    camera.setPosition({0, 2.5f, -6});
    return bike;
}

void TestRideDriver::onCreate() {
    // The bike keeps a pointer into this component, so values written in onPhysicsStep need no
    // further call, and the component has to live as long as the bike reads from it.
    if (auto* bike = object().getComponent<BikeControl>()) bike->inputSource = &inputs;
    start_ = engine().time().timeSinceLoad();
}

void TestRideDriver::onPhysicsStep() {
    auto* bike = object().getComponent<BikeControl>();
    if (!bike) return;
    double t = engine().time().timeSinceLoad() - start_;
    switch (phase_) {
        case Phase::throttle:
            inputs.accel = 1;
            // The change shows one step later: accel is already set to 1 for this step.
            if (t >= throttleSeconds) phase_ = Phase::braking;
            break;
        case Phase::braking:
            inputs.accel = -1;
            // Held on at a standstill the foot brake would select reverse and back away.
            if (bike->speed < 1) phase_ = Phase::rolling;
            break;
        case Phase::rolling:
            inputs.accel = 0;  // the standstill brake holds it
            if (bike->speed < 0.05f) {
                phase_ = Phase::done;
                engine().quit();
            }
            break;
        case Phase::done:
            break;
    }
}

}  // namespace rovanta
