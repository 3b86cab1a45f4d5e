/*
 * Works out the numbers behind a phone headset's picture. headsetFromConfig yields the device,
 * stereoEyes splits its screen into two halves with their lens centres, and lensParams turns the
 * device and one of those eyes into uniforms for the shader held here as text. The shader and
 * lensParams compute the same distortion polynomial in the same unit, half heights of the eye's
 * rectangle, so a change to one needs the same change in the other.
 */
#include "vr/headset.h"

#include <cmath>

#include "engine/core/config.h"
#include "engine/core/math.h"

namespace rovanta {

HeadsetDevice headsetFromConfig(const engine::Config& config) {
    HeadsetDevice d;
    // Takes over only finite values above 0: screenWidth and eyeToScreen are divisors further
    // down, so a zero there would spoil the lens centres or the field of view.
    auto positive = [&](const char* key, float& value) {
        const float v = config.getFloat(key, value);
        if (std::isfinite(v) && v > 0) value = v;
    };
    positive("vr.screenWidth", d.screenWidth);
    positive("vr.screenHeight", d.screenHeight);
    positive("vr.eyeToScreen", d.eyeToScreen);
    positive("vr.lensSeparation", d.lensSeparation);
    const float eyes = config.getFloat("vr.eyeDistance", d.eyeDistance);
    // Unlike the lengths above, 0 is accepted here: both eye cameras then stand in the same place.
    if (std::isfinite(eyes) && eyes >= 0 && eyes < 0.2f) d.eyeDistance = eyes;
    // Starts at 1, so k0 has no config key and keeps the device's own value.
    for (int i = 1; i < 4; ++i) {
        const float k = config.getFloat("vr.distortion" + std::to_string(i), d.distortion[static_cast<std::size_t>(i)]);
        if (std::isfinite(k) && std::fabs(k) < 2) d.distortion[static_cast<std::size_t>(i)] = k;
    }
    if (!config.getBool("vr.chromaticCorrection", true)) d.chromatic = {1, 0, 1, 0};
    return d;
}

std::array<EyeConfig, 2> stereoEyes(const HeadsetDevice& d) {
    // Each lens sits lensSeparation / 2 from the middle of the screen; in its half that is
    // off the half's own middle when the lenses and the screen are not matched.
    const float half = d.screenWidth / 2;
    // With the default device half is 0.0665, so shift is (0.03325 - 0.035) / 0.0665, about
    // -0.026: the lens centres lie at about 0.474 and 0.526, each a little outward of its half's
    // middle.
    const float shift = (half / 2 - d.lensSeparation / 2) / half;
    return {EyeConfig{{0, 0, 0.5f, 1}, -d.eyeDistance / 2, 0.5f + shift},
            EyeConfig{{0.5f, 0, 0.5f, 1}, d.eyeDistance / 2, 0.5f - shift}};
}

float eyeFieldOfView(const HeadsetDevice& d) {
    // Half the screen's height over its distance is the tangent of half the angle: 0.03735 / 0.041
    // gives about 42.3 degrees, so about 84.7 in all.
    return 2 * std::atan(d.screenHeight / 2 / d.eyeToScreen) * engine::kRad2Deg;
}

// Black is decided by green's sample alone. The ring's turn is 0 at the top and 0.25 at the right,
// so a progress of 0.25 lights the first quarter.
const char* const kLensShader = R"(
uniform vec4 uLens;     // distortion k0..k3
uniform vec4 uChroma;   // red c0 c1, blue c2 c3
uniform vec4 uEye;      // lens centre x (0..1), aspect, fit, 0
uniform vec4 uGaze;     // progress 0..1

// Where a point theta from the lens centre samples the view, bent by k.
vec2 bend(vec2 theta, float k) { return vec2(0.5) + theta * k / vec2(2.0 * uEye.y, 2.0); }

void main() {
    // theta: from the lens centre, in half heights of the eye's rectangle.
    vec2 theta = (vUv - vec2(uEye.x, 0.5)) * vec2(2.0 * uEye.y, 2.0);
    float rSq = dot(theta, theta);
    float k = (uLens.x + uLens.y * rSq + uLens.z * rSq * rSq + uLens.w * rSq * rSq * rSq) / uEye.z;
    vec2 green = bend(theta, k);
    vec2 red = bend(theta, k * (uChroma.x + uChroma.y * rSq));
    vec2 blue = bend(theta, k * (uChroma.z + uChroma.w * rSq));
    if (any(lessThan(green, vec2(0.0))) || any(greaterThan(green, vec2(1.0)))) {
        outColor = vec4(0.0, 0.0, 0.0, 1.0);
    } else {
        outColor = vec4(texture(uSource, red).r, texture(uSource, green).g, texture(uSource, blue).b, 1.0);
    }
    // The gaze pointer: a dot, and round it a ring that fills clockwise from the top.
    float r = sqrt(rSq);
    if (r < 0.012) outColor = vec4(1.0);
    if (uGaze.x > 0.0 && r > 0.035 && r < 0.05) {
        float turn = fract(atan(theta.x, theta.y) / 6.2831853 + 1.0);
        outColor = turn <= uGaze.x ? vec4(1.0) : mix(outColor, vec4(1.0), 0.3);
    }
}
)";

std::vector<engine::PostPass::Param> lensParams(const HeadsetDevice& d, const EyeConfig& eye, float aspect,
                                                float gazeProgress) {
    const auto& k = d.distortion;
    // Scaled so that the nearer side edge of the eye's rectangle samples the edge of its view:
    // the view fills the eye across, the corners fall black as through a real lens.
    const float edge = aspect * 2 * std::min(eye.lensCenterX, 1 - eye.lensCenterX);
    const float e2 = edge * edge;
    // Dividing by fit makes a point at theta = edge sample exactly half a view from the middle.
    // With the lens centred and aspect 0.8, edge is 0.8 and fit about 1.239, the polynomial's own
    // value there, so k is 1 and bend gives 0.5 + 0.8 / 1.6 = 1.
    const float fit = (k[0] + k[1] * e2 + k[2] * e2 * e2 + k[3] * e2 * e2 * e2) * edge / aspect;
    return {{"uLens", {k[0], k[1], k[2], k[3]}},
            {"uChroma", {d.chromatic[0], d.chromatic[1], d.chromatic[2], d.chromatic[3]}},
            {"uEye", {eye.lensCenterX, aspect, fit, 0}},
            {"uGaze", {engine::clamp(gazeProgress, 0.0f, 1.0f), 0, 0, 0}}};
}

}  // namespace rovanta
