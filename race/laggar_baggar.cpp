/*
 * Watches riders pass the lap line and decides which crossings count. A periodic search keeps the
 * rider list; each physics step then compares a rider's trigger position with that of the step
 * before, both in the line's frame. A forward crossing with enough checkpoints behind it goes on
 * to countLap, which updates the blackboard and tells the rider.
 */
#include "race/laggar_baggar.h"

#include <algorithm>

#include "content/messages.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/store/store.h"
#include "engine/ui/ui_text.h"
#include "game/omni.h"
#include "game/stored_keys.h"
#include "race/bike_info.h"
#include "race/lap_rules.h"
#include "race/standings_rules.h"

namespace rovanta {

namespace {

// The riders are looked for twice a second (a walk over the scene); a new race's riders stand on
// the grid for seconds before they are released.
constexpr int kSearchEvery = 25;

// Searches depth first through the children at every level, without testing the object passed in;
// null when there is none.
engine::SceneObject* findKokoco(engine::SceneObject& o) {
    for (engine::SceneObject* c : o.children()) {
        if (c->name() == "kokoco") return c;
        if (engine::SceneObject* found = findKokoco(*c)) return found;
    }
    return nullptr;
}

}  // namespace

void laggarBaggar::describe(engine::Handlers<laggarBaggar>& h) { h.on(msg::bandKaro, &laggarBaggar::bandKaro); }

void laggarBaggar::bandKaro() {
    if (auto* banner = asli.get()) banner->setActive(true);
}

int laggarBaggar::lapSetting() const {
    auto* store = engine().system<engine::Store>();
    return store ? keys::read(*store, keys::langar) : keys::langar.fallback;
}

// The gates are looked up under the line's own parent. Zero, when there is no parent or no such
// object, makes countsLap accept every forward crossing.
int laggarBaggar::checkpointCount() const {
    engine::SceneObject* track = object().parent();
    engine::SceneObject* gates = track ? track->find("checkpoints") : nullptr;
    return gates ? static_cast<int>(gates->children().size()) : 0;
}

// Rebuilds the list: known riders keep their last position and checkpoint progress, so a search in
// mid-lap loses nothing, and riders no longer found drop out.
void laggarBaggar::findRiders() {
    std::vector<Rider> found;
    for (engine::SceneObject* root : scene().findWithTag("Player")) {
        auto known = std::find_if(riders_.begin(), riders_.end(), [&](const Rider& r) { return r.root.get() == root; });
        if (known != riders_.end()) {
            found.push_back(*known);
        } else if (engine::SceneObject* kokoco = findKokoco(*root)) {
            found.push_back({root->ref(), kokoco->ref()});
        }
    }
    riders_ = std::move(found);
}

void laggarBaggar::onPhysicsStep() {
    // The counter starts at 0, so the first step searches at once.
    if (--stepsToSearch_ <= 0) {
        findRiders();
        stepsToSearch_ = kSearchEvery;
    }
    for (Rider& r : riders_) follow(r);
}

void laggarBaggar::follow(Rider& r) {
    engine::SceneObject* root = r.root.get();
    engine::SceneObject* kokoco = r.kokoco.get();
    if (!root || !kokoco || !kokoco->activeInHierarchy()) {
        // Forgets the previous position, so that a trigger coming back elsewhere is not taken to
        // have ridden across the line.
        r.seen = false;
        return;
    }
    const int racer = racerIndex(root->name(), RacerOrder::lapLine);
    const int laps = racer >= 0 ? omni::lap(racer) : 0;
    if (laps == 0) r.reached = kNoCheckpoint;  // a new race
    if (auto* info = root->getComponent<BikeInfo>()) {
        // Takes the lap part off the score. Just after a lap is counted the score is still the old
        // one: 1007 less 2000 is negative, which means no checkpoint yet this lap.
        const int checkpoint = info->points_ - progressPoints(0, info->lap_count);
        r.reached = checkpointsInOrder(r.reached, checkpoint < 0 ? kNoCheckpoint : checkpoint);
    }

    const engine::Vector3 at = object().inverseTransformPoint(kokoco->position());
    const bool wasSeen = r.seen;
    const engine::Vector3 from = r.last;
    r.last = at;
    r.seen = true;
    if (!wasSeen) return;

    // The gate is the line's trigger box; a line without one reaches across the whole plane.
    const auto* gate = object().getComponent<engine::BoxCollider>();
    const engine::Vector3 centre = gate ? gate->center() : engine::Vector3{};
    const engine::Vector3 half = gate ? gate->size() * 0.5f : engine::Vector3{1e9f, 1e9f, 1e9f};
    const LineCrossing crossing = lineCrossing(from - centre, at - centre, half);
    if (crossing == LineCrossing::none) return;

    if (auto* banner = asli.get()) banner->setActive(false);
    // A second crossing within the 2 s starts the wait afresh; otherwise the earlier call would
    // bring the banner back too soon.
    cancelCalls();
    callLater(msg::bandKaro, 2);
    if (crossing != LineCrossing::forwards || racer < 0) return;  // not a racer: no laps
    if (!countsLap(laps, r.reached, checkpointCount())) {
        engine::log("lap line: {} crossed with checkpoints up to {} only, not a lap", root->name(), r.reached);
        return;
    }
    // The next lap has to earn its own checkpoints, or turning back and crossing again would count
    // at once.
    r.reached = kNoCheckpoint;
    countLap(*root);
}

// Needs a rider with a racer index of 0 or more, which follow has checked before calling.
void laggarBaggar::countLap(engine::SceneObject& rider) {
    const int racer = racerIndex(rider.name(), RacerOrder::lapLine);
    const int laps = omni::lap(racer) + 1;
    omni::setLap(racer, laps);
    engine::log("lap line: {} crossing {} at {:.2f} s", rider.name(), laps, engine().time().time);
    rider.send(msg::lapCount);
    const int langar = lapSetting();
    if (racer > 0) {
        // The start crossing is counted too, so a setting of 3 ends the race at the third
        // crossing, after two full rounds.
        if (laps >= langar) rider.send(msg::gameEnd);
        return;
    }
    if (laps > 1) rider.send(msg::navaNavelaLaap);
    // A level is one lap (its second crossing judges it), whatever the last race's setting.
    auto* store = engine().system<engine::Store>();
    const bool level = store && keys::read(*store, keys::trackk) == 2;
    if (lapText) lapText->text = lapLabel(laps, level ? 2 : langar);
}

}  // namespace rovanta
