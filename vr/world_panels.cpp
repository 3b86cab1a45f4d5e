/*
 * Hangs screen canvases in the world on enable and undoes it on disable. onEnable records each
 * panel's parent and active state in homes_, and each flat-only object's active state in
 * flatShown_, before it changes them. onDisable reads both lists back by index, so panels and
 * flatOnly must keep their order while this is on.
 */
#include "vr/world_panels.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"

namespace rovanta {

using engine::SceneObject;

namespace {

void drawCanvas(const engine::ObjectRef& ref, bool draw) {
    auto* canvas = ref ? ref->getComponent<engine::Canvas>() : nullptr;
    if (canvas) canvas->setEnabled(draw);
}

}  // namespace

float worldScale(float distance) {
    // Half the width is the distance times the tangent of half the angle: at 2 metres, 2 * tan 28
    // is 1.06, so 1280 units span 2.13 metres and one unit is about 1.7 mm.
    return 2 * distance * std::tan(WorldPanels::kDegreesWide / 2 * engine::kDeg2Rad) / WorldPanels::kSize.x;
}

void placeFacing(SceneObject& o, float distance, float degreesDown) {
    const float a = degreesDown * engine::kDeg2Rad;
    // Sine and cosine keep the full distance at any angle: 2 metres at 7 degrees gives 0.24 down
    // and 1.99 ahead. Pitching by the same angle then sets the object square to the line of sight.
    o.setLocalPosition({0, -distance * std::sin(a), distance * std::cos(a)});
    o.setLocalEulerAngles({degreesDown, 0, 0});
}

void WorldPanels::onEnable() {
    homes_.clear();
    for (const WorldPanel& panel : panels) {
        SceneObject* o = panel.canvas.get();
        auto* canvas = o ? o->getComponent<engine::Canvas>() : nullptr;
        if (!canvas) {
            // An empty entry holds the place of a panel without a canvas, so homes_[i] still
            // belongs to panels[i].
            homes_.push_back({});
            continue;
        }
        homes_.push_back({o->parent(), o->activeSelf()});
        canvas->mode = engine::CanvasMode::world;
        canvas->overScene = true;
        auto* rect = o->getComponent<engine::UiRect>();
        if (!rect) rect = &o->addComponent<engine::UiRect>();  // a screen canvas does not read it
        rect->sizeDelta = kSize;
        rect->pivot = {0.5f, 0.5f};
        o->setParent(&object(), false);
        placeFacing(*o, panel.distance, degreesDown);
        const float scale = worldScale(panel.distance);
        o->setLocalScale({scale, scale, scale});
        o->setActive(true);
    }
    for (const engine::ObjectRef& canvas : headsetOnly) drawCanvas(canvas, true);
    flatShown_.clear();
    for (const engine::ObjectRef& ref : flatOnly) {
        SceneObject* o = ref.get();
        // A missing object is recorded as not shown, which keeps this list in step with flatOnly.
        flatShown_.push_back(o && o->activeSelf());
        if (o) o->setActive(false);
    }
}

void WorldPanels::onDisable() {
    // The second bound covers panels added after onEnable, which have no home recorded, and makes
    // the loop do nothing when homes_ is empty.
    for (std::size_t i = 0; i < panels.size() && i < homes_.size(); ++i) {
        SceneObject* o = panels[i].canvas.get();
        auto* canvas = o ? o->getComponent<engine::Canvas>() : nullptr;
        if (!canvas) continue;
        o->setActive(homes_[i].active);
        o->setParent(homes_[i].parent.get(), false);
        // Only the parent and active state were saved, so the pose set by placeFacing and
        // worldScale is cleared to the defaults here.
        o->setLocalPosition(engine::Vector3::zero());
        o->setLocalRotation(engine::Quaternion::identity());
        o->setLocalScale(engine::Vector3::one());
        canvas->mode = engine::CanvasMode::screen;
        canvas->overScene = false;
    }
    homes_.clear();
    for (const engine::ObjectRef& canvas : headsetOnly) drawCanvas(canvas, false);
    for (std::size_t i = 0; i < flatOnly.size() && i < flatShown_.size(); ++i) {
        if (SceneObject* o = flatOnly[i].get()) o->setActive(flatShown_[i]);
    }
    flatShown_.clear();
}

}  // namespace rovanta
