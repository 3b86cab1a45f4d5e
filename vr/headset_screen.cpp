/*
 * While enabled, moves its object from its parent to a stand and swaps the flat camera for the
 * rig; disabling undoes both. home_ and index_ remember the place to return to, and with home_
 * empty onDisable changes nothing. Once moved, the object no longer hides along with its old
 * parent, so onFrame watches that parent instead.
 */
#include "vr/headset_screen.h"

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"

namespace rovanta {

namespace {

// The canvas that draws `o`: its own or its nearest ancestor's.
engine::Canvas* canvasOf(engine::SceneObject* o) {
    for (; o; o = o->parent()) {
        if (auto* canvas = o->getComponent<engine::Canvas>()) return canvas;
    }
    return nullptr;
}

}  // namespace

void HeadsetScreen::onEnable() {
    auto* rig = vrCam.get();
    auto* on = stand.get();
    if (!rig || !on) return;
    if (auto* flat = saadaCam.get()) flat->setActive(false);
    rig->setActive(true);
    // Both are read before setParent below, which replaces them.
    home_ = object().parent();
    index_ = object().siblingIndex();
    if (auto* flat = canvasOf(home_.get())) flat->setEnabled(false);
    object().setParent(on, false);
}

void HeadsetScreen::onFrame() {
    if (auto* home = home_.get(); home && !home->activeInHierarchy()) object().setActive(false);
}

void HeadsetScreen::onDisable() {
    auto* home = home_.get();
    if (!home) return;
    object().setParent(home, false);
    // The index counts among home's children, so the parent has to be set first.
    object().setSiblingIndex(index_);
    if (auto* flat = canvasOf(home)) flat->setEnabled(true);
    home_ = {};
    if (auto* rig = vrCam.get()) rig->setActive(false);
    if (auto* flat = saadaCam.get()) flat->setActive(true);
}

}  // namespace rovanta
