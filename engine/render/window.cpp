#include "engine/render/window.h"

#include <SDL.h>

#include <algorithm>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

namespace {
constexpr int kDefaultWidth = 1280;
constexpr int kDefaultHeight = 720;
constexpr int kMinSize = 320;
}  // namespace

std::unique_ptr<Window> Window::open(Engine& engine, const std::string& title, bool fullscreen) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("window: no video: {}", SDL_GetError());
        return nullptr;
    }
    // Without a display SDL falls back to drivers nobody can see (offscreen, dummy). A window
    // there would run unseen for ever; only take them when SDL_VIDEODRIVER asks for them.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    std::string_view name = driver ? driver : "";
    if ((name == "offscreen" || name == "dummy" || name == "evdev") && !(asked && *asked)) {
        log("window: no display (only the {} video driver)", name);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);  // shadows blend once where they overlap

    // Never more than the display can show (a mistyped size of 100000 would ask for gigabytes
    // and a few frames a second); without a display's bounds, a 4K screen's size.
    const Config& config = engine.config();
    SDL_Rect usable{0, 0, 3840, 2160};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w < kMinSize || usable.h < kMinSize) {
        usable = {0, 0, 3840, 2160};
    }
    int w = std::clamp(config.getInt("window.width", kDefaultWidth), kMinSize, usable.w);
    int h = std::clamp(config.getInt("window.height", kDefaultHeight), kMinSize, usable.h);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window) {
        log("window: cannot open: {}", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window, kMinSize, kMinSize * 9 / 16);
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        log("window: no OpenGL 3.3 core context: {}", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GL_MakeCurrent(window, context);
    std::unique_ptr<Window> out(new Window(engine, window, context));
    out->fullscreen_ = fullscreen;
    out->applySwapInterval();
    return out;
}

Window::Window(Engine& engine, SDL_Window* window, void* context)
    : engine_(engine), window_(window), context_(context) {}

Window::~Window() {
    // Closing within half a second of a resize would otherwise lose the new size. This uses
    // engine_, so the engine must outlive the window.
    if (pendingWidth_ > 0) rememberSize(pendingWidth_, pendingHeight_);
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int Window::width() const {
    int w = 0, h = 0;
    // Pixels, which on a high-density display can outnumber the window units that resize events
    // report and the config stores.
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int Window::height() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

void Window::setFullscreen(bool on) {
    if (on == fullscreen_) return;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        log("window: fullscreen {}: {}", on, SDL_GetError());
        return;
    }
    // Set only after SDL has agreed, so a failed switch leaves the flag true to the screen and can
    // be tried again.
    fullscreen_ = on;
}

void Window::handleEvent(const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        closeRequested_ = true;
        engine_.quit();
        return;
    }
    if (event.type == SDL_WINDOWEVENT && event.window.windowID == SDL_GetWindowID(window_)) {
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
            closeRequested_ = true;
            engine_.quit();
        } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            engine_.noteFocusLost();
        } else if (event.window.event == SDL_WINDOWEVENT_RESIZED && !fullscreen_) {
            // Written a moment after the last resize, not for every step of a drag.
            pendingWidth_ = event.window.data1;
            pendingHeight_ = event.window.data2;
            pendingSince_ = SDL_GetPerformanceCounter();
        }
        return;
    }
    if (event.type == SDL_KEYDOWN && !event.key.repeat) {
        SDL_Keycode k = event.key.keysym.sym;
        bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
        if (k == SDLK_F11 || (alt && (k == SDLK_RETURN || k == SDLK_KP_ENTER))) setFullscreen(!fullscreen_);
    }
}

void Window::rememberSize(int w, int h) {
    // A width of zero means nothing is pending. It is cleared before the early return below, or
    // swap() would come back here every frame.
    pendingWidth_ = 0;
    Config& config = engine_.config();
    if (config.getInt("window.width") == w && config.getInt("window.height") == h) return;
    config.set("window.width", std::to_string(w));
    config.set("window.height", std::to_string(h));
    // Both in one write: a file with a new width and the old height is a size nobody chose.
    if (!config.userFile().empty()) {
        config.saveToUserFile({{"window.width", std::to_string(w)}, {"window.height", std::to_string(h)}});
    }
}

void Window::applySwapInterval() {
    int wanted = engine_.time().vSync ? 1 : 0;
    // swap() calls this every frame, so an unchanged setting must cost nothing. The wish is
    // recorded before the driver answers, so a refusal is logged once and not on each frame.
    if (wanted == swapInterval_) return;
    swapInterval_ = wanted;
    // Adaptive sync first (late frames tear instead of halving the rate), then plain.
    if (wanted == 1 && SDL_GL_SetSwapInterval(-1) == 0) return;
    if (SDL_GL_SetSwapInterval(wanted) != 0) log("window: swap interval {}: {}", wanted, SDL_GetError());
}

void Window::swap() {
    applySwapInterval();
    SDL_GL_SwapWindow(window_);

    const std::uint64_t freq = SDL_GetPerformanceFrequency();
    std::uint64_t now = SDL_GetPerformanceCounter();
    if (pendingWidth_ > 0 && now - pendingSince_ > freq / 2) rememberSize(pendingWidth_, pendingHeight_);

    int target = engine_.time().pacedFrameRate();
    if (target <= 0) {
        // Forgets the schedule, so pacing starts afresh when a limit is set again.
        nextFrame_ = 0;
        return;
    }
    // Counter ticks per frame: at 1,000,000,000 ticks a second and a target of 60, 16,666,666.
    const std::uint64_t period = freq / static_cast<std::uint64_t>(std::clamp(target, 1, 1000));
    // nextFrame_ still holds the previous frame's due time. With a period of 10 ms and that time
    // at 100, arriving at 105 keeps the beat and waits until 110; arriving at 115 restarts from
    // there and waits until 125, so a long stall is not followed by a burst of unpaced frames.
    if (nextFrame_ == 0 || now > nextFrame_ + period) nextFrame_ = now;  // first frame, or fell behind
    nextFrame_ += period;
    // Sleep most of the wait, then spin the last bit: sleeps overshoot by about a millisecond.
    while (true) {
        now = SDL_GetPerformanceCounter();
        if (now >= nextFrame_) break;
        // Whole milliseconds, rounded down: with 7 left it sleeps 5 and looks again, and with 2 or
        // fewer it spins.
        std::uint64_t leftMs = (nextFrame_ - now) * 1000 / freq;
        if (leftMs > 2) SDL_Delay(static_cast<Uint32>(leftMs - 2));
    }
}

}  // namespace engine
