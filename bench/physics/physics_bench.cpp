// One fixed physics step of a synthetic world: 8 two-wheel rigs driving in circles and 40
// dynamic boxes on a 60,000-triangle grid mesh. The race's own scene is race_scene_bench.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"

namespace {

using namespace engine;

// 173 × 173 quads (59,858 triangles) of 2 m with gentle waves, vertex normals included.
MeshData trackMesh() {
    // With 173 cells of 2 m the mesh reaches from -173 to 173 m on both axes. Each side has one
    // vertex more than it has cells, so there are 174 × 174 = 30,276 vertices.
    const int n = 173;
    const float cell = 2;
    auto height = [](float x, float z) { return 0.3f * std::sin(x * 0.05f) * std::cos(z * 0.04f); };
    MeshData m;
    float half = n * cell * 0.5f;
    for (int z = 0; z <= n; ++z) {
        for (int x = 0; x <= n; ++x) {
            float px = x * cell - half, pz = z * cell - half;
            m.positions.push_back({px, height(px, pz), pz});
            // The slopes are central differences over 0.2 m of the height function, and (-dx, 1,
            // -dz) is the upward normal of a height field with those slopes.
            float dx = (height(px + 0.1f, pz) - height(px - 0.1f, pz)) / 0.2f;
            float dz = (height(px, pz + 0.1f) - height(px, pz - 0.1f)) / 0.2f;
            m.normals.push_back(Vector3(-dx, 1, -dz).normalized());
        }
    }
    // Must match the push order above: rows of n + 1 = 174 vertices with x running fastest, so
    // at(0, 1) is 174.
    auto at = [n](int x, int z) { return static_cast<std::uint32_t>(z * (n + 1) + x); };
    for (int z = 0; z < n; ++z) {
        for (int x = 0; x < n; ++x) {
            // Both triangles share the diagonal and turn the same way, the cross product of their
            // first two edges pointing up. Reversing one would make it face down.
            m.indices.insert(m.indices.end(), {at(x, z), at(x, z + 1), at(x + 1, z + 1)});
            m.indices.insert(m.indices.end(), {at(x, z), at(x + 1, z + 1), at(x + 1, z)});
        }
    }
    return m;
}

// Returns the collider so that the caller can give steering to one wheel and drive to the other.
WheelCollider& wheel(Scene& scene, SceneObject& root, float z) {
    SceneObject& o = scene.create("wheel", &root);
    o.setLocalPosition({0, 0, z});
    auto& w = o.addComponent<WheelCollider>();
    w.radius = 0.3f;
    w.mass = 1000;
    w.suspensionDistance = 0.2f;
    w.suspensionSpring.spring = 35000;
    w.suspensionSpring.damper = 4000;
    return w;
}

struct RaceWorld {
    Engine engine;
    // Must stay declared after engine: members are initialised in declaration order, and this one
    // calls into it.
    PhysicsWorld& physics = engine.addSystem<PhysicsWorld>();
    std::vector<Rigidbody*> boxes;

    RaceWorld() {
        Scene& scene = engine.scene();
        scene.create("track").addComponent<MeshCollider>().setMesh(trackMesh());
        for (int i = 0; i < 8; ++i) {
            SceneObject& root = scene.create("rig");
            root.setPosition({-60.0f + 15 * i, 1, 0});
            auto& box = root.addComponent<BoxCollider>();
            box.setSize({0.4f, 0.4f, 1.6f});
            box.setCenter({0, 0.25f, 0});
            auto& rb = root.addComponent<Rigidbody>();
            rb.setMass(220);
            // Two wheels in one line give no support sideways, so roll is locked; pitch and yaw
            // stay free for the waves and the turning.
            rb.setConstraints(constraints::freezeRotationZ);
            rb.setCenterOfMass({0, -0.3f, 0});
            wheel(scene, root, 0.7f).steerAngle = 8;
            wheel(scene, root, -0.7f).motorTorque = 600;
        }
        for (int i = 0; i < 40; ++i) {
            SceneObject& o = scene.create("box");
            // The boxes start 2.5 m apart and are 1 m wide, so none overlap; they drop from 2, 2.5
            // and 3 m in turn.
            o.setPosition({-50.0f + 2.5f * i, 2 + 0.5f * (i % 3), 20});
            o.addComponent<BoxCollider>().setSize({1, 0.8f, 1.6f});
            auto& rb = o.addComponent<Rigidbody>();
            rb.setMass(50);
            boxes.push_back(&rb);
        }
        // Six seconds: the boxes have landed and settled.
        for (int i = 0; i < 300; ++i) engine.runFrame(engine.time().fixedDeltaTime);
    }
};

// Boxes come to rest and sleep, as most of the scenery does in a race.
void BM_PhysicsStep(benchmark::State& state) {
    // Built outside the timed loop, so the settling is not measured. The step is called directly,
    // which leaves the scene's frame ticks out.
    RaceWorld w;
    for (auto _ : state) w.physics.physicsStep(0.02f);
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// Worst case: every box kept awake.
void BM_PhysicsStepAllAwake(benchmark::State& state) {
    RaceWorld w;
    for (auto _ : state) {
        // Repeated in each iteration because a box at rest could fall asleep again; the calls are
        // part of the measured time.
        for (Rigidbody* rb : w.boxes) rb->wakeUp();
        w.physics.physicsStep(0.02f);
    }
}
BENCHMARK(BM_PhysicsStepAllAwake)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
