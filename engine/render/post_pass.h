// Draws a render target through a shader into a rectangle of the screen or of another target:
// a lens bending an eye's view onto its half of the screen, a mirror in a corner. Passes draw
// after every camera's view, in increasing `order` (a pass may sample the target an earlier pass
// drew into), and before the screen's overlays, which stay on top of them. What a pass covers it
// replaces; nothing is blended.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/camera.h"
#include "engine/render/render_target.h"

namespace engine {

class PostPass : public Component {
public:
    std::shared_ptr<RenderTarget> source;  // none: the pass draws nothing
    std::shared_ptr<RenderTarget> target;  // none: the screen; never the source itself
    ViewportRect viewport;                 // part of the target, 0..1 from its bottom-left
    float order = 0;
    // The fragment shader's own declarations and main(), in GLSL 3.30, which follow
    //     in vec2 vUv;                // 0..1 across the source, from its bottom-left
    //     uniform sampler2D uSource;  // its colour, filtered linearly, clamped at the edges
    //     uniform vec2 uSourceSize;   // its size, pixels
    //     out vec4 outColor;
    // Empty: the source as it is, stretched over the rectangle. A shader that does not build is
    // logged and its pass draws nothing.
    std::string shader;
    // The shader's own uniforms, each a vec4, set by name every frame.
    struct Param {
        std::string name;
        std::array<float, 4> value{};
    };
    std::vector<Param> params;

    void onEnable() override;
    void onDisable() override;
};

}  // namespace engine
