/*
 * Hands the daily check's answer to the button; with no store or no button nothing is checked or
 * changed.
 */
#include "frontend/daily_share.h"

#include "engine/core/engine.h"
#include "engine/store/store.h"
#include "engine/ui/ui_button.h"
#include "frontend/daily_date.h"

namespace rovanta {

void dailyShare::onEnable() {
    auto* store = engine().system<engine::Store>();
    if (!store || !shareWala) return;
    shareWala->interactable = dailyDue(*store, localToday(engine()));
}

}  // namespace rovanta
