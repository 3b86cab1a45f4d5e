/*
 * Each enabling switches all the sets off, then the first one back on.
 */
#include "traffic/chillar.h"

#include "engine/core/scene_object.h"

namespace rovanta {

void chillar::onEnable() {
    for (const engine::ObjectRef& set : traffic) {
        if (set) set->setActive(false);
    }
    if (traffic[0]) traffic[0]->setActive(true);
}

}  // namespace rovanta
