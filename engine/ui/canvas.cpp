/*
 * Turns a window size into one UI scale, and registers a canvas with the UiSystem only while it is
 * enabled.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/ui/ui_system.h"

namespace engine {

float Canvas::scaleFactor(int screenWidth, int screenHeight) const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenWidth <= 0 || screenHeight <= 0) return 1;
    float byWidth = std::log2(screenWidth / referenceResolution.x);
    float byHeight = std::log2(screenHeight / referenceResolution.y);
    // Blending logarithms weighs doubling and halving equally: ratios 2 and 0.5 at match 0.5 give
    // exp2(0) = 1, not 1.25.
    return std::exp2(lerp(byWidth, byHeight, matchWidthOrHeight));
}

void Canvas::onEnable() {
    if (auto* ui = engine().system<UiSystem>()) ui->addCanvas(*this);
}

void Canvas::onDisable() {
    if (auto* ui = engine().system<UiSystem>()) ui->removeCanvas(*this);
}

}  // namespace engine
