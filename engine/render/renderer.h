// The renderer: draws every enabled camera's view of the active scene (those into render targets
// first, then the screen's), then the post passes, then the screen's overlays.
//
// The common part (this class) gathers what is to be drawn into a FrameData each frame
// (frame_data.h): culled and sorted mesh draws, shadows, particle and skid-mark vertices, debug
// lines, post passes and overlay batches. A backend submits it: GlRenderer to OpenGL 3.3,
// NullRenderer nowhere (headless runs and tests keep the same component state and the same
// counts).
//
// Components register themselves while enabled; a renderer added after the scene was built
// picks up what is already there.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/render/overlay.h"

namespace engine {

class Camera;
class Light;
class MeshRenderer;
class ParticleEffect;
class PostPass;
class SkidTrail;
struct FrameData;
struct LineVertex;

struct RenderStats {
    int drawCalls = 0;
    std::int64_t triangles = 0;
    int cameras = 0;
    double cpuSeconds = 0;  // gathering the frame, outside the graphics driver
};

// The components the renderer knows about.
class RenderRegistry {
public:
    void add(Camera* c) { addTo(cameras, c); }
    void add(MeshRenderer* m) { addTo(meshes, m); }
    void add(Light* l) { addTo(lights, l); }
    void add(ParticleEffect* p) { addTo(particles, p); }
    void add(SkidTrail* s) { addTo(skidTrails, s); }
    void add(PostPass* p) { addTo(passes, p); }
    void remove(Camera* c) { removeFrom(cameras, c); }
    void remove(MeshRenderer* m) { removeFrom(meshes, m); }
    void remove(Light* l) { removeFrom(lights, l); }
    void remove(ParticleEffect* p) { removeFrom(particles, p); }
    void remove(SkidTrail* s) { removeFrom(skidTrails, s); }
    void remove(PostPass* p) { removeFrom(passes, p); }

    std::vector<Camera*> cameras;
    std::vector<MeshRenderer*> meshes;
    std::vector<Light*> lights;
    std::vector<ParticleEffect*> particles;
    std::vector<SkidTrail*> skidTrails;
    std::vector<PostPass*> passes;

private:
    template <typename T>
    static void addTo(std::vector<T*>& v, T* x) {
        if (std::find(v.begin(), v.end(), x) == v.end()) v.push_back(x);
    }
    template <typename T>
    static void removeFrom(std::vector<T*>& v, T* x) {
        auto it = std::find(v.begin(), v.end(), x);
        if (it != v.end()) v.erase(it);
    }
};

class Renderer : public System {
public:
    explicit Renderer(Engine& engine);
    ~Renderer() override;

    Engine& engine() const { return engine_; }
    RenderRegistry& registry() { return registry_; }

    // Used by cameras without an environment of their own.
    Environment environment;

    // Ground below a point for shadows: the height and the surface normal. Without one, or when
    // it finds nothing, a shadow falls at the lowest point of its vehicle (the hierarchy root of
    // the shadow-casting meshes), which is right for anything standing on the ground.
    using GroundQuery = std::function<bool(Vector3 from, float& height, Vector3& normal)>;
    void setGroundQuery(GroundQuery query) { groundQuery_ = std::move(query); }

    void addOverlayPainter(OverlayPainter* painter);
    void removeOverlayPainter(OverlayPainter* painter);

    // A line drawn in the next frame only (debug drawing).
    void drawLine(Vector3 from, Vector3 to, Color color);

    // Writes a PNG of the next drawn frame. The null renderer draws nothing and writes nothing.
    void requestScreenshot(std::string path);
    bool screenshotPending() const { return !screenshotPath_.empty(); }
    // Called with the path and whether it was written, once the screenshot is done.
    std::function<void(const std::string&, bool)> onScreenshot;

    // Size of what is drawn into, pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual bool drawsPixels() const = 0;

    const RenderStats& stats() const { return stats_; }
    // The last gathered frame (frame_data.h).
    const FrameData& frame() const { return *frame_; }

    void render() override;
    // Shows the last drawn frame now if it still waits to be shown. A drawing renderer shows a
    // frame as the next one starts drawing; call this before work that keeps the next frame
    // long, so that what was drawn (a loading view) is on screen meanwhile.
    virtual void present() {}
    // Does now what drawing the scene would otherwise do as each thing is first drawn: builds
    // every shader, copies every enabled MeshRenderer's meshes (near and far) to the GPU, and
    // draws the next frame once with each shader it leaves unused, so that the driver compiles
    // them for that use too. Called behind a loading view, so that no frame of the view that
    // follows waits for any of it.
    virtual void warmUp() {}

    // Gathers the frame for a screen of this size (render() does it; tests call it directly).
    void gather(int screenWidth, int screenHeight);

protected:
    // What a frame that is not gathered still does: this frame's debug lines go, and skid marks
    // fade out as they would, so the components keep the same state.
    void skipFrame();

    // Draws frame() (and writes the screenshot when `screenshotPath` is set; returns whether it
    // was written).
    virtual bool submit(const std::string& screenshotPath) = 0;

private:
    Engine& engine_;
    RenderRegistry registry_;
    GroundQuery groundQuery_;
    std::vector<OverlayPainter*> painters_;
    std::vector<LineVertex> pendingLines_;
    std::unique_ptr<FrameData> frame_;
    std::string screenshotPath_;
    RenderStats stats_;
};

// Keeps the same state as a drawing renderer and draws nothing.
class NullRenderer : public Renderer {
public:
    explicit NullRenderer(Engine& engine, int width = 1280, int height = 720)
        : Renderer(engine), width_(width), height_(height) {}
    int width() const override { return width_; }
    int height() const override { return height_; }
    bool drawsPixels() const override { return false; }
    void setSize(int w, int h) {
        width_ = w;
        height_ = h;
    }

    // Gathers a frame only when this answers true (every frame while it is empty): a run that
    // nobody watches asks for its last frame alone, whose figures it reports. frame() and stats()
    // then keep the last gathered frame's.
    std::function<bool()> gatherWhen;

    void render() override;

protected:
    bool submit(const std::string&) override { return false; }

private:
    int width_;
    int height_;
};

}  // namespace engine
