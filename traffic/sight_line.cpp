#include "traffic/sight_line.h"

#include <string>

#include "engine/core/scene_object.h"
#include "engine/physics/physics_world.h"

namespace rovanta {

using engine::Vector3;

namespace {

// A sight line crosses at most this many barrier walls (pieces of a few metres round a bend) before
// it is judged hidden.
constexpr int kMostWalls = 32;

bool isBarrier(const engine::SceneObject* o) { return o && o->name().find("colider") != std::string::npos; }

// The height of the road or the verge under `at`, beside a barrier: down through the walls there
// (the one hit and those it meets at a corner).
bool groundUnder(engine::PhysicsWorld& physics, Vector3 at, const engine::SceneObject* wall, float& height) {
    Vector3 from = at + Vector3::up() * 0.5f;
    for (int walls = 0; walls < 4; ++walls) {
        engine::RaycastHit hit;
        if (!physics.raycast(from, -Vector3::up(), 10, hit, false, wall)) return false;
        if (!isBarrier(hit.object.get())) {
            height = hit.point.y;
            return true;
        }
        from = hit.point;
        wall = hit.object.get();
    }
    return false;
}

}  // namespace

bool inPlainSight(engine::PhysicsWorld& physics, Vector3 eye, Vector3 to, const Sight& sight,
                  const engine::SceneObject* viewer) {
    const float reach = engine::distance(eye, to);
    if (reach > sight.reach) return false;
    const Vector3 dir = (to - eye) / reach;
    Vector3 from = eye;
    // Past the eye nothing of the viewer is in the way again; past a wall crossed, that wall.
    const engine::SceneObject* passed = viewer;
    for (int walls = 0; walls <= kMostWalls; ++walls) {
        engine::RaycastHit hit;
        const float left = engine::distance(from, to);
        if (left < 0.01f || !physics.raycast(from, dir, left, hit, false, passed)) return true;
        if (hit.rigidbody) return true;
        const engine::SceneObject* wall = hit.object.get();
        float ground = 0;
        if (!isBarrier(wall) || !groundUnder(physics, hit.point - dir * 0.05f, wall, ground) ||
            hit.point.y < ground + sight.barrierHeight)
            return false;
        from = hit.point;  // over the barrier as drawn: on past its wall
        passed = wall;
    }
    return false;
}

}  // namespace rovanta
