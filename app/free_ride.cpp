#include "app/free_ride.h"

#include <fmt/format.h>

#include "bike/bike_control.h"
#include "bike/bike_prefab.h"
#include "bike/test_ride.h"
#include "content/bike_meshes.h"
#include "content/world.h"
#include "race/autopilot.h"
#include "race/race_grid.h"
#include "engine/core/engine.h"
#include "engine/core/prefab.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "content/palette.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace app {

namespace pal = rovanta::palette;

void DeviceRider::onCreate() {
    if (auto* bike = object().getComponent<rovanta::BikeControl>()) bike->inputSource = this;
}

void DeviceRider::readInputs(rovanta::BikeControl& bike) {
    auto* input = engine().system<engine::Input>();
    if (!input) return;
    // Throttle on the Vertical axis or the right trigger, foot brake backwards or the left one.
    float throttle = std::max(input->axis("Vertical"), input->axis("TriggerRight"));
    float footBrake = std::max(-input->axis("Vertical"), input->axis("TriggerLeft"));
    bike.accel = throttle > footBrake ? throttle : -footBrake;
    bike.steer = input->axis("Horizontal");
    bike.brake = input->key("space") || input->gamepadButton(1);
    bike.shift = input->key("left shift") || input->gamepadButton(2);
}

void RideHud::onFrame() {
    auto* b = bike.get();
    auto* control = b ? b->getComponent<rovanta::BikeControl>() : nullptr;
    if (!control) return;
    if (speed) speed->text = fmt::format("{:.0f}KPH", control->speed);
    if (gear) {
        // As the race HUD shows an automatic gearbox: forward gears only while moving.
        if (control->currentGear >= 1 && control->speed > 1) {
            gear->text = fmt::format("{}", control->currentGear);
            gear->color = pal::positive;
        } else if (control->speed > 1) {
            gear->text = "R";
            gear->color = pal::danger;
        } else {
            gear->text = "N";
            gear->color = pal::text;
        }
    }
    if (nitro) nitro->fillAmount = control->powerShift / 100.0f;
}

namespace {

engine::UiText& label(engine::Engine& engine, engine::SceneObject& parent, const char* name, float size) {
    auto& o = engine.scene().create(name, &parent);
    o.addComponent<engine::RectTransform>().stretch();
    auto& text = o.addComponent<engine::UiText>();
    text.fontSize = size;
    text.bold = true;
    text.outline = true;
    text.alignH = engine::HAlign::right;
    return text;
}

void buildHud(engine::Engine& engine, engine::SceneObject& bike) {
    auto& scene = engine.scene();
    auto& canvas = scene.create("rideHud");
    canvas.addComponent<engine::Canvas>();
    auto& hud = canvas.addComponent<RideHud>();
    hud.bike = &bike;

    auto& dial = scene.create("dial", &canvas);
    dial.addComponent<engine::RectTransform>().place({1, 1}, {-32, -28}, {320, 150});
    auto& speedBox = scene.create("speedBox", &dial);
    speedBox.addComponent<engine::RectTransform>().stretch(0, 0, 0, 60);
    hud.speed = &label(engine, speedBox, "speed", pal::textTitle);
    auto& gearBox = scene.create("gearBox", &dial);
    gearBox.addComponent<engine::RectTransform>().stretch(0, 80, 0, 20);
    hud.gear = &label(engine, gearBox, "gear", pal::textHeading);

    auto& tank = scene.create("nitroTank", &dial);
    tank.addComponent<engine::RectTransform>().place({1, 1}, {0, 0}, {200, 14});
    auto& back = tank.addComponent<engine::UiImage>();
    back.color = pal::panel;
    back.cornerRadius = 7;
    auto& fill = scene.create("nitroFill", &tank);
    fill.addComponent<engine::RectTransform>().stretch();
    auto& fillImage = fill.addComponent<engine::UiImage>();
    fillImage.color = pal::accentStrong;
    fillImage.cornerRadius = 7;
    fillImage.fillMethod = engine::FillMethod::horizontal;
    hud.nitro = &fillImage;
}

}  // namespace

void buildFreeRide(engine::Engine& engine, int track, bool autopilot) {
    rovanta::WorldObjects world = rovanta::buildWorld(engine);
    const rovanta::TrackObjects& t = world.tracks[track];
    t.root->setActive(true);
    rovanta::RaceGrid riders;
    if (autopilot) riders = rovanta::putRidersOnGrid(engine, world, track);
    engine::Environment air = rovanta::trackEnvironment(world.layouts[track].settings);
    if (auto* renderer = engine.system<engine::Renderer>()) renderer->environment = air;
    engine::Vector3 start = t.playerStart->position() + engine::Vector3{0, 0.8f, 0};
    rovanta::BikeLook look = rovanta::playerBikeLook(track);
    auto& bike = engine::instantiate(engine.scene(), rovanta::bikePrefab("myBike", rovanta::lookPaint(look), look),
                                     start, t.playerStart->rotation());
    if (autopilot) {
        rovanta::enterPlayer(bike);
        rovanta::engageAutopilot(bike, *t.route, true);
        rovanta::releaseRiders(riders);
    } else {
        bike.addComponent<DeviceRider>();
    }

    auto& camera = engine.scene().create("rideCamera");
    // Past the end of the fog everything is the horizon's colour: no need to draw it.
    camera.addComponent<engine::Camera>().farClip = air.fog ? air.fogEnd + 50 : 2000;
    camera.addComponent<rovanta::ChaseView>().target = &bike;
    camera.setPosition(start - t.playerStart->forward() * 6 + engine::Vector3{0, 2.2f, 0});
    buildHud(engine, bike);
}

}  // namespace app
