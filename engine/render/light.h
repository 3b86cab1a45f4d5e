// A light. A directional light stands in for the sun (its forward is the way the light
// travels). A point light glows: the MeshRenderers on its own object are lit up by its colour
// times intensity × glowPerIntensity, and a soft halo is drawn at its position.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

enum class LightType { Point, Directional };

class Light : public Component {
public:
    LightType type = LightType::Point;
    Color color = Color::white();
    float intensity = 1;              // 0 switches it off; brake lights run 0..8
    float glowPerIntensity = 0.125f;  // emission per unit of intensity (8 × 0.125 = full glow)
    float haloSize = 0.35f;           // metres across at full glow; 0 for none

    float glow() const { return clamp01(intensity * glowPerIntensity); }

    void onEnable() override;
    void onDisable() override;
};

}  // namespace engine
