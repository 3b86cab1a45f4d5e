// A bike on the straight test road with scripted inputs, stepped one physics step at a time.
#pragma once

#include <functional>

#include "bike/bike_control.h"
#include "bike/test_ride.h"
#include "engine/core/engine.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/store/memory_store.h"
#include "game/stored_keys.h"

namespace rovanta {

struct StoredLevels {
    int engane = 0, handling = 0, noss = 0;
};

struct BikeRide {
    engine::Engine engine{7};
    engine::MemoryStore& store = engine.addSystem<engine::MemoryStore>();
    engine::SceneObject* root = nullptr;
    BikeControl* bike = nullptr;
    HeldInputs input;

    explicit BikeRide(StoredLevels levels = {}, engine::Vector3 start = {0, 0.8f, 0}) {
        keys::write(store, keys::engane, levels.engane);
        keys::write(store, keys::handling, levels.handling);
        keys::write(store, keys::noss, levels.noss);
        buildTestRoad(engine);
        root = &placeTestBike(engine);
        root->setPosition(start);
        bike = root->getComponent<BikeControl>();
        bike->inputSource = &input;
    }
    void step(int steps = 1) {
        for (int i = 0; i < steps; ++i) engine.runFrame(engine.time().fixedDeltaTime);
    }
    void seconds(float s) { step(static_cast<int>(s / engine.time().fixedDeltaTime + 0.5f)); }
    // Steps until done() holds; the seconds it took, or a negative number after maxSeconds.
    float until(const std::function<bool()>& done, float maxSeconds) {
        const float dt = engine.time().fixedDeltaTime;
        for (float t = 0; t < maxSeconds; t += dt) {
            if (done()) return t;
            step();
        }
        return done() ? maxSeconds : -1;
    }
    engine::WheelCollider& rear() const { return *bike->rearWheel().collider; }
    engine::WheelCollider& front() const { return *bike->frontWheel().collider; }
    engine::Rigidbody& body() const { return *bike->body(); }
    // Lets the suspension settle at a standstill.
    void settle() {
        input = {};
        seconds(1);
    }
};

}  // namespace rovanta
