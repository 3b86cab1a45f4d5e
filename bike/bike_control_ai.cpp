// BikeControl for the computer riders: the driver's inputs, the pace cap that holds a leading
// rider back to the player's speed, the stuck recovery, the start and end of a rider's race,
// and the hold-brake request of the brake zones (any bike).
#include <algorithm>
#include <string>

#include "bike/bike_control.h"
#include "content/messages.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigidbody.h"
#include "engine/store/store.h"
#include "game/omni.h"
#include "game/stored_keys.h"

namespace rovanta {

namespace {

constexpr float kSteerStep = 0.07f;    // steering eases towards the driver's by this per step
constexpr float kUncappedLimit = 220;  // top speed given back when a rider no longer leads
constexpr float kReleaseBelow = 5;     // m/s under which a held brake lets go
constexpr float kStuckBelow = 1;       // m/s under which a computer rider counts as stopped

struct PaceDraw {
    int paanFrom, paanTo, pattaFrom, pattaTo;  // both ends included
};
// Caution angles drawn per track: tighter (slower) while capped, looser while chasing.
constexpr PaceDraw kPaceDraws[] = {{50, 59, 120, 139}, {60, 79, 100, 129}, {40, 59, 70, 89}};

bool onRaceTrack(int track) { return track >= 0 && track <= 2; }

}  // namespace

void BikeControl::describeAi(engine::Handlers<BikeControl>& h) {
    h.on(msg::brakeLao, &BikeControl::brakeLao)
        .on(msg::raceDo, &BikeControl::raceDo)
        .on(msg::abNaPhasna, &BikeControl::abNaPhasna)
        .on(msg::naKaroNa, &BikeControl::naKaroNa)
        .on(msg::gameEnd, &BikeControl::gameEnd);
}

int BikeControl::storedTrack() const {
    auto* store = engine().system<engine::Store>();
    return store ? keys::read(*store, keys::trackk) : keys::trackk.fallback;
}

void BikeControl::readAiInputs() {
    accel = accel_ai;
    brake = brake_ai;
    steer = engine::moveTowards(steer, steer_ai, kSteerStep);
}

// --- hold brake ------------------------------------------------------------------------------

void BikeControl::brakeLao() {
    shift = false;
    brak = true;
    accel = -1;
    brake = true;
}

void BikeControl::raceDo() {
    if (gEnd) return;
    brak = false;
    accel = 1;
    brake = false;
    shift = engine().random().range(0, 3) == 1;
}

void BikeControl::holdBrakeRelease() {
    if (brak && body_ && body_->velocity().length() < kReleaseBelow) raceDo();
}

// --- enable, start and end -------------------------------------------------------------------

void BikeControl::aiEnable() {
    ai.aigs = false;
    ai.katha = engine().random().range(5.0f, 15.0f);
    const int track = storedTrack();
    if (onRaceTrack(track)) {
        const PaceDraw& d = kPaceDraws[track];
        ai.paan = static_cast<float>(engine().random().range(d.paanFrom, d.paanTo + 1));
        ai.patta = static_cast<float>(engine().random().range(d.pattaFrom, d.pattaTo + 1));
    }
    ai.pappu = engine().random().range(0, 3);
    ai.angreziBeat = ai.pappu != 1;
    if (!isPlayer()) {
        if (auto* marker = pmln.get()) marker->setActive(true);
    }
}

void BikeControl::aiRelease() {
    if (isPlayer()) return;
    if (onRaceTrack(storedTrack())) object().send(msg::achaBhaiChaltaHu);
    callLater(msg::abNaPhasna, 5);
}

void BikeControl::abNaPhasna() { ai.aigs = true; }
void BikeControl::naKaroNa() { ai.karoNa = false; }

// The finish place: one behind the bikes that crossed the line before. The live rank would say
// the same but for the half-second ranking's lag: a bike that passes another just before the
// line would take the place behind it, and a place would go to two bikes and another to none.
namespace {
int finishPlace(int racer) {
    int before = 0;
    for (int k = 0; k < 8; ++k) before += k != racer && omni::finishPosition(k) >= 1;
    return std::min(before + 1, 8);
}
}  // namespace

void BikeControl::gameEnd() {
    rrace = false;
    gEnd = true;
    omni::waqaiRace = false;
    ai.aigs = false;
    const int racer = racerIndex(object().name(), RacerOrder::positions);
    if (racer >= 0 && omni::finishPosition(racer) == 0) omni::setFinishPosition(racer, finishPlace(racer));
    finishTime = raceClock();
    shift = false;
    accel = -1;
    brake = true;
    if (isPlayer()) {
        playerRaceEnd();  // the player's result sequence belongs to the race flow
        return;
    }
    if (object().name().find("aiBike") != std::string::npos && onRaceTrack(storedTrack())) {
        object().send(msg::nwp);
        object().send(msg::galMukGai);
    }
    if (auto* marker = pmln.get()) marker->setActive(false);
}

// --- each frame ------------------------------------------------------------------------------

void BikeControl::aiFrame(float dt) {
    if (isPlayer()) return;
    if (ai.angreziBeat) paceCap(dt);
    if (ai.aigs) stuckRecovery();
}

void BikeControl::paceCap(float dt) {
    const int racer = racerIndex(object().name(), RacerOrder::positions);
    if (racer < 1) return;
    // Strictly ahead of the player; level (as all are at the start) is not ahead.
    if (omni::livePosition(racer) < omni::momo) {
        ai.chuna += dt;
        if (ai.chuna > ai.katha) {
            object().send(msg::chaaka, ai.paan);
            bikeSetting.LimitForwardSpeed = engine::clamp(omni::meriSpeet - 10, 50.0f, 250.0f);
        }
    } else {
        ai.chuna = 0;
        object().send(msg::chaaka, ai.patta);
        bikeSetting.LimitForwardSpeed = kUncappedLimit;
    }
}

void BikeControl::stuckRecovery() {
    if (ai.karoNa || !body_ || body_->velocity().length() >= kStuckBelow) return;
    ai.karoNa = true;
    callLater(msg::naKaroNa, 5);
    const engine::Vector3 e = object().localEulerAngles();
    object().setLocalEulerAngles({e.x, e.y - 90, e.z});
}

}  // namespace rovanta
