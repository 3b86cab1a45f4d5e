// Frame cost of the renderer on Mesa's software renderer: a scene of 200 meshes, 20 particle
// effects and 30 overlay quads at 1280x720; and the time from process start to the first drawn
// frame. Run under Xvfb:
//   xvfb-run -a -s "-screen 0 1280x720x24" render_bench
//   LP_NUM_THREADS=2 xvfb-run -a -s "-screen 0 1280x720x24" render_bench
// Where the first frame's time goes (window and context, renderer, scene, drawing):
//   FIRST_FRAME_PHASES=1 xvfb-run -a -s "-screen 0 1280x720x24" render_bench --first-frame
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/demo_scene.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_effect.h"
#include "engine/render/window.h"

extern char** environ;

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

const char* self = nullptr;

// 30 HUD-like quads in three textures (as panels, icons and text would come).
struct HudPainter : OverlayPainter {
    std::shared_ptr<Texture> textures[3] = {Texture::make("a", 8, 8), Texture::make("b", 8, 8),
                                            Texture::make("c", 8, 8)};
    void paint(std::vector<OverlayBatch>& out, int, int) override {
        for (int t = 0; t < 3; ++t) {
            OverlayBatch b;
            b.texture = textures[t];
            for (int i = 0; i < 10; ++i) {
                float x = 20.0f + 120.0f * i, y = 20.0f + 60.0f * t, w = 100, h = 40;
                Color c{1, 1, 1, 0.7f};
                OverlayVertex a{{x, y, 0}, {0, 0}, c}, bb{{x + w, y, 0}, {1, 0}, c}, cc{{x + w, y + h, 0}, {1, 1}, c},
                    d{{x, y + h, 0}, {0, 1}, c};
                b.vertices.insert(b.vertices.end(), {a, bb, cc, a, cc, d});
            }
            out.push_back(std::move(b));
        }
    }
};

