/*
 * Copies the state of a running race into a QuickRaceResult that the caller keeps between calls.
 * keepStandings reads the race blackboard and keepPlayerTally the components on the player's bike.
 * allFinished looks only at the stored result, so its answer is as fresh as the last
 * keepStandings.
 */
#include "race/race_result.h"

#include "bike/bike_control.h"
#include "bike/safety_net.h"
#include "content/countries.h"
#include "content/messages.h"
#include "engine/core/scene_object.h"
#include "game/omni.h"

namespace rovanta {

void PenaltyTally::describe(engine::Handlers<PenaltyTally>& h) {
    h.on(msg::specialSaza, &PenaltyTally::count).on(msg::specialSazaRoad, &PenaltyTally::count);
}

void keepStandings(QuickRaceResult& result, double sinceGo) {
    for (int k = 0; k < 8; ++k) {
        RiderResult& r = result.riders[static_cast<std::size_t>(k)];
        r.name = omni::naamKiList[static_cast<std::size_t>(k)];
        const int country = omni::mulk[static_cast<std::size_t>(k)];
        const auto& all = countries();
        r.country =
            country >= 0 && country < static_cast<int>(all.size()) ? all[static_cast<std::size_t>(country)].name : "";
        r.lapsCrossed = omni::lap(k);
        const int place = omni::finishPosition(k);
        // Compares with the place stored by the previous call, so it must run before finishPlace
        // is overwritten. A racer first seen placed at 95.2 keeps that time when the next call
        // passes 95.3.
        if (place > 0 && r.finishPlace == 0) r.finishTime = sinceGo;
        r.finishPlace = place;
    }
    result.playerPlace = result.riders[0].finishPlace;
}

void keepPlayerTally(QuickRaceResult& result, const engine::SceneObject& bike) {
    auto* control = bike.getComponent<BikeControl>();
    if (!control) return;
    if (auto* net = bike.getComponent<SafetyNet>()) result.rescues = net->rescues;
    result.reward = control->reward;
    result.collisions = control->takkarHappen;
    result.nearMissBonus = control->nakhra;
    if (auto* tally = bike.getComponent<PenaltyTally>()) result.penalties = tally->started;
    if (result.track == 2) result.levelPassed = control->challenge.levelJudged && !control->challenge.aaaaaa;
}

bool allFinished(const QuickRaceResult& result) {
    // On track 2 only index 0, the player, has to finish.
    const std::size_t racers = result.track == 2 ? 1 : result.riders.size();
    for (std::size_t k = 0; k < racers; ++k) {
        if (result.riders[k].finishPlace <= 0) return false;
    }
    return true;
}

}  // namespace rovanta
