// A view into the scene: perspective, looking along its object's forward (+Z), drawn onto the
// screen or into a render target.
#pragma once

#include <memory>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/environment.h"

namespace engine {

struct RenderTarget;

// Part of the screen (or of a render target) in 0..1 from the bottom-left corner.
struct ViewportRect {
    float x = 0, y = 0, width = 1, height = 1;
};

// Pixels from the bottom-left corner (as OpenGL counts them).
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// A rectangle's pixels in a picture of this size.
PixelRect pixelsOf(ViewportRect rect, int width, int height);

enum class CameraClear { Sky, DepthOnly, Nothing };

class Camera : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClip = 0.1f;   // metres
    float farClip = 1000;
    ViewportRect viewport;
    // Cameras draw in increasing depth, those into targets before the screen's; later ones draw
    // over earlier ones.
    float depth = 0;
    CameraClear clear = CameraClear::Sky;
    std::optional<Environment> environment;  // otherwise the renderer's
    std::shared_ptr<RenderTarget> target;    // none: the screen; the viewport is then a part of it

    // Left-handed perspective into OpenGL clip space (depth -1 at near, 1 at far).
    Matrix4 projection(float aspect) const;
    // World to camera space, from where the camera is drawn (object scale ignored).
    Matrix4 view() const;
    PixelRect pixelRect(int screenWidth, int screenHeight) const {
        return pixelsOf(viewport, screenWidth, screenHeight);
    }
    // A world point in viewport coordinates: x, y 0..1 from the bottom-left of this camera's
    // rectangle, z the distance in front of the camera (negative behind).
    Vector3 worldToViewportPoint(Vector3 world, float aspect) const;

    void onEnable() override;
    void onDisable() override;
};

Matrix4 perspective(float fieldOfViewDegrees, float aspect, float nearClip, float farClip);
// Pixels from the top-left, for overlays.
Matrix4 orthographicPixels(int width, int height);

}  // namespace engine
