// The game in a real window (under Xvfb in CI) for the tests that look at it: frames at a fixed
// frame time, a click on a named button where a player's mouse would press it, and a screenshot
// read back. Add the systems the scene needs to `engine` (a store), then open the window:
//
//   testsupport::WindowGame game{7};
//   if (!game.open()) GTEST_SKIP() << "no display";
//
// Screenshots go to the test's temporary folder, or to ROVANTA_SHOTS when that names a folder
// to keep them in.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "app/session.h"
#include "engine/core/config.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_system.h"
#include "tests/support/picture.h"

namespace testsupport {

class WindowGame {
public:
    explicit WindowGame(std::uint64_t seed, float frameTime = 1.0f / 30) : engine(seed), frameTime(frameTime) {}

    // False when no window opens (no display): the test skips.
    bool open() {
        // The windowed tests share one X server: a window another test opens takes the focus,
        // which would pause this one's race.
        engine.config().set("game.pauseOnFocusLoss", "false");
        session = std::make_unique<app::Session>(engine, false);
        return session->windowed();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(frameTime);
    }
    engine::Input& input() { return *engine.system<engine::Input>(); }

    // The mouse goes down at the middle of the shown element at this path ("menuKaAzab/mainPanel/play");
    // false when nothing is shown there.
    bool press(const std::string& path) {
        const engine::SceneObject* o = engine.scene().find(path);
        const auto rect = o ? engine.system<engine::UiSystem>()->screenRect(*o) : std::nullopt;
        if (!rect) return false;
        input().setMousePosition(rect->center());
        input().setMouseButton(true);
        return true;
    }
    void release() { input().setMouseButton(false); }
    // Pressed for `held` frames, then let go (it clicks at the next frame). On the X server the
    // tests share, a window of another test coming or going under the real pointer moves the
    // mouse there: the press is held at the button's middle every frame, and a press the button
    // did not take (moved off before it began) is let go and made again.
    bool click(const std::string& path, int held = 2) {
        const engine::SceneObject* o = engine.scene().find(path);
        const auto* button = o ? o->getComponent<engine::UiButton>() : nullptr;
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (!press(path)) return false;
            frames(1);
            if (!button || button->held()) break;
            release();
            frames(1);
        }
        for (int i = 1; i < held; ++i) {
            if (!press(path)) return false;
            frames(1);
        }
        if (!press(path)) return false;
        release();
        return true;
    }

    // The frame drawn `framesAfter` frames on.
    Picture screenshot(const std::string& name, int framesAfter = 2) {
        const char* kept = std::getenv("ROVANTA_SHOTS");
        // Kept under its own name where ROVANTA_SHOTS asks for the pictures; otherwise a name of
        // this process's, removed once read.
        const std::string path =
            kept ? std::string(kept) + "/" + name + ".png"
                 : ::testing::TempDir() + "rovanta_" + std::to_string(::getpid()) + "_" + name + ".png";
        std::remove(path.c_str());
        session->renderer().requestScreenshot(path);
        frames(framesAfter);
        Picture picture = loadPicture(path);
        if (!kept) std::remove(path.c_str());
        return picture;
    }

    engine::Engine engine;
    float frameTime;
    std::unique_ptr<app::Session> session;
};

}  // namespace testsupport
