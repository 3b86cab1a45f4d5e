/*
 * Turns a rider's trigger contact with a checkpoint into a progress message sent up from that
 * trigger object, reading the number from the checkpoint's own name at each contact.
 */
#include "race/pos_system.h"

#include "content/messages.h"
#include "content/world.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "race/standings_rules.h"

namespace rovanta {

void posSystem::onTriggerEnter(engine::Collider& other) {
    engine::SceneObject& entering = other.object();
    if (entering.name() != "kokoco") return;  // bodies, wheels and traffic never count
    // A name that yields no number sends nothing.
    if (const auto number = checkpointNumber(object().name())) PositionUpdate(entering, *number);
}

void posSystem::PositionUpdate(engine::SceneObject& bike_pos, int index) {
    bike_pos.sendUpwards(msg::SetPoints, index);
}

}  // namespace rovanta
