// Gaze input: a pointer fixed in the middle of the view presses what it rests on. Looking at a
// control of a world canvas for kLookToPress seconds presses it (a tap: down one frame, up the
// next) while the pointer's ring fills; looking away empties the ring and starts over, and a
// pressed control is pressed again only after the gaze has left it. Real time, so a paused
// race's menus answer.
#pragma once

#include "engine/core/component.h"

namespace rovanta {

inline constexpr float kLookToPress = 2;  // seconds

struct GazeDwell {
    engine::ObjectRef looked;  // the control under the pointer
    float seconds = 0;         // looked at for so long
    bool pressed = false;      // and pressed already
};

// One frame of `dt` seconds of looking at `control` (nullptr: nothing pressable): true when it
// is pressed now.
bool dwellOn(GazeDwell& dwell, engine::SceneObject* control, float dt);
// 0..1 of the way to the press; 0 once pressed or looking at nothing.
float dwellProgress(const GazeDwell& dwell);

// On the stereo rig's object: the gaze is its head's forward, the ring its lenses' pointer.
class GazeInput : public engine::Component {
public:
    static constexpr int kPointerId = 9000;  // beside the touches' ids

    void onFrame() override;
    void onDisable() override;
    const GazeDwell& dwell() const { return dwell_; }

private:
    GazeDwell dwell_;
    bool down_ = false;
};

}  // namespace rovanta
