/*
 * Turns dates into stored text and back, and decides from them whether a new day has begun. The
 * check reads the stored text, drops the time of day on both sides and compares what is left.
 */
#include "frontend/daily_date.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/store/store.h"
#include "game/stored_keys.h"

namespace rovanta {

std::string tareekhText(const engine::LocalDateTime& now) { return engine::formatDateTime(now); }

engine::LocalDateTime readTareekh(std::string_view text) {
    const auto read = engine::parseDateTime(text);
    return read ? read->date() : engine::LocalDateTime::earliest();
}

bool isLaterDay(const engine::LocalDateTime& today, const engine::LocalDateTime& stored) {
    // 23:50 stored and 00:10 the next day gives true; two times on one day give false.
    return today.date() > stored.date();
}

engine::LocalDateTime localToday(engine::Engine& engine) {
    auto* platform = engine.system<engine::Platform>();
    return platform ? platform->now() : engine::localNow();
}

bool dailyDue(engine::Store& store, const engine::LocalDateTime& today) {
    // Filled before the read below, so an empty store compares today with itself and gives false.
    if (keys::read(store, keys::tareekh).empty()) writeTareekh(store, today);
    const std::string stored = keys::read(store, keys::tareekh);
    engine::log("today {}, tareekh {}", tareekhText(today), stored);
    return isLaterDay(today, readTareekh(stored));
}

void writeTareekh(engine::Store& store, const engine::LocalDateTime& today) {
    keys::write(store, keys::tareekh, tareekhText(today));
}

}  // namespace rovanta
