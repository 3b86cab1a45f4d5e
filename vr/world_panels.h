// The flat game's screen canvases in the headset. While its object is on (the race's VR HUD
// "gpUIvr" under "vrCam", or "vrCam" itself), each panel hangs ahead of it as a world canvas of
// the screen's own layout, drawn over the scene (the bike's front would cover its foot), where
// both eyes see it and the gaze presses its buttons; when the object goes off, each panel
// returns to the screen as it was. A panel is 1280 x 720 canvas units, the reference screen, and
// kDegreesWide of the view across, so what the flat layout puts at the screen's edges stays
// clear of the lenses' dark rim. Its middle is degreesDown below the horizon, kDegreesDown for
// the race's screens: the head-pitch throttle rides between 10 degrees up and 25 down, so a
// rider can read the whole panel without braking.
//
// Canvases made for the headset alone (the VR HUD's readouts) are drawn only while it is on.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace rovanta {

struct WorldPanel {
    engine::ObjectRef canvas;  // a screen canvas
    float distance = 2;        // metres from the eyes
};

class WorldPanels : public engine::Component {
public:
    static constexpr float kDegreesWide = 56;
    static constexpr float kDegreesDown = 7;
    static constexpr engine::Vector2 kSize{1280, 720};

    float degreesDown = kDegreesDown;
    std::vector<WorldPanel> panels;
    std::vector<engine::ObjectRef> headsetOnly;  // world canvases, drawn while this is on
    std::vector<engine::ObjectRef> flatOnly;     // objects hidden while this is on

    void onEnable() override;
    void onDisable() override;

private:
    struct Home {
        engine::ObjectRef parent;
        bool active = false;
    };
    std::vector<Home> homes_;      // one per panel while hung
    std::vector<bool> flatShown_;  // one per flat-only object while hidden
};

// Metres a canvas unit: a panel's width at `distance`, so that any canvas so scaled reads as
// large as the panels.
float worldScale(float distance);

// Places `o` `distance` metres ahead of its parent, `degreesDown` below the parent's horizon,
// facing back at the parent's origin.
void placeFacing(engine::SceneObject& o, float distance, float degreesDown);

}  // namespace rovanta
