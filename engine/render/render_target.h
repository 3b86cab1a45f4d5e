// An offscreen picture, colour and depth, that cameras draw into and post passes sample (an
// eye's view before its lens, a mirror). The game holds it; a drawing backend makes its own
// buffers for it when it is first drawn into or sampled, remakes them when the size changes, and
// frees them once the last holder lets it go. The null backend makes nothing.
#pragma once

#include <memory>
#include <string>

namespace engine {

struct RenderTarget {
    std::string name;
    int width = 0;  // pixels; a target with no pixels is not drawn into
    int height = 0;

    static std::shared_ptr<RenderTarget> make(std::string name, int width, int height) {
        return std::make_shared<RenderTarget>(RenderTarget{std::move(name), width, height});
    }
};

}  // namespace engine
