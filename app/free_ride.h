// Free ride: the player's bike on a track, ridden with the keyboard or a gamepad, with a chase
// camera and a small speedometer. What `rovanta` starts with until the race and the menus come.
//
// Keys: up/W throttle, down/S foot brake (and reverse), left/right or A/D steer, space the rear
// brake, left shift (or gamepad button 2) nitro, page up / page down shift a manual gearbox.
#pragma once

#include "bike/bike_input.h"
#include "engine/core/component.h"

namespace engine {
class Engine;
class UiText;
class UiImage;
}  // namespace engine

namespace app {

// Reads the player's devices into the bike each physics step.
class DeviceRider : public engine::Component, public rovanta::BikeInputSource {
public:
    void onCreate() override;
    void readInputs(rovanta::BikeControl& bike) override;
};

// Speed, gear and nitro tank of the bike on its object.
class RideHud : public engine::Component {
public:
    engine::ObjectRef bike;
    engine::UiText* speed = nullptr;
    engine::UiText* gear = nullptr;
    engine::UiImage* nitro = nullptr;
    void onFrame() override;
};

// On autopilot the bike is ridden by the computer riders' driver, against the track's riders.
void buildFreeRide(engine::Engine& engine, int track, bool autopilot = false);

}  // namespace app
