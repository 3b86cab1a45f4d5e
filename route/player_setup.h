// Puts the route assist and the contact rules on the player's bike (built inactive): its
// `waypoint` on the track's route with the crash sound, the rider whose place a ragdoll takes
// and the ragdoll template made of him, and the near-miss volume riding with it.
#pragma once

namespace engine {
class SceneObject;
}

namespace rovanta {

class waypoint;

waypoint& equipPlayer(engine::SceneObject& bike, engine::SceneObject* route);

}  // namespace rovanta
