// The game's window with its OpenGL 3.3 core context (SDL2).
//
// The app polls SDL's events (the input module does) and hands each one to handleEvent(): the
// window reacts to resizing (the size is remembered in the user's config as "window.width" and
// "window.height"), to the close request (the engine is asked to quit), to the loss of the
// input focus (counted by the engine, Engine::focusLosses) and to F11 or Alt+Enter
// (fullscreen on and off). swap() shows the drawn frame and keeps the frame rate: vertical sync
// and the target frame rate come from engine::Time (vSync, targetFrameRate; the target holds
// only while sync is off).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

union SDL_Event;
struct SDL_Window;

namespace engine {

class Engine;

class Window {
public:
    // Nullptr when no display or no OpenGL 3.3 context is available (logged).
    static std::unique_ptr<Window> open(Engine& engine, const std::string& title, bool fullscreen = false);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void handleEvent(const SDL_Event& event);
    void swap();

    // Drawable size in pixels (differs from the window size on high-density screens).
    int width() const;
    int height() const;
    bool fullscreen() const { return fullscreen_; }
    void setFullscreen(bool on);
    bool closeRequested() const { return closeRequested_; }
    SDL_Window* sdlWindow() const { return window_; }

private:
    Window(Engine& engine, SDL_Window* window, void* context);
    void applySwapInterval();
    void rememberSize(int w, int h);

    Engine& engine_;
    SDL_Window* window_;
    void* context_;
    bool fullscreen_ = false;
    bool closeRequested_ = false;
    int swapInterval_ = -2;        // what was last asked of the driver
    std::uint64_t nextFrame_ = 0;  // performance-counter ticks of the next frame's start
    int pendingWidth_ = 0, pendingHeight_ = 0;
    std::uint64_t pendingSince_ = 0;
};

}  // namespace engine
