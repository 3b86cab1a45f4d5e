/*
 * Polls the stored balance while enabled, starting in onEnable and stopping in onDisable.
 */
#include "frontend/rokra_setting.h"

#include <string>

#include "content/messages.h"
#include "engine/core/engine.h"
#include "engine/store/store.h"
#include "engine/ui/ui_text.h"
#include "frontend/shop_rules.h"
#include "game/stored_keys.h"

namespace rovanta {

void rokraSetting::describe(engine::Handlers<rokraSetting>& h) { h.on(msg::refresh, &rokraSetting::refresh); }

void rokraSetting::onEnable() {
    auto* store = engine().system<engine::Store>();
    // Unpadded until the first refresh: 250 shows as 250 here, then as 00000250.
    if (rokra && store) rokra->text = std::to_string(keys::read(*store, keys::rokra));
    callRepeating(msg::refresh, 0, 1);
}

// Ends the repetition begun in onEnable, so no refresh keeps running while hidden.
void rokraSetting::onDisable() { cancelCalls(msg::refresh); }

void rokraSetting::refresh() {
    auto* store = engine().system<engine::Store>();
    if (!store) return;
    pop = keys::read(*store, keys::rokra);
    if (rokra) rokra->text = cashText(pop);
}

}  // namespace rovanta
