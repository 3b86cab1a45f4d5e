#include "scene/pause_set_up.h"

#include <string>

#include "bike/bike_control.h"
#include "content/messages.h"
#include "content/pause_screen.h"
#include "engine/audio/audio_source.h"
#include "engine/core/config.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/ui/ui_button.h"
#include "frontend/on_screen_controls.h"
#include "scene/game_scene.h"

namespace rovanta {

namespace {

// The riding HUD is built relaying to its bike (the free ride rides so); in the game's races the
// buttons speak to the race set-up, which hands each relay to the bike of the race, the camera
// button through its own operation.
void relayThrough(const RidingHudObjects& hud, engine::SceneObject& raceSetUp) {
    for (const engine::ObjectRef* ref : {&hud.accelerate, &hud.brake, &hud.nitro, &hud.camera}) {
        auto* button = ref->get() ? ref->get()->getComponent<engine::UiButton>() : nullptr;
        if (!button) continue;
        for (auto* bindings : {&button->onPress, &button->onRelease}) {
            for (engine::UiBinding& b : *bindings) {
                b.target = &raceSetUp;
                if (b.method == msg::camChange.name) b.method = std::string(msg::ccam);
            }
        }
    }
}

}  // namespace

onScreenControls& setUpPause(engine::Engine& engine, const GameScene& game) {
    engine::SceneObject& rig = *game.rig;
    auto& controls = rig.addComponent<onScreenControls>();
    const PauseScreen screen = buildPauseScreen(engine.scene(), *game.screens.canvas.get(), rig);
    controls.pauseScreen = screen.pauseScreen;
    controls.loading = screen.loading;
    controls.pauseOnFocusLoss = engine.config().getBool("game.pauseOnFocusLoss", true);
    if (auto* click = game.menu.btnSfx.get()) controls.btnSfx = click->getComponent<engine::AudioSource>();
    for (std::size_t i = 0; i < game.bikes.size(); ++i) {
        engine::SceneObject* bike = game.bikes[i];
        if (!bike) continue;
        controls.tamamSkootars[i] = bike;
        relayThrough(bike->getComponent<BikeControl>()->hud, rig);
    }
    return controls;
}

}  // namespace rovanta
