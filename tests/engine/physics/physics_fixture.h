// A headless engine with the physics system, and scene pieces the physics tests share.
#pragma once

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/mesh_data.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/physics/wheel_collider.h"

namespace physics_test {

using namespace engine;

struct World {
    Engine engine;
    // Must stay declared after engine, since members initialise in declaration order and both
    // references are taken from it.
    PhysicsWorld& physics = engine.addSystem<PhysicsWorld>();
    Scene& scene = engine.scene();

    // A frame without a physics step: the world takes in what was built, as at a scene's start.
    void frame() { engine.runFrame(0); }

    void steps(int n) {
        // Each frame gets exactly one fixed step of time, so n counts physics steps: 100 of them
        // at 0.02 s make two seconds.
        for (int i = 0; i < n; ++i) engine.runFrame(engine.time().fixedDeltaTime);
    }

    // Static because it gets a collider but no Rigidbody.
    SceneObject& staticBox(const std::string& name, Vector3 position, Vector3 size, bool trigger = false) {
        SceneObject& o = scene.create(name);
        o.setPosition(position);
        auto& box = o.addComponent<BoxCollider>();
        box.setSize(size);
        box.setTrigger(trigger);
        return o;
    }

    SceneObject& dynamicBox(const std::string& name, Vector3 position, Vector3 size = Vector3::one(), float mass = 1) {
        SceneObject& o = scene.create(name);
        o.setPosition(position);
        o.addComponent<BoxCollider>().setSize(size);
        o.addComponent<Rigidbody>().setMass(mass);
        return o;
    }
};

// A flat grid of n × n quads of `cell` metres at height 0, centred on the origin, with up normals.
inline MeshData gridMesh(int n, float cell) {
    MeshData m;
    float half = n * cell * 0.5f;
    for (int z = 0; z <= n; ++z) {
        for (int x = 0; x <= n; ++x) {
            m.positions.push_back({x * cell - half, 0, z * cell - half});
            m.normals.push_back(Vector3::up());
        }
    }
    // Rows hold n + 1 vertices, not n: with n = 4, at(1, 2) is 2 * 5 + 1 = 11.
    auto at = [n](int x, int z) { return static_cast<std::uint32_t>(z * (n + 1) + x); };
    for (int z = 0; z < n; ++z) {
        for (int x = 0; x < n; ++x) {
            // Both triangles share the diagonal from (x, z) to (x + 1, z + 1), and their winding
            // gives an upward cross product that agrees with the normals.
            m.indices.insert(m.indices.end(), {at(x, z), at(x, z + 1), at(x + 1, z + 1)});
            m.indices.insert(m.indices.end(), {at(x, z), at(x + 1, z + 1), at(x + 1, z)});
        }
    }
    return m;
}

// Counts what one object is told, with the names of the other side.
struct Recorder : Component {
    int triggerEnters = 0, triggerExits = 0;
    int collisionEnters = 0, collisionStays = 0, collisionExits = 0;
    // Trigger and collision enters both append here in order of arrival, repeats included.
    std::vector<std::string> others;
    Collision lastEnter;
    void onTriggerEnter(Collider& other) override {
        ++triggerEnters;
        others.push_back(other.object().name());
    }
    void onTriggerExit(Collider&) override { ++triggerExits; }
    void onCollisionEnter(const Collision& c) override {
        ++collisionEnters;
        others.push_back(c.object->name());
        lastEnter = c;
    }
    void onCollisionStay(const Collision&) override { ++collisionStays; }
    void onCollisionExit(const Collision&) override { ++collisionExits; }
};

// The two-wheel rig: a box body with frozen roll, front and rear wheel colliders with the
// game's values.
struct Rig {
    SceneObject* root = nullptr;
    Rigidbody* body = nullptr;
    WheelCollider* front = nullptr;
    WheelCollider* rear = nullptr;

    // Signed: negative while rolling backwards.
    float forwardSpeed() const { return dot(body->velocity(), root->forward()); }
};

inline WheelCollider& addWheel(Scene& scene, SceneObject& root, const char* name, float z) {
    SceneObject& o = scene.create(name, &root);
    o.setLocalPosition({0, 0, z});
    auto& w = o.addComponent<WheelCollider>();
    w.radius = 0.3f;
    // As a solid disc this gives 0.5 * 1000 * 0.3² = 45 kg·m², the inertia the wheel tests
    // calculate with.
    w.mass = 1000;
    w.suspensionDistance = 0.2f;
    w.suspensionSpring.spring = 35000;
    w.suspensionSpring.damper = 4000;
    // Grip peaks at 1 at slip 0.4, then falls to 0.5 from slip 0.8 on; the last value is the
    // stiffness multiplier.
    w.forwardFriction = {0.4f, 1, 0.8f, 0.5f, 1};
    w.sidewaysFriction = {0.2f, 1, 0.5f, 0.75f, 1};
    return w;
}

inline Rig makeRig(World& w, Vector3 position, Quaternion rotation = {}) {
    Rig rig;
    rig.root = &w.scene.create("rig");
    rig.root->setPositionAndRotation(position, rotation);
    auto& box = rig.root->addComponent<BoxCollider>();
    box.setSize({0.4f, 0.4f, 1.6f});
    // The box spans 0.05 to 0.45 above the root's origin, so without wheels the root rests at
    // about -0.05.
    box.setCenter({0, 0.25f, 0});
    rig.body = &rig.root->addComponent<Rigidbody>();
    rig.body->setMass(220);
    rig.body->setConstraints(constraints::freezeRotationZ);
    rig.body->setCenterOfMass({0, -0.3f, 0});
    rig.front = &addWheel(w.scene, *rig.root, "front", 0.7f);
    rig.rear = &addWheel(w.scene, *rig.root, "rear", -0.7f);
    return rig;
}

}  // namespace physics_test
