// The ragdoll rider `rd`, left in the rider's place at a head-on crash: the rider's limbs as
// bodies of their own that fly on with the bike's speed, held together at the neck, shoulders
// and hips, and flop down onto the road.
//
//   laash: laash                       (stays where the rider was; faces his heading)
//     torso, head, armLeft, armRight, legLeft, legRight
//                                      Rigidbody, collider, the limb's mesh, LimbGuard; each
//                                      but the torso with a Joint on the torso
//     saadaCam, vrCam                  Camera over the game's, RagdollCam on the torso; `laash`
//                                      leaves the one of the display mode in use
#pragma once

#include "engine/core/math.h"
#include "engine/core/prefab.h"

namespace engine {
class Rigidbody;
class SceneObject;
}  // namespace engine

namespace rovanta {

// The template of the rider on a bike (its "rider" object as the bike template built it, in
// its rest pose): the same limbs with the same meshes, posed as he sat. Clone it at the rider's
// position and rotation.
engine::Prefab ragdollPrefab(const engine::SceneObject& rider);

// Sets every limb of a ragdoll going at `velocity` (m/s), through the bike it was thrown from
// (the rider's legs start astride it).
void fling(engine::SceneObject& ragdoll, engine::Vector3 velocity, engine::Rigidbody* bike);

}  // namespace rovanta
