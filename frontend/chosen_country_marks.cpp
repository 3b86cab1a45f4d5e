/*
 * Walks the entries of the country pages and shows the mark on the entry whose name reads as the
 * stored country number, hiding it on the others.
 */
#include "frontend/chosen_country_marks.h"

#include <charconv>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/store/store.h"
#include "game/stored_keys.h"

namespace rovanta {

void chosenCountryMarks::mark() {
    auto* store = engine().system<engine::Store>();
    const int chosen = store ? keys::read(*store, keys::mulk) : 0;
    for (const engine::ObjectRef& page : pages) {
        auto* p = page.get();
        if (!p) continue;
        for (engine::SceneObject* entry : p->children()) {
            const std::string& name = entry->name();
            // A name that starts with no number leaves -1 here, matching no country from 0 up.
            int number = -1;
            std::from_chars(name.data(), name.data() + name.size(), number);
            if (auto* mark = entry->find("chosen")) mark->setActive(number == chosen);
        }
    }
}

}  // namespace rovanta