// 200 meshes in a field before the camera (a few kinds and materials, a quarter casting
// shadows), 20 smoking particle effects, a ground plane.
void buildBenchScene(Engine& e) {
    Scene& s = e.scene();
    std::shared_ptr<Mesh> meshes[] = {Mesh::make(buildBox({1.5f, 1.5f, 1.5f})), Mesh::make(buildSphere(0.9f, 16, 10)),
                                      Mesh::make(buildCylinder(0.6f, 2, 16)), Mesh::make(buildWheel(0.4f, 0.2f))};
    std::shared_ptr<Material> materials[] = {
        Material::make("a", Color::hex(0xd9534f)), Material::make("b", Color::hex(0xf0ad4e)),
        Material::make("c", Color::hex(0x3f7fbf)), Material::make("d", Color::hex(0x5cb85c)),
        Material::make("e", Color::hex(0xdddddd))};
    s.create("ground").addComponent<MeshRenderer>(Mesh::make(buildPlane(600, 600, {60, 60})),
                                                  Material::make("g", Color::hex(0x5f8f3e)));
    for (int i = 0; i < 199; ++i) {
        SceneObject& o = s.create("m");
        float x = static_cast<float>(i % 20 - 10) * 4, z = 8 + static_cast<float>(i / 20) * 6;
        o.setPosition({x, 1, z});
        o.setEulerAngles({0, static_cast<float>(i * 29 % 360), 0});
        o.addComponent<MeshRenderer>(meshes[i % 4], materials[i % 5], i % 4 == 0);
    }
    for (int i = 0; i < 20; ++i) {
        SceneObject& o = s.create("fx");
        o.setPosition({static_cast<float>(i % 10 - 5) * 7, 0.5f, 12.0f + static_cast<float>(i / 10) * 20});
        auto& p = o.addComponent<ParticleEffect>();
        p.rate = 30;
        p.lifetime = 1.2f;
        p.startColor = {0.8f, 0.8f, 0.85f, 0.5f};
    }
    SceneObject& cam = s.create("camera");
    cam.setPosition({0, 6, -8});
    cam.setEulerAngles({14, 0, 0});
    cam.addComponent<Camera>().farClip = 500;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void BM_GlFrame(benchmark::State& state) {
    Engine e(1);
    e.time().vSync = false;
    auto window = Window::open(e, "render bench");
    if (!window) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    auto& r = e.addSystem<GlRenderer>(e, *window);
    HudPainter hud;
    r.addOverlayPainter(&hud);
    buildBenchScene(e);
    for (int i = 0; i < 60; ++i) e.runFrame(1.0f / 60);  // particles up to strength, uploads done
    std::vector<double> frames, gather;
    for (auto _ : state) {
        auto t0 = Clock::now();
        e.runFrame(1.0f / 60);
        glFinish();
        frames.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
        gather.push_back(r.stats().cpuSeconds);
    }
    state.counters["median_ms"] = median(frames) * 1e3;
    state.counters["fps"] = 1.0 / median(frames);
    state.counters["gather_ms"] = median(gather) * 1e3;
    state.counters["draw_calls"] = r.stats().drawCalls;
    state.counters["triangles"] = static_cast<double>(r.stats().triangles);
}
BENCHMARK(BM_GlFrame)->Unit(benchmark::kMillisecond)->MinTime(3);

// The same scene and frame loop without a graphics driver: the CPU cost of our side of the
// frame (scene ticks, particle simulation, gathering, culling, sorting, billboards, overlays).
void BM_CpuFrameOutsideDriver(benchmark::State& state) {
    Engine e(1);
    auto& r = e.addSystem<NullRenderer>(e, 1280, 720);
    HudPainter hud;
    r.addOverlayPainter(&hud);
    buildBenchScene(e);
    for (int i = 0; i < 60; ++i) e.runFrame(1.0f / 60);
    for (auto _ : state) e.runFrame(1.0f / 60);
    state.counters["draw_calls"] = r.stats().drawCalls;
}
BENCHMARK(BM_CpuFrameOutsideDriver)->Unit(benchmark::kMicrosecond);

// Spawns this program to open a window, build the demo and draw one frame; the child reports
// when the frame is finished. Measures process start to first frame, including the driver's
// start-up.
void BM_FirstFrame(benchmark::State& state) {
    std::vector<double> times;
    for (auto _ : state) {
        int fds[2];
        if (pipe(fds) != 0) {
            state.SkipWithError("pipe");
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        char arg0[] = "render_bench", arg1[] = "--first-frame";
        char* argv[] = {arg0, arg1, nullptr};
        pid_t pid = 0;
        auto t0 = Clock::now();
        int rc = posix_spawn(&pid, self, &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (rc != 0) {
            close(fds[0]);
            state.SkipWithError("spawn");
            return;
        }
        char c = 0;
        ssize_t got = read(fds[0], &c, 1);
        auto t1 = Clock::now();
        close(fds[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        if (got != 1 || c != '1') {
            state.SkipWithError("the child drew no frame (no display?)");
            return;
        }
        times.push_back(std::chrono::duration<double>(t1 - t0).count());
    }
    state.counters["median_ms"] = median(times) * 1e3;
}
BENCHMARK(BM_FirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

int firstFrame() {
    auto t0 = Clock::now();
    auto mark = [&, last = t0](const char* what) mutable {
        auto now = Clock::now();
        if (std::getenv("FIRST_FRAME_PHASES"))
            std::fprintf(stderr, "%-22s %6.1f ms\n", what, std::chrono::duration<double>(now - last).count() * 1e3);
        last = now;
    };
    Engine e(1);
    e.time().vSync = false;
    auto window = Window::open(e, "first frame");
    if (!window) return 1;
    mark("window and context");
    e.addSystem<GlRenderer>(e, *window);
    mark("renderer");
    app::buildDemoScene(e);
    mark("demo scene");
    e.runFrame(1.0f / 60);
    mark("frame submitted");
    glFinish();
    mark("frame drawn");
    std::fputc('1', stdout);
    std::fflush(stdout);
    _exit(0);  // the time to tear down is not the player's
}

}  // namespace

int main(int argc, char** argv) {
    self = "/proc/self/exe";
    (void)argv[0];
    if (argc > 1 && std::strcmp(argv[1], "--first-frame") == 0) return firstFrame();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
