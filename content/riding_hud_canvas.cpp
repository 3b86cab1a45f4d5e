#include "content/riding_hud_canvas.h"

#include "content/messages.h"
#include "content/palette.h"
#include "content/ui_kit.h"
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

namespace {

constexpr float kDial = 200;    // canvas units across
constexpr float kButton = 150;  // the round driving buttons

SceneObject& element(engine::Scene& scene, SceneObject& parent, const char* name, engine::UiRect** rt = nullptr) {
    SceneObject& o = scene.create(name, &parent);
    auto& t = o.addComponent<engine::UiRect>();
    if (rt) *rt = &t;
    return o;
}

// A corner radius of half the size turns the square image into a circle, so `size` has to match
// what the layout gives the element. The image takes no raycasts, so the dial's discs don't catch
// touches.
engine::UiImage& disc(SceneObject& o, Color color, float size) {
    auto& image = o.addComponent<engine::UiImage>();
    image.color = color;
    image.cornerRadius = size / 2;
    image.raycastTarget = false;
    return image;
}

engine::UiText& label(SceneObject& o, float size, Color color = pal::text) { return ui::label(o, "", size, color); }

// Sends `pressed` to the target as the button goes down and `released` (when given) as it comes up.
SceneObject& relay(engine::UiButton& button, SceneObject& target, msg::Message pressed, msg::Message released) {
    button.onPress.push_back({&target, std::string(pressed), {}});
    if (!released.name.empty()) button.onRelease.push_back({&target, std::string(released), {}});
    return button.object();
}

}  // namespace

RidingHudObjects buildRidingHud(engine::Scene& scene, SceneObject& relayTarget) {
    RidingHudObjects hud;
    SceneObject& canvas = scene.create("ridingHud");
    canvas.addComponent<engine::Canvas>();
    hud.canvas = &canvas;

    engine::UiRect* rt = nullptr;
    SceneObject& dial = element(scene, canvas, "dial", &rt);
    rt->place({1, 1}, {-40 - kButton - 24, -8}, {kDial, kDial});
    disc(dial, pal::panel, kDial).borderWidth = 3;
    dial.getComponent<engine::UiImage>()->borderColor = pal::panelBorder;

    // The scale: three quarters of a turn clockwise from six o'clock (0 revolutions) to three
    // o'clock; the needle points up at 3500 and the red zone starts at 4000.
    SceneObject& face = element(scene, dial, "dialFace", &rt);
    rt->stretch(14, 14, 14, 14);
    auto& scale = disc(face, pal::accent, kDial - 28);
    scale.fillMethod = engine::FillMethod::radial;
    scale.fillStartAngle = 180;
    scale.fillAmount = 0.75f;
    SceneObject& red = element(scene, dial, "redZone", &rt);
    rt->stretch(14, 14, 14, 14);
    auto& redZone = disc(red, pal::accentStrong, kDial - 28);
    redZone.fillMethod = engine::FillMethod::radial;
    redZone.fillStartAngle = 25;  // 4000 / 20 - 175
    redZone.fillAmount = 65.0f / 360.0f;
    SceneObject& hub = element(scene, dial, "dialHub", &rt);
    rt->stretch(24, 24, 24, 24);
    disc(hub, pal::panel, kDial - 48);

    // The needle turns about its foot at the dial's centre; only its outer part, over the scale,
    // is drawn, so it never crosses the figures in the middle.
    SceneObject& needle = element(scene, dial, "tachometerNeedle", &rt);
    rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
    rt->pivot = {0.5f, 1};
    rt->sizeDelta = {6, kDial / 2 - 8};
    needle.setLocalEulerAngles({0, 0, 180});
    SceneObject& pointer = element(scene, needle, "pointer", &rt);
    rt->anchorMin = {0, 0};  // the tip end: the needle's top, away from its foot
    rt->anchorMax = {1, 0};
    rt->pivot = {0.5f, 0};
    rt->anchoredPosition = {0, 0};
    rt->sizeDelta = {0, 36};
    auto& needleImage = pointer.addComponent<engine::UiImage>();
    needleImage.color = pal::danger;
    needleImage.cornerRadius = 3;
    needleImage.raycastTarget = false;
    hud.tachometerNeedle = &needle;

    SceneObject& number = element(scene, dial, "speedText", &rt);
    rt->place({0.5f, 0.5f}, {0, -10}, {kDial, 60});
    label(number, pal::textTitle);
    hud.speedText = &number;
    SceneObject& kph = element(scene, dial, "speedTxt", &rt);
    rt->place({0.5f, 0.5f}, {-kDial * 0.12f, 30}, {kDial * 0.5f, 26});
    label(kph, pal::textSmall, pal::textMuted);
    hud.speedTxt = &kph;
    SceneObject& gear = element(scene, dial, "GearText", &rt);
    // In the quarter between three and six o'clock, which the scale leaves free.
    rt->place({0.5f, 0.5f}, {kDial * 0.27f, kDial * 0.27f}, {60, 44});
    label(gear, pal::textHeading);
    hud.GearText = &gear;

    // Right thumb: accelerate, nitro above it; left thumb: brake, the camera above it.
    SceneObject& pepsi = element(scene, canvas, "pepsi", &rt);
    rt->stretch();
    hud.pepsi = &pepsi;
    hud.accelerate = &relay(ui::drivingButton(pepsi, "accelerate", {1, 1}, {-40, -40}, kButton, "GAS", pal::positive),
                            relayTarget, msg::rrrr, msg::rroo);
    hud.nitro =
        &relay(ui::drivingButton(pepsi, "nitro", {1, 1}, {-40, -40 - kButton - 24}, kButton, "NITRO", pal::secondary),
               relayTarget, msg::ssss, msg::ssoo);
    hud.brake = &relay(ui::drivingButton(pepsi, "brake", {0, 1}, {40, -40}, kButton, "BRAKE", pal::danger), relayTarget,
                       msg::bbbb, msg::bboo);
    hud.camera =
        &relay(ui::drivingButton(canvas, "camera", {0, 1}, {40, -40 - kButton - 24}, 110, "CAM", pal::panelRaised),
               relayTarget, msg::camChange, {});
    return hud;
}

VrReadoutObjects buildVrReadout(SceneObject& parent) {
    VrReadoutObjects r;
    SceneObject& canvas = parent.scene().create("vrReadout", &parent);
    canvas.addComponent<engine::UiRect>().sizeDelta = {300, 120};
    auto& c = canvas.addComponent<engine::Canvas>();
    c.mode = engine::CanvasMode::world;
    c.setEnabled(false);
    r.canvas = &canvas;
    SceneObject& face = ui::element(canvas, "face", {0.5f, 0.5f}, {0, 0}, {300, 120});
    ui::panel(face, Color(pal::panel.r, pal::panel.g, pal::panel.b, 0.8f));
    r.speedText = &ui::textAt(face, "speedText", {0, 0.5f}, {24, -8}, {150, 80}, "0", pal::textTitle, pal::text,
                              engine::HAlign::right);
    ui::textAt(face, "kph", {0, 0.5f}, {24, 36}, {150, 26}, "KPH", pal::textSmall, pal::textMuted,
               engine::HAlign::right);
    r.GearText = &ui::textAt(face, "GearText", {1, 0.5f}, {-24, 0}, {80, 80}, "N", pal::textTitle);
    return r;
}

}  // namespace rovanta
