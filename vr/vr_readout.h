// The VR HUD's speed and gear. The riding HUD with its dial is the flat screen's and stays
// hidden in VR mode, so each frame its figures are copied here from the bike of the race.
#pragma once

#include "engine/core/component.h"

namespace engine {
class UiText;
}

namespace rovanta {

class VrReadout : public engine::Component {
public:
    engine::ObjectRef raceSetUp;  // its startingCamSet knows the bike of the race
    engine::UiText* speedText = nullptr;
    engine::UiText* GearText = nullptr;

    void onFrame() override;
};

}  // namespace rovanta
