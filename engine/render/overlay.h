// What the UI hands the renderer each frame: textured, coloured triangles, drawn after the 3D
// scene. Screen-space batches are in pixels from the window's top-left corner (z ignored) and
// drawn in order; world-space batches are in world coordinates and drawn by every camera with
// depth testing (canvases in the world, for VR), or over its scene (overScene).
#pragma once

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {

struct OverlayVertex {
    Vector3 position;
    Vector2 uv;
    Color color;
};

struct OverlayBatch {
    std::shared_ptr<const Texture> texture;  // nullptr draws plain colour
    std::vector<OverlayVertex> vertices;     // three per triangle
    bool worldSpace = false;
    // Its texels fall one to a pixel, on whole pixels (screen text at its own size): drawn
    // without filtering, which would only blend each texel with itself.
    bool texelPerPixel = false;
    // World-space only: drawn over the 3D scene rather than hidden by what stands before it (a
    // headset's panels, which the bike's own front would otherwise cover).
    bool overScene = false;
};

class OverlayPainter {
public:
    virtual ~OverlayPainter() = default;
    virtual void paint(std::vector<OverlayBatch>& out, int screenWidth, int screenHeight) = 0;
};

}  // namespace engine
