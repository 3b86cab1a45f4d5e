// The root of a UI tree: its child objects (with UiRect and UI components) are drawn in
// hierarchy order, parents before children, and hidden with their object.
//
// A screen canvas covers the window. It lays out in canvas units scaled from the reference
// resolution: the scale blends (in log space) between width/refWidth and height/refHeight by
// matchWidthOrHeight (0 = width, 1 = height), so any aspect ratio keeps the layout readable.
//
// A world canvas is a flat rectangle placed by its object's transform: its size and pivot come
// from its own UiRect (canvas units), one canvas unit is one local unit of the object
// (scale the object, e.g. 0.01, to size it in metres), canvas +y is the object's -Y and it faces
// along the object's -Z (readable from a camera in front of it looking along +Z).
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

enum class CanvasMode { screen, world };

class Canvas : public Component {
public:
    CanvasMode mode = CanvasMode::screen;
    Vector2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0.5f;
    int sortOrder = 0;       // higher draws on top; equal orders keep the order they were enabled in
    bool overScene = false;  // a world canvas drawn over the 3D scene, never hidden behind it

    // Canvas units to pixels for a window of this size (screen canvases).
    float scaleFactor(int screenWidth, int screenHeight) const;

    void onEnable() override;
    void onDisable() override;
};

}  // namespace engine
