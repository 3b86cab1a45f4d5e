/*
 * Walks the children from the last back, since each one handed over leaves the list being walked.
 */
#include "route/phuddu_khata.h"

#include "engine/core/scene_object.h"

namespace rovanta {

void phudduKhata::jiji() {
    engine::SceneObject* to = manji.get();
    if (!to) return;
    for (std::size_t i = object().childCount(); i-- > 0;) object().child(i)->setParent(to, true);
}

}  // namespace rovanta
