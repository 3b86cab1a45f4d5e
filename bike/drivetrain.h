// The bike's drivetrain rules that need no scene: efficiency, revolutions, the automatic
// gearbox's choice, steering lock, the nitro tank and the upgrade tables. Speeds are in the
// bike speed unit (m/s x 2.7), revolutions per minute.
#pragma once

#include <array>

#include "bike/bike_settings.h"

namespace rovanta {

// Engine efficiency by revolutions, one entry per 250.
inline constexpr float efficiencyTableStep = 250;
inline constexpr std::array<float, 22> efficiencyTable{0.6f,  0.65f, 0.7f, 0.75f, 0.8f, 0.85f, 0.9f,  1.0f,
                                                       1.0f,  0.95f, 0.8f, 0.7f,  0.6f, 0.5f,  0.45f, 0.4f,
                                                       0.36f, 0.33f, 0.3f, 0.2f,  0.1f, 0.05f};
// Index into the table, limited to 0..21.
int efficiencyIndex(float motorRPM);

inline constexpr float kMaxRPM = 5500;
inline constexpr float kOverRevRPM = 5200;  // where the limiter drops an over-rev

// Eases towards the drive wheels' revolutions through the gear; an over-rev drops to 5200.
float nextMotorRPM(float motorRPM, float wheelRPM, float ratio);

enum class GearChange { none, up, down };
// The automatic gearbox's wish this step (ShiftUp/ShiftDown still apply the shift delay).
GearChange automaticGearChange(const BikeSetting& s, int gear, float accel, float speed, float motorRPM, bool brake);

// Steering angle of a wheel with lock maxSteer: the lock shrinks with speed above maxSteerAngle.
float steerAngle(float steer, float maxSteer, float speed, float maxSteerAngle);

// The nitro tank (0..100): a full tank burns for 10 s and refills in 20 s; once emptied it has
// to refill past 20 before it can burn again.
// One physics step of dt seconds on the tank's level powerShift, its armed flag shifmotor and
// its burning flag shifting; true while it burns with fuel left (the engine gets shiftPower).
bool stepNitro(float& powerShift, bool& shifmotor, bool& shifting, bool requested, int gear, float speed, float dt);

// Stored upgrade levels 0..2; any other level leaves the settings as they are.
void applyNos(BikeSetting& s, int level);
void applyHandling(BikeSetting& s, int level);
void applyEngine(BikeSetting& s, int level);

}  // namespace rovanta
