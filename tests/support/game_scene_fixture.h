// The game run headless as the scene tests need it: an engine with a memory store holding what
// the menu would have stored, on a fresh race blackboard, and the headless session; with the
// game's one scene built on it (the menu on its first frame), races and levels started as the
// shop's start button starts them, or the quick race. Frames last 1/60 s.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/session.h"
#include "bike/bike_control.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/store/memory_store.h"
#include "engine/ui/ui_text.h"
#include "game/omni.h"
#include "game/starting_cam_set.h"
#include "game/stored_keys.h"
#include "scene/game_scene.h"
#include "scene/quick_race.h"
#include "tests/support/message_log.h"

namespace testsupport {

// What the menu leaves stored for a race: the track, the lap setting and the level when given,
// and the display mode.
struct StoredChoice {
    int track = 0;
    std::optional<int> laps;
    std::optional<int> level;
    bool vr = false;
};

struct HeadlessGame {
    engine::Engine engine;
    engine::MemoryStore& store;
    std::unique_ptr<app::Session> session;

    HeadlessGame(std::uint64_t seed, const StoredChoice& choice)
        : engine(seed), store(engine.addSystem<engine::MemoryStore>()) {
        namespace keys = rovanta::keys;
        rovanta::omniReset();
        keys::write(store, keys::trackk, choice.track);
        if (choice.laps) keys::write(store, keys::langar, *choice.laps);
        if (choice.level) keys::write(store, keys::bwglvl, *choice.level);
        keys::write(store, keys::vMode, choice.vr ? 1 : 0);
        session = std::make_unique<app::Session>(engine, true);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(1.0f / 60.0f);
    }
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
};

struct GameSceneFixture : HeadlessGame {
    rovanta::GameScene scene;

    explicit GameSceneFixture(const StoredChoice& choice)
        : HeadlessGame(7, choice), scene(rovanta::buildGameScene(engine)) {}

    rovanta::startingCamSet& camSet() { return *scene.camSet; }
    // The menu's first frame, then the shop's start button: "sMode" (simple) or "vrMode".
    void start(const char* mode = "sMode") {
        frames(1);
        scene.rig->send(mode);
        frames(1);
    }
    // The quick race of `--quick-race`, set up now; it starts the race after the menu's frame.
    rovanta::QuickRace* startQuickRace(int track, int laps, bool autopilot) {
        return rovanta::startQuickRace(scene, track, laps, autopilot);
    }
    // The bike of the race running now; null at the menu.
    rovanta::BikeControl* player() {
        auto* bike = camSet().meraSkootar.get();
        return bike ? bike->getComponent<rovanta::BikeControl>() : nullptr;
    }
};

// What the game asks of the ads controller, heard beside the real one on its object
// ("AdsManager", made here when the scene has none).
inline MessageLog& hearAds(engine::Scene& scene) {
    engine::SceneObject* ads = scene.find("AdsManager");
    if (!ads) ads = &scene.create("AdsManager");
    return ads->addComponent<MessageLog>("ShowInterstitialAd", "ShowBannerAd", "ShowBigBannerAd", "HideBannerAd",
                                         "HideBigBannerAd");
}

inline bool shown(const engine::ObjectRef& ref) { return ref && ref->activeInHierarchy(); }

inline std::string text(const engine::ObjectRef& ref) {
    auto* t = ref ? ref->getComponent<engine::UiText>() : nullptr;
    return t ? t->text : "<none>";
}

}  // namespace testsupport
