// On a rig that takes the view over for a while (the crash ragdoll's "vrCam"): while it is on,
// the race's VR HUD "gpUIvr" hangs under it, attached under the camera in use as everywhere in
// VR mode, so the race's screens (the failed banner of the crash) stay in view; when it goes
// off, or is destroyed, the HUD goes back where it was, unless it has been moved since.
#pragma once

#include "engine/core/component.h"

namespace rovanta {

class HudCarrier : public engine::Component {
public:
    engine::ObjectRef hud;

    void onEnable() override;
    void onDisable() override;

private:
    engine::ObjectRef before_;
};

}  // namespace rovanta
