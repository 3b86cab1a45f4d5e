/*
 * Starts a race on a chosen track without the menu, follows it frame by frame and turns its
 * outcome into JSON. startQuickRace puts a QuickRace component on the scene's rig and a
 * PenaltyTally on the bike. The component's first frame stores the choices and sends the start
 * message; later frames note the release, copy the bike's figures and the standings into result,
 * and quit the engine when endsRun is set and the race is over. The quickRace functions format
 * that result.
 */
#include "app/quick_race.h"

#include <fmt/format.h>

#include "app/report.h"
#include "bike/bike_control.h"
#include "bike/safety_net.h"
#include "content/countries.h"
#include "content/messages.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/store/store.h"
#include "game/game_scene.h"
#include "game/omni.h"
#include "game/starting_cam_set.h"
#include "game/stored_keys.h"
#include "race/autopilot.h"
#include "route/waypoint.h"

namespace app {

void PenaltyTally::describe(engine::Handlers<PenaltyTally>& h) {
    // Both messages feed the same counter, so penalties is their sum.
    h.on(rovanta::msg::specialSaza, &PenaltyTally::count).on(rovanta::msg::specialSazaRoad, &PenaltyTally::count);
}

void QuickRace::onFrame() {
    auto* store = engine().system<engine::Store>();
    auto* rigObject = rig.get();
    if (!store || !rigObject) return;
    if (!started_) {
        started_ = true;
        // The choices are stored before sMode is sent, so whatever handles the message finds them
        // in place.
        rovanta::keys::write(*store, rovanta::keys::trackk, track);
        if (laps) rovanta::keys::write(*store, rovanta::keys::langar, *laps);
        if (level) rovanta::keys::write(*store, rovanta::keys::bwglvl, *level);
        // Read back rather than copied from the options: when laps or level was not given, the
        // stored value stands and is the one to report.
        result.level = rovanta::keys::read(*store, rovanta::keys::bwglvl);
        result.track = track;
        result.laps = rovanta::keys::read(*store, rovanta::keys::langar);
        rigObject->send(rovanta::msg::sMode);
        return;
    }
    auto* control = bike.get() ? bike->getComponent<rovanta::BikeControl>() : nullptr;
    if (!control || left_) return;
    // Happens once, on the first frame that shows rrace set. goAt_ is the zero point of the
    // riders' finish times.
    if (!released_ && control->rrace) {
        released_ = true;
        goAt_ = engine().time().time;
        if (autopilot) bike->send(rovanta::msg::achaBhaiChaltaHu);
    }
    auto* camSet = rigObject->getComponent<rovanta::startingCamSet>();
    if (camSet && !camSet->meraSkootar) {
        // The results sent the game back to the menu.
        left_ = true;
        if (endsRun) engine().quit();
        return;
    }
    keepStandings();
    if (auto* net = bike->getComponent<rovanta::SafetyNet>()) result.rescues = net->rescues;
    result.reward = control->reward;
    result.collisions = control->takkarHappen;
    result.nearMissBonus = control->nakhra;
    if (auto* tally = bike->getComponent<PenaltyTally>()) result.penalties = tally->started;
    // Once true it stays true, even if aikDafa is cleared again.
    if (auto* assist = bike->getComponent<rovanta::waypoint>()) result.headOnCrash = result.headOnCrash || assist->aikDafa;
    if (track == 2) result.levelPassed = control->levelJudged && !control->aaaaaa;
    // Track 2's level challenge is the player's alone.
    const std::size_t racers = track == 2 ? 1 : result.riders.size();
    bool all = true;
    for (std::size_t k = 0; k < racers; ++k) all = all && result.riders[k].finishPlace > 0;
    // A negative time means "not yet", so only the first frame with everyone home sets it.
    if (all && allFinishedAt_ < 0) allFinishedAt_ = engine().time().time;
    // A head-on crash ends the player's race with the game-over panel: nothing more to wait for.
    if (control->gEnd && gameOverAt_ < 0 && result.headOnCrash) gameOverAt_ = engine().time().time;
    // Counted in game time: a crash noted at 50 s ends the run on the first frame past 54 s.
    if (endsRun && gameOverAt_ >= 0 && engine().time().time > gameOverAt_ + 4) engine().quit();
    // The player's results and reward come 0 to 3 s after its finish.
    if (endsRun && all && control->gEnd && engine().time().time > allFinishedAt_ + 3.5) engine().quit();
}

void QuickRace::keepStandings() {
    for (int k = 0; k < 8; ++k) {
        RiderResult& r = result.riders[static_cast<std::size_t>(k)];
        r.name = rovanta::omni::naamKiList[static_cast<std::size_t>(k)];
        const int country = rovanta::omni::mulk[static_cast<std::size_t>(k)];
        const auto& all = rovanta::countries();
        // An index outside the country list gives an empty name instead of reading past the list.
        r.country = country >= 0 && country < static_cast<int>(all.size()) ? all[static_cast<std::size_t>(country)].name : "";
        r.lapsCrossed = rovanta::omni::lap(k);
        const int place = rovanta::omni::finishPosition(k);
        // Must come before finishPlace is overwritten, since the change from 0 to a place marks
        // the finish. Released at 12 s and placed at 95.5 s, a rider gets 83.5 s.
        if (place > 0 && r.finishPlace == 0) r.finishTime = released_ ? engine().time().time - goAt_ : 0;
        r.finishPlace = place;
    }
    result.playerPlace = result.riders[0].finishPlace;
}

QuickRace* startQuickRace(rovanta::GameScene& scene, int track, std::optional<int> laps, bool autopilot,
                          bool endsRun) {
    // The range is tested first because track indexes the arrays. The caller must handle null,
    // which also covers a track without a bike and a scene without a rig.
    if (track < 0 || track > 2 || !scene.bikes[static_cast<std::size_t>(track)] || !scene.rig) return nullptr;
    engine::SceneObject& bike = *scene.bikes[static_cast<std::size_t>(track)];
    engine::log("quick race: track {}", track);
    if (autopilot) {
        if (auto* route = scene.world.tracks[static_cast<std::size_t>(track)].route)
            rovanta::engageAutopilot(bike, *route, false);
        // The autopilot steers for itself: the route assist stays out of it.
        if (auto* assist = bike.getComponent<rovanta::waypoint>()) assist->aiwen = true;
    }
    if (!bike.getComponent<PenaltyTally>()) bike.addComponent<PenaltyTally>();
    // The rig owns the component, and the returned pointer only refers to it. level is not set
    // here, so a caller who wants one sets it before the first onFrame.
    auto& quick = scene.rig->addComponent<QuickRace>();
    quick.track = track;
    quick.laps = laps;
    quick.autopilot = autopilot;
    quick.endsRun = endsRun;
    quick.rig = scene.rig;
    quick.bike = &bike;
    return &quick;
}

std::string quickRaceRiders(const QuickRaceResult& r) {
    std::string out = "[";
    for (std::size_t k = 0; k < r.riders.size(); ++k) {
        const RiderResult& x = r.riders[k];
        out += fmt::format("{}\n    {{\"name\": {}, \"country\": {}, \"finishPlace\": {}, \"lapsCrossed\": {}, \"finishTime\": {}}}",
                           k ? "," : "", jsonString(x.name), jsonString(x.country), x.finishPlace, x.lapsCrossed,
                           x.finishTime < 0 ? std::string("null") : fmt::format("{:.2f}", x.finishTime));
    }
    return out + "\n  ]";
}

std::string quickRaceLevel(const QuickRaceResult& r) {
    // The reward shows as 0 unless the level was passed, whatever r.reward holds.
    return fmt::format("{{\"number\": {}, \"passed\": {}, \"reward\": {}}}", r.level, r.levelPassed ? "true" : "false",
                       r.levelPassed ? r.reward : 0);
}

std::string quickRacePlayer(engine::Engine& engine, const QuickRaceResult& r) {
    auto* store = engine.system<engine::Store>();
    const int rokra = store ? rovanta::keys::read(*store, rovanta::keys::rokra) : 0;
    const int pakkiRozi = store ? rovanta::keys::read(*store, rovanta::keys::pakkiRozi) : 0;
    return fmt::format(
        "{{\"finishPlace\": {}, \"reward\": {}, \"rokra\": {}, \"pakkiRozi\": {}, \"collisions\": {}, \"penalties\": {}, "
        "\"nearMissBonus\": {}, \"headOnCrash\": {}}}",
        r.playerPlace, r.reward, rokra, pakkiRozi, r.collisions, r.penalties, r.nearMissBonus, r.headOnCrash ? "true" : "false");
}

}  // namespace app
