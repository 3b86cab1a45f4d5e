// The light and air of a view: sun, ambient light, sky gradient, distance fog, shadow
// strength and reach. The renderer holds the global one; a camera may carry its own.
#pragma once

#include "engine/core/math.h"

namespace engine {

struct Environment {
    Vector3 sunDirection = Vector3{0.35f, -0.75f, 0.55f}.normalized();  // the way sunlight travels
    Color sunColor{1.0f, 0.95f, 0.86f};
    Color ambientSky{0.42f, 0.47f, 0.56f};     // ambient from above
    Color ambientGround{0.26f, 0.25f, 0.22f};  // ambient from below
    Color skyTop{0.22f, 0.45f, 0.82f};
    Color skyHorizon{0.72f, 0.82f, 0.92f};
    Color skyBottom{0.55f, 0.58f, 0.6f};  // below the horizon (rarely seen)
    bool fog = true;
    Color fogColor{0.72f, 0.82f, 0.92f};  // best kept at the horizon colour
    float fogStart = 40;                  // metres from the camera
    float fogEnd = 450;
    float shadowStrength = 0.45f;  // 0 no shadows, 1 black
    // Metres from the camera to the farthest shadows, which fade out over the last quarter of
    // it (a vehicle's shadow is a few pixels there, and costs as much as near); 0 for no limit.
    float shadowDistance = 90;
};

}  // namespace engine
