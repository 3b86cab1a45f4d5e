// The OpenGL 3.3 core backend of the renderer. Draws into the window's context and shows each
// frame with Window::swap() as the next one starts drawing (present() shows it at once): the
// frame's drawing is flushed at the end of render(), so a software rasterizer's threads work on
// it while the game works out the next frame. The window must outlive every render() call; it
// may close before the renderer is destroyed. Render targets are framebuffers of its own, made
// when first drawn into or sampled and freed a while after the game lets them go.
//
// Kept light for Mesa's software renderer: one instanced draw per mesh and material in view
// (batch static geometry), the sky shaded per vertex, all particles of a view in two draws,
// textures filtered at most trilinearly (anisotropic filtering makes llvmpipe crawl), and each
// shader program built when first drawn with, or all of them by warmUp().
#pragma once

#include <memory>

#include "engine/render/renderer.h"

namespace engine {

class Window;

class GlRenderer : public Renderer {
public:
    GlRenderer(Engine& engine, Window& window);
    ~GlRenderer() override;

    int width() const override;
    int height() const override;
    bool drawsPixels() const override { return true; }

    // False when the mesh shader did not build (logged); render() then only swaps. Another
    // program that does not build is logged and what it draws is left out.
    bool ready() const;
    void present() override;
    void warmUp() override;

protected:
    bool submit(const std::string& screenshotPath) override;

private:
    struct Gl;
    std::unique_ptr<Gl> gl_;
    Window& window_;
    bool framePending_ = false;  // drawn and flushed, not yet shown
};

}  // namespace engine
