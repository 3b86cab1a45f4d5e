/*
 * Keeps the board in step with the race blackboard, using the same racer index for rows,
 * countries, positions and names. Flags are set when the board is enabled, while the plate colour,
 * row heights and labels are refreshed every frame. Rows missing from the scene are skipped.
 */
#include "race/score_wala_kaam.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "race/standings_rules.h"

namespace rovanta {

void scoreWalaKaam::onEnable() {
    for (std::size_t k = 0; k < seqObjs.size(); ++k) {
        engine::SceneObject* row = seqObjs[k].get();
        engine::SceneObject* flag = row ? row->child(0) : nullptr;
        auto* image = flag ? flag->getComponent<engine::UiImage>() : nullptr;
        // Read only on enabling, so a country drawn later does not show until the next enable; an
        // index outside the sprite list leaves the image as it was.
        const int country = omni::mulk[k];
        if (image && country >= 0 && country < static_cast<int>(jhanday.size()))
            image->sprite = jhanday[static_cast<std::size_t>(country)];
    }
}

void scoreWalaKaam::onFrame() {
    const float dt = engine().time().deltaTime;
    if (engine::SceneObject* own = seqObjs[0].get()) {
        if (auto* plate = own->getComponent<engine::UiImage>()) plate->color = plateColour(omni::momo);
    }
    for (std::size_t k = 0; k < seqObjs.size(); ++k) {
        engine::SceneObject* row = seqObjs[k].get();
        if (!row) continue;
        const int p = omni::livePosition(static_cast<int>(k));
        // Canvas y grows downwards: a row's height above the top row is its negative y.
        if (auto* rect = row->getComponent<engine::RectTransform>()) {
            // Place 3 has height -210, so its target y is 210. Each frame covers a share of the
            // remaining gap: at dt 0.02 and speed 5, a tenth.
            rect->anchoredPosition.y = engine::lerp(rect->anchoredPosition.y, -boardRowHeight(p), dt * switchSpeed);
        }
        engine::SceneObject* label = row->child(1);
        if (auto* text = label ? label->getComponent<engine::UiText>() : nullptr)
            text->text = boardLabel(p, omni::naamKiList[k]);
    }
}

}  // namespace rovanta
