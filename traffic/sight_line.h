// What the player sees of the road ahead, as the recycler and its tests judge it: a line of sight
// from the rider's eye to a vehicle's roof, hidden only by what stands fixed and is drawn: the
// ground and the road over a crest, and the roadside barriers as tall as they are drawn. (Their
// walls reach higher, so that nothing jumps them; over the drawn barrier the player sees on.) A
// body in between (a vehicle, a rider) may move aside and hides nothing; the fog hides what is
// farther than `reach`.
#pragma once

#include "engine/core/math.h"

namespace engine {
class PhysicsWorld;
class SceneObject;
}  // namespace engine

namespace rovanta {

struct Sight {
    float reach = 900;           // m: the fog's end
    float barrierHeight = 1.1f;  // m above the road, as drawn
};

// The rider's eye above the bike's position, and the top of a vehicle above its own (m).
inline constexpr float kEyeHeight = 1.6f, kRoofHeight = 1.2f;

// Whether `to` is in sight from `eye`; `viewer` (the bike) hides nothing.
bool inPlainSight(engine::PhysicsWorld& physics, engine::Vector3 eye, engine::Vector3 to, const Sight& sight,
                  const engine::SceneObject* viewer);

}  // namespace rovanta
