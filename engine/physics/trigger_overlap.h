// Triggers against triangle meshes (roads, ground): a trigger only asks whether it overlaps,
// so such a pair is tested for overlap alone instead of getting Bullet's full contact
// generation, which for a trigger sunk into the road (a traffic car's zone, a large volume kept
// round the bike) ran a penetration solve per triangle under it every step. The pair's one
// contact point is where it first overlaps; events come from it as from any contact.
#pragma once

class btCollisionDispatcher;

namespace engine {

// Routes trigger-and-mesh pairs of this dispatcher through the overlap test.
void useTriggerOverlaps(btCollisionDispatcher& dispatcher);

}  // namespace engine
