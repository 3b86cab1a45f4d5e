/*
 * Converts the bike's speed, gear and revolutions into the texts, colours and needle angle of the
 * HUD. gearLabel picks a tone, which gearColor then turns into a palette colour.
 */
#include "bike/riding_hud.h"

#include <fmt/format.h>

#include <cmath>

#include "content/palette.h"

namespace rovanta {

std::string speedWithUnit(float speed) { return fmt::format("{}KPH", std::lround(speed)); }

// The cast truncates where speedWithUnit rounds: 99.6 reads 99 here and 100KPH there.
std::string speedNumber(float speed) { return fmt::format("{}", static_cast<int>(speed)); }

GearLabel gearLabel(bool automaticGear, bool neutralGear, int gear, float speed) {
    if (automaticGear) {
        if (gear >= 1 && speed > 1) return {fmt::format("{}", gear), GearTone::green};
        // Only gears below 1 get this far while moving.
        if (speed > 1) return {"R", GearTone::red};
        return {"N", GearTone::white};
    }
    if (neutralGear) return {"N", GearTone::white};
    if (gear >= 1) return {fmt::format("{}", gear), GearTone::green};
    return {"R", GearTone::red};
}

engine::Color gearColor(GearTone tone) {
    switch (tone) {
        case GearTone::green:
            return palette::positive;
        case GearTone::red:
            return palette::danger;
        case GearTone::white:
            break;
    }
    return palette::text;
}

// 3500 revolutions put the needle at 0, and from 5300 it rests at the 90 stop.
float tachometerAngle(float motorRPM) { return engine::clamp(motorRPM / 20 - 175, -180.0f, 90.0f); }

}  // namespace rovanta
