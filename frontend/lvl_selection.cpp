/*
 * Reads the passed flags from the store, lets openLevels turn them into open flags and applies
 * those to the level buttons.
 */
#include "frontend/lvl_selection.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/store/store.h"
#include "engine/ui/ui_button.h"
#include "game/stored_keys.h"

namespace rovanta {

void lvlSelection::onEnable() {
    auto* store = engine().system<engine::Store>();
    if (!store) return;
    keys::write(*store, keys::bwglvl, 0);
    std::array<int, kLevels - 1> passed{};
    // The last level's flag is not read, since no level follows it for it to open.
    for (int p = 0; p < kLevels - 1; ++p) passed[static_cast<std::size_t>(p)] = store->getInt(keys::aalvl(p));
    const auto open = openLevels(passed);
    // Level 0 stays as the scene built it.
    for (std::size_t level = 1; level < lvls.size(); ++level) {
        engine::UiButton* b = lvls[level];
        if (!b) continue;
        b->interactable = open[level];
        engine::SceneObject& o = b->object();
        // A button without both children still gets its lock, but no change of picture.
        if (o.childCount() >= 2) {
            o.child(0)->setActive(open[level]);
            o.child(1)->setActive(!open[level]);
        }
    }
}

}  // namespace rovanta
