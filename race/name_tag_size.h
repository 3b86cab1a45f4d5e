// Keeps a rider's name tag (a world-space canvas over its head) from filling the view when the
// camera comes close: nearer than the distance at which it covers `maxShare` of the view's
// height, it shrinks with the distance, so its size on screen stays at that share.
#pragma once

#include "engine/core/component.h"

namespace rovanta {

// The tag's scale (metres per canvas unit) for a tag `height` canvas units tall at `scale`, seen
// at `distance` metres deep in the view of a camera of vertical field `fovDegrees`, capped so that it covers no
// more than `maxShare` of the view's height.
float cappedTagScale(float scale, float height, float distance, float fovDegrees, float maxShare);

class NameTagSize : public engine::Behaviour<NameTagSize> {
public:
    float scale = 0.01f;     // metres per canvas unit, far away
    float height = 44;       // the tag's height, canvas units
    float maxShare = 0.05f;  // of the view's height

    void onAfterFrame() override;
};

}  // namespace rovanta
