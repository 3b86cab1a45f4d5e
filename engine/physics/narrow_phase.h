// The narrow phase's own cases, routed through the dispatcher's near callback.
//
// Triggers against triangle meshes (roads, ground): a trigger only asks whether it overlaps,
// so such a pair is tested for overlap alone instead of getting Bullet's full contact
// generation, which for a trigger sunk into the road (a traffic car's zone, a large volume kept
// round the bike) ran a penetration solve per triangle under it every step. The pair's one
// contact point is where it first overlaps; events come from it as from any contact.
//
// Colliders that do not meet (Collider::setMeets) are not tested at all, nor are the children
// of a body's compound shape against a collider they do not meet.
#pragma once

#include <memory>
#include <vector>

class btCollisionAlgorithmCreateFunc;
class btCollisionConfiguration;
class btCollisionDispatcher;

namespace engine {

// Routes the dispatcher's trigger-and-mesh pairs through the overlap test, and skips the pairs
// of colliders that do not meet, for as long as it lives.
class NarrowPhase {
public:
    NarrowPhase(btCollisionDispatcher& dispatcher, btCollisionConfiguration& config);
    ~NarrowPhase();
    NarrowPhase(const NarrowPhase&) = delete;
    NarrowPhase& operator=(const NarrowPhase&) = delete;

private:
    std::vector<std::unique_ptr<btCollisionAlgorithmCreateFunc>> funcs_;
};

}  // namespace engine
