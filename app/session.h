// The engine's systems for one run of the program, windowed or headless, and the glue between
// them: window events from the input module reach the window, pointers and typed text reach the
// UI, the UI is drawn by the renderer, and the first camera is the audio listener.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/runner.h"

namespace engine {
class Engine;
class Renderer;
class Window;
}  // namespace engine

namespace app {

class Session {
public:
    // Windowed unless `headless`; a run that cannot open a window goes on headless (logged).
    Session(engine::Engine& engine, bool headless);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    bool windowed() const { return window_ != nullptr; }
    engine::Renderer& renderer() const { return *renderer_; }

    // Windowed: draws the loading view as the first frame, at once, before the scene is built.
    void showLoadingView();
    // Writes a PNG of the frame at this game time (windowed runs only).
    void screenshotAt(std::string path, double seconds);
    // A screenshot was asked for and was not written (no window, or the file failed).
    bool screenshotFailed() const { return screenshotWanted_ && !screenshotWritten_; }
    // Runs frames until a limit is reached or the game quits: real frame times in a window,
    // the fixed frame time headless.
    void run(const RunLimits& limits);

    // Windowed runs: seconds from process start until the first frame was shown (-1 before),
    // until the first frame of the built scene (the first view, answering the player) was
    // shown, and the real time of every frame after the first, in seconds.
    double firstFrameSeconds() const { return firstFrameSeconds_; }
    double firstViewSeconds() const { return firstViewSeconds_; }
    const std::vector<float>& frameTimes() const { return frameTimes_; }

private:
    void takeScreenshotWhenDue();

    engine::Engine& engine_;
    std::unique_ptr<engine::Window> window_;
    engine::Renderer* renderer_ = nullptr;
    std::string screenshotPath_;
    double screenshotTime_ = 0;
    bool screenshotWanted_ = false;
    bool screenshotWritten_ = false;
    double firstFrameSeconds_ = -1;
    double firstViewSeconds_ = -1;
    std::vector<float> frameTimes_;
};

// Seconds since this process started (from the kernel's start time, to 10 ms).
double secondsSinceProcessStart();

}  // namespace app
