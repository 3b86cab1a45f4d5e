// The one stored date "tareekh" the daily reward and the daily share both key on: the day of the
// last reward or share. Written in the ISO 8601 text of the local date and time; compared by
// calendar day. A text that does not read (an old locale's form, a hand edit) stands for the
// earliest date, so it gives the day's reward and is overwritten by it.
#pragma once

#include <string>
#include <string_view>

#include "engine/platform/local_date.h"

namespace engine {
class Engine;
class Store;
}  // namespace engine

namespace rovanta {

std::string tareekhText(const engine::LocalDateTime& now);
engine::LocalDateTime readTareekh(std::string_view text);
// Today is a later calendar day than the stored one (a clock set back gives nothing).
bool isLaterDay(const engine::LocalDateTime& today, const engine::LocalDateTime& stored);

// The platform's clock, or the machine's where there is no platform.
engine::LocalDateTime localToday(engine::Engine& engine);
// The daily check's first steps: an empty "tareekh" takes today (so a fresh install gets
// nothing on its first day), then both dates go to the log. True when today is a later day.
bool dailyDue(engine::Store& store, const engine::LocalDateTime& today);
void writeTareekh(engine::Store& store, const engine::LocalDateTime& today);

}  // namespace rovanta
