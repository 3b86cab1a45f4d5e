/*
 * Puts the stored name on a label, cut to the width of the label's own rectangle.
 */
#include "frontend/player_name.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/store/store.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"
#include "game/stored_keys.h"
#include "race/score_wala_kaam.h"

namespace rovanta {

void showPlayerName(engine::Engine& engine, engine::UiText& label) {
    auto* store = engine.system<engine::Store>();
    std::string name = store ? keys::read(*store, keys::naam) : std::string(keys::naam.fallback);
    const auto* ui = engine.system<engine::UiSystem>();
    const auto* box = label.object().getComponent<engine::UiRect>();
    // Until the fonts are loaded, or when the label has no UiRect, the full name is set uncut.
    if (ui && ui->fontsLoaded() && box) {
        // Measured with the label's own size and weight, so the cut fits the text as drawn.
        const auto measure = [&](std::string_view s) { return ui->measureText(s, label.fontSize, label.bold).x; };
        name = fitWithEllipsis(name, box->sizeDelta.x, measure);
    }
    label.text = std::move(name);
}

}  // namespace rovanta
