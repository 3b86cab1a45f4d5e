#include "app/session.h"

#include <time.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>

#include "content/loading_view.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/debug_draw.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/desktop_platform.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/ui/ui_system.h"

namespace app {

namespace {

// Physics debug lines drawn by the renderer, switched with F3: wheel rays, contacts and (with
// Shift held when switching on) every collider's outline, which is slow on a whole track.
class PhysicsLines : public engine::PhysicsDebugDraw {
public:
    explicit PhysicsLines(engine::Renderer& renderer) : renderer_(renderer) {}
    void line(engine::Vector3 from, engine::Vector3 to, engine::Color color) override {
        renderer_.drawLine(from, to, color);
    }

private:
    engine::Renderer& renderer_;
};

// Tells the UI the window's size and draws the physics debug lines when they are switched on.
class DeviceBridge : public engine::System {
public:
    DeviceBridge(engine::Input& input, engine::UiSystem& ui, engine::Renderer& renderer, engine::PhysicsWorld& physics)
        : input_(input), ui_(ui), renderer_(renderer), physics_(physics), lines_(renderer) {}

    void beginFrame() override {
        if (input_.keyDown("f3")) {
            debugLines_ = debugLines_
                              ? 0u
                              : (input_.key("left shift") ? engine::debugdraw::all
                                                          : engine::debugdraw::wheels | engine::debugdraw::contacts);
        }
        if (debugLines_) physics_.debugDraw(lines_, debugLines_);

        ui_.setScreenSize(renderer_.width(), renderer_.height());
    }

private:
    engine::Input& input_;
    engine::UiSystem& ui_;
    engine::Renderer& renderer_;
    engine::PhysicsWorld& physics_;
    PhysicsLines lines_;
    unsigned debugLines_ = 0;
};

}  // namespace

Session::Session(engine::Engine& engine, bool headless) : engine_(engine) {
    if (!headless) {
        window_ = engine::Window::open(engine, "Rovanta", engine.config().getBool("window.fullscreen"));
        if (!window_) engine::log("no window could be opened; running headless");
    }
    // System order is frame order within each hook: input polls first, the UI takes the input's
    // pointers, text and actions and handles them, physics steps, then audio and the renderer
    // present.
    auto& input = engine.addSystem<engine::Input>(engine);
    if (window_) {
        input.openGamepads();
        input.setEventHook([this](const SDL_Event& e) { window_->handleEvent(e); });
    }
    engine.addSystem<engine::AudioSystem>(engine, window_ != nullptr);
    if (window_) {
        renderer_ = &engine.addSystem<engine::GlRenderer>(engine, *window_);
    } else {
        renderer_ = &engine.addSystem<engine::NullRenderer>(engine);
    }
    auto& ui = engine.addSystem<engine::UiSystem>(engine);
    ui.readInputFrom(&input);
    auto& physics = engine.addSystem<engine::PhysicsWorld>();
    engine.addSystem<DeviceBridge>(input, ui, *renderer_, physics);
    engine.addSystem<engine::Platform>(engine, engine::desktopServices(engine, &input));
    // Nothing headless is ever shown: the UI is laid out and answers pointers all the same, but
    // painting it and casting the shadows' rays cost a headless race nearly a third of its time.
    if (!window_) return;
    renderer_->addOverlayPainter(&ui);
    // Shadows fall on the static world (roads, ground), never on the bodies above it.
    renderer_->setGroundQuery([&physics](engine::Vector3 from, float& height, engine::Vector3& normal) {
        engine::RaycastHit hit;
        for (int tries = 0; tries < 4; ++tries) {
            if (!physics.raycast(from, engine::Vector3::down(), 50.0f, hit)) return false;
            if (!hit.rigidbody) {
                height = hit.point.y;
                normal = hit.normal;
                return true;
            }
            from = hit.point + engine::Vector3::down() * 0.01f;
        }
        return false;
    });
}

Session::~Session() = default;

void Session::showLoadingView() {
    if (!window_) return;
    engine::SceneObject& view = rovanta::buildLoadingView(engine_.scene());
    engine_.runFrame(0.0f);
    renderer_->present();  // on screen while the world builds
    firstFrameSeconds_ = secondsSinceProcessStart();
    view.destroy();
    engine_.scene().flushDestroyed();
}

void Session::screenshotAt(std::string path, double seconds) {
    screenshotPath_ = std::move(path);
    screenshotTime_ = seconds;
    screenshotWanted_ = window_ && !screenshotPath_.empty();
    renderer_->onScreenshot = [this](const std::string&, bool written) { screenshotWritten_ = written; };
    if (!window_ && !screenshotPath_.empty()) {
        engine::log("screenshots need a window; {} will not be written", screenshotPath_);
    }
}

void Session::takeScreenshotWhenDue() {
    if (screenshotPath_.empty() || engine_.time().time + 1e-6 < screenshotTime_) return;
    renderer_->requestScreenshot(screenshotPath_);
    screenshotPath_.clear();
}

void Session::run(const RunLimits& limits) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    if (!window_) {
        // Nothing headless is ever drawn: the last frame alone is gathered, for its figures.
        auto& nothingDrawn = static_cast<engine::NullRenderer&>(*renderer_);
        nothingDrawn.gatherWhen = [&] { return limitReached(engine_, limits); };
        runHeadless(engine_, limits);
        nothingDrawn.gatherWhen = nullptr;
        return;
    }
    while (!limitReached(engine_, limits)) {
        takeScreenshotWhenDue();
        auto now = Clock::now();
        const float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        if (firstFrameSeconds_ >= 0) frameTimes_.push_back(dt);
        engine_.runFrame(limits.fixedFrameTime ? 1.0f / 60.0f : dt);
        if (firstViewSeconds_ < 0) {
            renderer_->present();
            firstViewSeconds_ = secondsSinceProcessStart();
        }
        if (firstFrameSeconds_ < 0) firstFrameSeconds_ = firstViewSeconds_;
    }
    // A screenshot asked for the last frame is written by one more drawn frame.
    if (renderer_->screenshotPending()) engine_.runFrame(0.0f);
}

double secondsSinceProcessStart() {
    // Field 22 of /proc/self/stat is the start time in clock ticks since boot; the command
    // name (field 2) is in parentheses and may hold spaces.
    std::ifstream in("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto close = stat.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(stat.substr(close + 2));
    std::string skipped;
    for (int field = 3; field < 22; ++field) fields >> skipped;
    double ticks = 0;
    if (!(fields >> ticks)) return -1;
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double started = ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 - started;
}

}  // namespace app
