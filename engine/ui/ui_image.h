// A filled rectangle: a solid colour or a sprite, with rounded corners, an optional border, and
// a fill amount for bars, gauges and progress rings.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_rect.h"

namespace engine {

enum class FillMethod { none, horizontal, vertical, radial };

class UiImage : public Component {
public:
    Color color = Color::white();
    std::shared_ptr<const Texture> sprite;  // nullptr: plain colour
    Rect uvRect{0, 0, 1, 1};                // the part of the sprite shown, v from the top
    float cornerRadius = 0;                 // canvas units
    float borderWidth = 0;                  // canvas units, drawn inside the edge
    Color borderColor = Color::clear();

    FillMethod fillMethod = FillMethod::none;
    float fillAmount = 1;       // 0..1
    bool fillFromEnd = false;   // horizontal: from the right; vertical: from the top (else bottom)
    float fillStartAngle = 0;   // radial: degrees clockwise from twelve o'clock
    bool fillClockwise = true;  // radial

    // Takes pointer hits (and so blocks what lies below, e.g. a dialog's backdrop).
    bool raycastTarget = true;
};

}  // namespace engine
