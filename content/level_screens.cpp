#include "content/level_screens.h"

#include <string>

#include "content/messages.h"
#include "content/palette.h"
#include "content/ui_kit.h"
#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"

namespace rovanta {

namespace pal = palette;
using engine::Color;
using engine::SceneObject;
using engine::Vector2;
using ui::element;
using ui::panel;
using ui::textAt;

namespace {

// A panel that its own buttons close.
class ClosingPanel : public engine::Behaviour<ClosingPanel> {
public:
    static void describe(engine::Handlers<ClosingPanel>& h) { h.on(msg::close, &ClosingPanel::close); }
    void close() { object().setActive(false); }
};

}  // namespace

LevelScreens buildLevelScreens(SceneObject& canvas, SceneObject& raceSetUp) {
    LevelScreens s;

    SceneObject& objective = element(canvas, "objectives", {0.5f, 0.5f}, {0, 170}, {640, 230});
    panel(objective);
    s.objectiveNum =
        &textAt(objective, "objectiveNum", {0.5f, 0}, {0, 20}, {600, 50}, "", pal::textHeading, pal::accent);
    s.objectiveText = &textAt(objective, "objectiveText", {0.5f, 0}, {0, 74}, {600, 140}, "", pal::textBody);
    objective.setActive(false);
    s.objectives = &objective;

    // Top right, where a race shows its place and clock (a level has neither): clear of the
    // banner and the pause button at the top middle.
    SceneObject& hud = element(canvas, "bwgUI", {1, 0}, {-16, 16}, {250, 172});
    panel(hud, Color(pal::panel.r, pal::panel.g, pal::panel.b, 0.8f));
    textAt(hud, "clockLabel", {0, 0}, {18, 10}, {214, 30}, "TIME", pal::textSmall, pal::textMuted,
           engine::HAlign::left);
    s.ttiimmeeText = &textAt(hud, "ttiimmeeText", {0, 0}, {18, 36}, {214, 46}, "00:00", pal::textHeading, pal::text,
                             engine::HAlign::left);
    textAt(hud, "takkarLabel", {0, 0}, {18, 90}, {214, 30}, "COLLISIONS", pal::textSmall, pal::textMuted,
           engine::HAlign::left);
    s.takkarText = &textAt(hud, "takkarText", {0, 0}, {18, 116}, {214, 46}, "0 / --", pal::textHeading, pal::text,
                           engine::HAlign::left);
    hud.setActive(false);
    s.bwgUI = &hud;

    // On a canvas of its own above the menu: the race is switched off behind it.
    SceneObject& winCanvas = canvas.scene().create("winUi");
    winCanvas.addComponent<engine::Canvas>().sortOrder = 3;
    // Over a backdrop that keeps the pointer off the menu shown behind it.
    SceneObject& win = canvas.scene().create("winPanel", &winCanvas);
    win.addComponent<engine::UiRect>().stretch();
    win.addComponent<engine::UiImage>().color = pal::backdrop;
    win.addComponent<ClosingPanel>();
    SceneObject& box = element(win, "box", {0.5f, 0.5f}, {0, 0}, {560, 300});
    panel(box);
    textAt(box, "title", {0.5f, 0}, {0, 26}, {520, 70}, "LEVEL PASSED", pal::textTitle, pal::positive);
    textAt(box, "next", {0.5f, 0}, {0, 100}, {520, 40}, "The next level is open", pal::textBody, pal::textMuted);
    // Each button closes its panel, then sends its message.
    ui::button(box, "replay", {0.5f, 1}, {-130, -30}, {230, 70}, "REPLAY", pal::secondary).onClick = {
        {&win, std::string(msg::close), {}}, {&raceSetUp, std::string(msg::restartGame), {}}};
    auto& levels = ui::button(box, "menu", {0.5f, 1}, {130, -30}, {230, 70}, "LEVELS");
    levels.onClick = {{&win, std::string(msg::close), {}}, {&raceSetUp, std::string(msg::gotoMenu), {}}};
    levels.backKey = true;
    win.setActive(false);
    s.winPanel = &win;
    return s;
}

}  // namespace rovanta
