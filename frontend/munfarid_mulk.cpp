/*
 * Walks the six continent groups, reads each entry's name as a number and compares it with the
 * stored country, or with the key's fallback when there is no store.
 */
#include "frontend/munfarid_mulk.h"

#include <charconv>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/store/store.h"
#include "game/stored_keys.h"

namespace rovanta {

void munfaridMulk::onEnable() {
    auto* store = engine().system<engine::Store>();
    const int chosen = store ? keys::read(*store, keys::mulk) : keys::mulk.fallback;
    for (const engine::ObjectRef* group : {&asia, &europe, &australia, &africa, &namerica, &samerica}) {
        engine::SceneObject* g = group->get();
        if (!g) continue;
        for (i = 0; i < static_cast<int>(g->childCount()); ++i) {
            engine::SceneObject* entry = g->child(static_cast<std::size_t>(i));
            const std::string& name = entry->name();
            // Stays -1 when a name does not begin with a number, since from_chars then leaves it
            // untouched.
            int number = -1;
            std::from_chars(name.data(), name.data() + name.size(), number);
            // Entries with fewer than three children have no mark to switch.
            if (entry->childCount() > 2) entry->child(2)->setActive(number == chosen);
        }
    }
}

}  // namespace rovanta
