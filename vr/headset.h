// The phone headset as data: the phone's screen seen through two lenses, and what each eye gets
// of it. Lengths are metres, angles degrees. Nothing here draws: the stereo rig turns an eye's
// config into a camera offset, a half of the screen and its lens pass's uniforms.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/post_pass.h"

namespace engine {
class Config;
}

namespace rovanta {

struct HeadsetDevice {
    float screenWidth = 0.133f;  // the part of the phone's screen behind both lenses
    float screenHeight = 0.0747f;
    float eyeToScreen = 0.041f;    // from the lenses to the screen
    float lensSeparation = 0.07f;  // between the lens centres
    float eyeDistance = 0.064f;    // between the two eye cameras (the wearer's eyes)
    // Barrel distortion: a point r from the lens centre (in half screen heights) samples the
    // eye's view at r (k0 + k1 r² + k2 r⁴ + k3 r⁶), which the lens bends back straight.
    std::array<float, 4> distortion{1.0f, 0.22f, 0.24f, 0.0f};
    // Red and blue sample at r (c0 + c1 r²) and r (c2 + c3 r²) of green's: the lens bends the
    // colours apart and this bends them back. {1, 0, 1, 0} leaves them together.
    std::array<float, 4> chromatic{0.996f, -0.004f, 1.014f, 0.0f};
};

// The shipped device with the config's vr.* settings over it.
HeadsetDevice headsetFromConfig(const engine::Config& config);

struct EyeConfig {
    engine::ViewportRect viewport;  // its half of the screen
    float offset = 0;               // along the head's x axis, from between the eyes
    float lensCenterX = 0.5f;       // where its lens sits across its half, 0..1
};

// Left eye first.
std::array<EyeConfig, 2> stereoEyes(const HeadsetDevice& device);
// Vertical field of view of each eye's camera.
float eyeFieldOfView(const HeadsetDevice& device);

// The lens pass's fragment shader (engine::PostPass::shader): the eye's view bent by the barrel
// distortion, colours apart, black beyond the view, and the gaze pointer at the lens centre with
// its progress ring.
extern const char* const kLensShader;
// Its uniforms for one eye whose rectangle is `aspect` wide for 1 high; gazeProgress 0..1 fills
// the ring (0: the pointer alone).
std::vector<engine::PostPass::Param> lensParams(const HeadsetDevice& device, const EyeConfig& eye, float aspect,
                                                float gazeProgress);

}  // namespace rovanta
