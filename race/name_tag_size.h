// Keeps a rider's name tag (a world-space canvas over its head) from filling the view when the
// camera comes close: nearer than the distance at which it covers `maxShare` of the view's
// height, it shrinks with the distance, so its size on screen stays at that share. And keeps it
// out of the race screens' top bar, where the banner and the pause button are: a tag that
// reaches into it is not drawn.
#pragma once

#include "engine/core/component.h"

namespace engine {
class Camera;
class Canvas;
}  // namespace engine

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
    // The top bar's height in the race screens' canvas units (a 1280 x 720 reference, scaled
    // with the window as those screens are): the banner and the pause button under it.
    float topBar = 140;

    void onAfterFrame() override;

private:
    bool inTopBar(const engine::Camera& camera, const engine::Canvas& canvas) const;
};

}  // namespace rovanta
