// A screen of the flat menu shown in the headset: while its object is shown (the VR
// instruction screen, which a player reads with the phone already in the headset), the
// headset's rig "vrCam" stands in for the flat camera and the screen hangs ahead of it on
// `stand`, a world canvas under the rig, with the garage behind it in both eyes. The flat
// canvas it comes from is not drawn meanwhile: its bars would lie flat across both eyes.
// Hidden, the screen goes back to its place on its canvas, which is drawn again, and the flat
// camera comes back; so it does when its canvas is hidden meanwhile (a race of the link's
// started over the menu), which would leave it in the headset for good.
#pragma once

#include "engine/core/component.h"

namespace rovanta {

class HeadsetScreen : public engine::Component {
public:
    engine::ObjectRef vrCam, saadaCam;
    engine::ObjectRef stand;

    void onEnable() override;
    void onFrame() override;
    void onDisable() override;

private:
    engine::ObjectRef home_;
    int index_ = 0;
};

}  // namespace rovanta
