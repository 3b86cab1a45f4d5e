// A text label: UTF-8, wrapped to its rectangle, aligned inside it; an outline or a drop
// shadow keeps it legible over the moving scene.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

enum class HAlign { left, center, right };
enum class VAlign { top, middle, bottom };

class UiText : public Component {
public:
    std::string text;
    float fontSize = 28;  // em size, canvas units
    bool bold = false;
    Color color = Color::white();
    HAlign alignH = HAlign::center;
    VAlign alignV = VAlign::middle;
    bool wrap = true;  // break lines at the rectangle's width
    float lineSpacing = 1;

    bool outline = false;
    Color outlineColor = Color(0, 0, 0, 0.85f);
    float outlineWidth = 2;  // canvas units

    bool shadow = false;
    Color shadowColor = Color(0, 0, 0, 0.55f);
    Vector2 shadowOffset{1.5f, 2};  // canvas units, +y down

    bool raycastTarget = false;  // labels let pointers through to the button below
};

}  // namespace engine
