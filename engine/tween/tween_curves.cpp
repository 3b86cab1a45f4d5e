/*
 * Turns a tween's progress into an offset: a decaying sine for the punch, straight lines between
 * random points for the shake. Both give zero outside 0 < u < 1, so a tween starts and ends at
 * rest.
 */
#include "engine/tween/tween_curves.h"

#include <algorithm>
#include <cmath>

namespace engine {

float punchCurve(float u, int vibrato, float elasticity) {
    if (u <= 0 || u >= 1) return 0;
    int halfSwings = std::max(1, vibrato);
    // With vibrato 10, u = 0.05 is the first peak: 1 * 0.95. At u = 0.15 the sine is -1, giving
    // -0.85 times elasticity.
    float swing = std::sin(kPi * static_cast<float>(halfSwings) * u);
    if (swing < 0) swing *= clamp01(elasticity);
    return swing * (1 - u);
}

std::vector<Vector3> shakePoints(Vector3 strength, float duration, int vibrato, Random& random) {
    // Vibrato 10 over 0.5 gives 5 inner points, fading 1, 0.8, 0.6, 0.4, 0.2.
    int inner = std::max(1, static_cast<int>(std::lround(static_cast<float>(std::max(1, vibrato)) * duration)));
    std::vector<Vector3> points{Vector3::zero()};
    for (int k = 0; k < inner; ++k) {
        float fade = 1 - static_cast<float>(k) / static_cast<float>(inner);
        float side = k % 2 == 0 ? 1.0f : -1.0f;
        auto axis = [&](float s) { return s * fade * side * random.range(0.3f, 1.0f); };
        points.push_back({axis(strength.x), axis(strength.y), axis(strength.z)});
    }
    points.push_back(Vector3::zero());
    return points;
}

Vector3 shakeOffset(const std::vector<Vector3>& points, float u) {
    if (points.size() < 2 || u <= 0 || u >= 1) return Vector3::zero();
    float at = u * static_cast<float>(points.size() - 1);
    auto i = static_cast<std::size_t>(at);
    return lerp(points[i], points[i + 1], at - static_cast<float>(i));
}

}  // namespace engine
