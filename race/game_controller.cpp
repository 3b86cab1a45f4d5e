#include "race/game_controller.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "race/bike_info.h"
#include "race/standings_rules.h"

namespace rovanta {

void GameController::onFrame() {
    // The riders are looked for as they are ranked (a walk over the whole scene, too dear for
    // every frame), and at once when one went away; the ranking keeps its half-second beat.
    const bool due = timer_ < 0;
    const bool gone = std::any_of(players_.begin(), players_.end(), [](const engine::ObjectRef& p) { return !p; });
    if (due || gone) {
        const std::vector<engine::SceneObject*> tagged = scene().findWithTag("Player");
        // Also when a rider went away and another came, which leaves the count as it was.
        if (tagged.size() != players_.size() || gone) {
            players_.assign(tagged.begin(), tagged.end());
            positions_.assign(players_.size(), 0);
        }
    }
    if (due) {
        timer_ = 0.5f;
        AssignPosition();
    } else {
        timer_ -= engine().time().realDeltaTime;
    }
}

void GameController::AssignPosition() {
    std::vector<BikeInfo*> infos;
    for (const engine::ObjectRef& p : players_) {
        engine::SceneObject* o = p.get();
        infos.push_back(o ? o->getComponent<BikeInfo>() : nullptr);
    }
    // Riders without a record are not ranked and take no place.
    std::vector<int> points;
    std::vector<float> stamps;
    std::vector<BikeInfo*> ranked;
    for (std::size_t i = 0; i < infos.size(); ++i) {
        if (!infos[i]) continue;
        ranked.push_back(infos[i]);
        points.push_back(infos[i]->points_);
        stamps.push_back(infos[i]->timeStamp_);
        positions_[i] = infos[i]->points_;
    }
    for (std::size_t i = 0; i < ranked.size(); ++i) ranked[i]->SetPosition(rankOf(i, points, stamps));
}

}  // namespace rovanta
