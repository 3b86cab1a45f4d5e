/*
 * Builds the demo's panel as a tree of scene objects and keeps its texts current. The builder
 * hands DemoHud pointers to two text components: each frame rewrites the figures through one, and
 * a click rewrites the button's caption through the other. The click travels by message name to
 * the canvas object, so DemoHud has to sit on that same object to receive it.
 */
#include "app/demo_hud.h"

#include <fmt/format.h>

#include "content/messages.h"
#include "content/palette.h"
#include "engine/core/engine.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"

namespace app {

namespace pal = rovanta::palette;

void DemoHud::toggleSlowMotion() {
    ++clicks;
    auto& t = engine().time();
    t.timeScale = t.timeScale < 1.0f ? 1.0f : 0.25f;
    // The caption names what the next click does, not the current state: at 0.25 it reads "Normal
    // speed".
    if (buttonLabel) buttonLabel->text = t.timeScale < 1.0f ? "Normal speed" : "Slow motion";
}

void DemoHud::onFrame() {
    const auto& t = engine().time();
    // Moves the average a tenth of the way to the newest frame time: from 1/60 s, one frame of
    // 1/30 s gives 0.0183 s, shown as 55 fps. Real time keeps the figure independent of the time
    // scale. Starting above zero and mixing in positive times only keeps the division below
    // finite.
    if (t.realDeltaTime > 0) smoothedFrame_ += (t.realDeltaTime - smoothedFrame_) * 0.1f;
    if (!figures) return;
    int drawCalls = 0;
    // Without a renderer the count stays 0.
    if (auto* r = engine().system<engine::Renderer>()) drawCalls = r->stats().drawCalls;
    figures->text =
        fmt::format("{:.0f} fps   {} draw calls   time x{:.2f}", 1.0f / smoothedFrame_, drawCalls, t.timeScale);
}

DemoHud& buildDemoHud(engine::Engine& engine) {
    auto& scene = engine.scene();
    auto& canvasObject = scene.create("demoHud");
    canvasObject.addComponent<engine::Canvas>();
    auto& hud = canvasObject.addComponent<DemoHud>();

    auto& panel = scene.create("panel", &canvasObject);
    panel.addComponent<engine::UiRect>().place({0, 0}, {24, 24}, {560, 200});
    auto& panelImage = panel.addComponent<engine::UiImage>();
    panelImage.color = pal::panel;
    panelImage.cornerRadius = pal::cornerLarge;

    auto& title = scene.create("title", &panel);
    title.addComponent<engine::UiRect>().stretch(24, 16, 24, 140);
    auto& titleText = title.addComponent<engine::UiText>();
    titleText.text = "Rovanta engine demo";
    titleText.fontSize = pal::textHeading;
    titleText.bold = true;
    titleText.alignH = engine::HAlign::left;

    auto& figures = scene.create("figures", &panel);
    figures.addComponent<engine::UiRect>().stretch(24, 68, 24, 96);
    auto& figuresText = figures.addComponent<engine::UiText>();
    figuresText.fontSize = pal::textSmall;
    figuresText.color = pal::textMuted;
    figuresText.alignH = engine::HAlign::left;
    hud.figures = &figuresText;

    auto& button = scene.create("slowMotionButton", &panel);
    button.addComponent<engine::UiRect>().place({0, 1}, {24, -20}, {260, 64});
    auto& buttonImage = button.addComponent<engine::UiImage>();
    buttonImage.color = pal::accent;
    buttonImage.cornerRadius = pal::cornerSmall;
    auto& uiButton = button.addComponent<engine::UiButton>();
    uiButton.onClick.push_back({canvasObject.ref(), std::string(rovanta::msg::toggleSlowMotion), {}});

    auto& label = scene.create("label", &button);
    label.addComponent<engine::UiRect>().stretch();
    auto& labelText = label.addComponent<engine::UiText>();
    labelText.text = "Slow motion";
    labelText.bold = true;
    labelText.color = pal::textOnAccent;
    hud.buttonLabel = &labelText;
    return hud;
}

}  // namespace app
