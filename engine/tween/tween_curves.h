// The shapes of the punch and the shake, as plain functions of the tween's progress u (0..1).
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/random.h"

namespace engine {

// The punch's share of its full kick at progress u: 0 at the start, out towards the kick
// within the first swing, swinging back `vibrato` half-times while it decays, 0 again at the
// end. elasticity 0..1 is how far the back swings go past the rest (0: never past it).
float punchCurve(float u, int vibrato, float elasticity);

// Way points of a shake: zero, then vibrato-per-second points alternating sides with fading
// size (each axis at most `strength`), then zero again.
std::vector<Vector3> shakePoints(Vector3 strength, float duration, int vibrato, Random& random);
// The offset at progress u, moving straight between way points.
Vector3 shakeOffset(const std::vector<Vector3>& points, float u);

}  // namespace engine
