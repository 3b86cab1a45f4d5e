// The menu object "menuKaAzab" in the game's scene: its screens, the main menu and garage
// (menuKaAzab), the profile and shop (menu) and their displays, wired to the race set-up on the
// camera rig, which shows it between races; and the show bike turning on the garage's turntable
// with its rider standing by it.
#pragma once

#include "content/menu_screens.h"

namespace engine {
class SceneObject;
}

namespace rovanta {

class startingCamSet;
struct GarageObjects;

// Built hidden: the race set-up shows it on its first frame. The rig's cover of the ad pauses
// comes with it.
MenuScreens setUpMenu(engine::SceneObject& rig, startingCamSet& camSet, const GarageObjects& garage);

}  // namespace rovanta
