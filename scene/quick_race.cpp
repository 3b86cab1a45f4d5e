#include "scene/quick_race.h"

#include "bike/bike_control.h"
#include "content/messages.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/store/store.h"
#include "game/starting_cam_set.h"
#include "game/stored_keys.h"
#include "race/autopilot.h"
#include "route/waypoint.h"
#include "scene/ads_set_up.h"
#include "scene/game_scene.h"

namespace rovanta {

void QuickRace::onFrame() {
    auto* store = engine().system<engine::Store>();
    auto* rigObject = rig.get();
    if (!store || !rigObject) return;
    if (!started_) {
        started_ = true;
        keys::write(*store, keys::trackk, track);
        if (laps) keys::write(*store, keys::langar, *laps);
        if (level) keys::write(*store, keys::bwglvl, *level);
        if (vr) {
            // As the menu's choice of VR mode stores it.
            keys::write(*store, keys::vMode, 1);
            keys::write(*store, keys::osc, 1);
        }
        result.level = keys::read(*store, keys::bwglvl);
        result.track = track;
        result.laps = keys::read(*store, keys::langar);
        const bool vrRace = keys::read(*store, keys::vMode) != 0;
        // Skipped with the menu: its VR road's hiding of the banner the ads' start-up shows.
        hideBanner_ = vrRace;
        rigObject->send(vrRace ? msg::vrMode : msg::sMode);
        return;
    }
    if (hideBanner_) hideBanner_ = !hideStartUpBanner();
    auto* control = bike.get() ? bike->getComponent<BikeControl>() : nullptr;
    if (!control || left_) return;
    if (!released_ && control->rrace) {
        released_ = true;
        goAt_ = engine().time().time;
        if (autopilot) bike->send(msg::achaBhaiChaltaHu);
    }
    auto* camSet = rigObject->getComponent<startingCamSet>();
    if (camSet && !camSet->meraSkootar) {
        // The results sent the game back to the menu.
        left_ = true;
        if (endsRun) engine().quit();
        return;
    }
    keepStandings(result, released_ ? engine().time().time - goAt_ : 0);
    keepPlayerTally(result, *bike.get());
    if (auto* assist = bike->getComponent<waypoint>()) result.headOnCrash = result.headOnCrash || assist->aikDafa;
    const bool all = allFinished(result);
    if (all && allFinishedAt_ < 0) allFinishedAt_ = engine().time().time;
    // A head-on crash ends the player's race with the game-over panel: nothing more to wait for.
    if (control->gEnd && gameOverAt_ < 0 && result.headOnCrash) gameOverAt_ = engine().time().time;
    if (endsRun && gameOverAt_ >= 0 && engine().time().time > gameOverAt_ + 4) engine().quit();
    // The player's results and reward come 0 to 3 s after its finish.
    if (endsRun && all && control->gEnd && engine().time().time > allFinishedAt_ + 3.5) engine().quit();
}

QuickRace* startQuickRace(GameScene& scene, int track, std::optional<int> laps, bool autopilot, bool endsRun) {
    if (track < 0 || track > 2 || !scene.bikes[static_cast<std::size_t>(track)] || !scene.rig) return nullptr;
    engine::SceneObject& bike = *scene.bikes[static_cast<std::size_t>(track)];
    engine::log("quick race: track {}", track);
    if (autopilot) {
        if (auto* route = scene.world.tracks[static_cast<std::size_t>(track)].route)
            engageAutopilot(bike, *route, false);
        // The autopilot steers for itself: the route assist stays out of it.
        if (auto* assist = bike.getComponent<waypoint>()) assist->aiwen = true;
    }
    if (!bike.getComponent<PenaltyTally>()) bike.addComponent<PenaltyTally>();
    auto& quick = scene.rig->addComponent<QuickRace>();
    quick.track = track;
    quick.laps = laps;
    quick.autopilot = autopilot;
    quick.endsRun = endsRun;
    quick.rig = scene.rig;
    quick.bike = &bike;
    return &quick;
}

}  // namespace rovanta
