// A view into the scene: perspective, looking along its object's forward (+Z).
#pragma once

#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/environment.h"

namespace engine {

// Part of the window in 0..1 from the bottom-left corner.
struct ViewportRect {
    float x = 0, y = 0, width = 1, height = 1;
};

// Pixels from the bottom-left corner (as OpenGL counts them).
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};

enum class CameraClear { Sky, DepthOnly, Nothing };

class Camera : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClip = 0.1f;   // metres
    float farClip = 1000;
    ViewportRect viewport;
    float depth = 0;         // cameras draw in increasing depth; later ones draw over earlier ones
    CameraClear clear = CameraClear::Sky;
    std::optional<Environment> environment;  // otherwise the renderer's

    // Left-handed perspective into OpenGL clip space (depth -1 at near, 1 at far).
    Matrix4 projection(float aspect) const;
    // World to camera space (object scale ignored).
    Matrix4 view() const;
    PixelRect pixelRect(int screenWidth, int screenHeight) const;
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
