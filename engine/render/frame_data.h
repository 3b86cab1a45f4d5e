// What the renderer gathers each frame for its backend to draw: for every camera its culled
// and sorted mesh draws, shadows and billboards, then what every view shares (skid marks, debug
// lines, world overlays), the post passes and the screen's overlays. Internal to the renderer
// and its backends (tests look at it to see what would be drawn); the game never reads it.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/render/overlay.h"

namespace engine {

class Mesh;
class PostPass;
struct Material;
struct RenderTarget;

struct DrawItem {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    Matrix4 model;
    Color glow = Color::black();  // from a light on the same object
};

struct ShadowItem {
    const Mesh* mesh = nullptr;
    Matrix4 model;  // already squashed onto the ground along the sunlight
    float alpha = 0.4f;
    std::size_t caster = 0;  // the mesh draw it falls from, among all of a frame's
};

// Consecutive draws of one list that share a mesh (and, for meshes, a material): the backend
// draws each run in one instanced call.
struct DrawRun {
    std::size_t first = 0;
    std::size_t count = 0;
};

struct LineVertex {
    Vector3 position;
    Color color;
};

struct CameraView {
    const Camera* camera = nullptr;
    std::shared_ptr<const RenderTarget> target;  // none: the screen
    PixelRect pixels;                            // of the target, or of the screen
    Matrix4 view;
    Matrix4 projection;
    Matrix4 viewProjection;
    Vector3 position;
    Environment environment;
    // Near to far, the draws of one mesh and material together (a run stands where its
    // nearest member would).
    std::vector<DrawItem> opaque;
    std::vector<DrawItem> transparent;  // far to near
    std::vector<ShadowItem> shadows;    // those of one mesh together
    std::vector<DrawRun> opaqueRuns, transparentRuns, shadowRuns;
    std::vector<OverlayVertex> particles;      // alpha-blended billboards, far to near
    std::vector<OverlayVertex> glowParticles;  // additive billboards and light halos
};

struct PassItem {
    const PostPass* pass = nullptr;  // its shader and parameters
    std::shared_ptr<const RenderTarget> source;
    std::shared_ptr<const RenderTarget> target;  // none: the screen
    PixelRect pixels;                            // of the target, or of the screen
};

struct FrameData {
    int width = 0;  // the screen's, pixels
    int height = 0;
    // Those into targets first, then the screen's; each in increasing depth.
    std::vector<CameraView> views;
    std::vector<OverlayVertex> skidMarks;  // world space, shared by every view
    std::vector<LineVertex> lines;         // pairs
    std::vector<OverlayBatch> worldOverlays;
    std::vector<PassItem> passes;  // in increasing order
    std::vector<OverlayBatch> screenOverlays;
};

}  // namespace engine
