// What the player's bike writes into the riding HUD each physics step: the speed ("KPH" and the
// big number), the gear in its colour and the tachometer needle's angle. Plain rules, no scene;
// speeds are in the bike speed unit, revolutions per minute, angles in degrees.
#pragma once

#include <string>

#include "engine/core/math.h"

namespace rovanta {

// The speed rounded to no decimals followed by "KPH", and its integer part alone.
std::string speedWithUnit(float speed);
std::string speedNumber(float speed);

enum class GearTone { white, green, red };
struct GearLabel {
    std::string text;
    GearTone tone = GearTone::white;
};
// Automatic gearbox: a forward gear shows only while moving, "R" while moving otherwise, "N"
// at rest. Manual: "N" in neutral, "R" in gear 0, else the gear.
GearLabel gearLabel(bool automaticGear, bool neutralGear, int gear, float speed);
engine::Color gearColor(GearTone tone);

// The needle's angle for these revolutions, limited to -180 .. 90; the needle is turned by minus
// this angle about the screen's normal, clockwise as the revolutions rise.
float tachometerAngle(float motorRPM);

}  // namespace rovanta
