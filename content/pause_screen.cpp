#include "content/pause_screen.h"

#include <string>

#include "content/messages.h"
#include "content/palette.h"
#include "content/ui_kit.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"

namespace rovanta {

namespace pal = palette;
using engine::SceneObject;

namespace {

// A full-screen dimmed element that catches the pointer, so nothing of the race below is pressed.
SceneObject& cover(SceneObject& canvas, const char* name) {
    SceneObject& o = ui::element(canvas, name, {0, 0}, {0, 0}, {0, 0});
    o.getComponent<engine::UiRect>()->stretch();
    o.addComponent<engine::UiImage>().color = pal::backdrop;
    return o;
}

void sends(engine::UiButton& button, SceneObject& target, msg::Message message) {
    button.onClick.push_back({&target, std::string(message), {}});
}

}  // namespace

PauseScreen buildPauseScreen(engine::Scene& scene, SceneObject& raceScreens, SceneObject& raceSetUp) {
    PauseScreen p;
    // Top middle, clear of the board (left), the place and clock (right) and the thumbs' buttons.
    // Not focusable, as a rider's button: the arrow keys that ride never walk to it.
    auto& pause = ui::drivingButton(raceScreens, "pause", {0.5f, 0}, {0, 56}, 76, "II", pal::panelRaised);
    sends(pause, raceSetUp, msg::kuchHua);
    p.pauseButton = &pause.object();

    // Above the race's screens and its result panels, below the start-up view.
    SceneObject& canvas = scene.create("pauseUi");
    canvas.addComponent<engine::Canvas>().sortOrder = 4;
    p.canvas = &canvas;

    SceneObject& screen = cover(canvas, "pauseScreen");
    SceneObject& box = ui::element(screen, "panel", {0.5f, 0.5f}, {0, 0}, {480, 420});
    ui::panel(box);
    ui::textAt(box, "title", {0.5f, 0}, {0, 60}, {440, 70}, "PAUSED", pal::textTitle, pal::accent);
    auto& resume = ui::button(box, "resume", {0.5f, 0}, {0, 160}, {320, 70}, "RESUME");
    sends(resume, raceSetUp, msg::resume);
    resume.backKey = true;
    sends(ui::button(box, "restart", {0.5f, 0}, {0, 250}, {320, 70}, "RESTART", pal::secondary), raceSetUp,
          msg::restartGame);
    sends(ui::button(box, "menu", {0.5f, 0}, {0, 340}, {320, 70}, "MENU", pal::secondary), raceSetUp, msg::menu);
    screen.setActive(false);
    p.pauseScreen = &screen;

    SceneObject& loading = cover(canvas, "loading");
    ui::textAt(loading, "text", {0.5f, 0.5f}, {0, 0}, {600, 60}, "LOADING", pal::textHeading);
    loading.setActive(false);
    p.loading = &loading;
    return p;
}

}  // namespace rovanta
