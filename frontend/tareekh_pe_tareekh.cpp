/*
 * Checks on each call whether today's reward is still due, records the day, then pays and shows
 * the screen.
 */
#include "frontend/tareekh_pe_tareekh.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/store/store.h"
#include "frontend/daily_date.h"
#include "game/stored_keys.h"

namespace rovanta {

void tareekhPeTareekh::getTareekh() {
    auto* store = engine().system<engine::Store>();
    if (!store) return;
    const engine::LocalDateTime today = localToday(engine());
    if (!dailyDue(*store, today)) return;
    engine::log("yehLoReward ()");
    // Recorded before paying; without it the day would still count as due on the next check.
    writeTareekh(*store, today);
    yehLoReward();
}

// Does not check the date; getTareekh does that before calling.
void tareekhPeTareekh::yehLoReward() {
    if (auto* store = engine().system<engine::Store>()) {
        const engine::IntChange reward[] = {{keys::rokra.name, 100, true}};
        store->change(reward);
    }
    if (auto* screen = rewardScreen.get()) screen->setActive(true);
}

}  // namespace rovanta
