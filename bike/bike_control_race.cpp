// BikeControl through a race: what every bike does when it is enabled, the countdown and the
// release, the player's clock, position and spoken announcements, penalties and the camera
// shake, new laps, and the player's endings: the lap race's results and reward, the forced game
// over and the end of a link race. The numbers and texts are in race_rules.h.
#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "bike/bike_control.h"
#include "bike/race_rules.h"
#include "content/messages.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/texture.h"
#include "engine/store/store.h"
#include "engine/tween/tweener.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/omni.h"
#include "game/stored_keys.h"

namespace rovanta {

using engine::Color;
using engine::ObjectRef;
using engine::Vector3;

namespace {

constexpr Color kPlayerRow{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};  // the player's results row

// A reference that resolves to nothing is skipped, so callers can pass panels that are not set up.
void show(const ObjectRef& ref, bool visible) {
    if (auto* o = ref.get()) o->setActive(visible);
}

void showChild(const ObjectRef& ref, std::size_t index, bool visible) {
    auto* o = ref.get();
    if (auto* child = o ? o->child(index) : nullptr) child->setActive(visible);
}

void showChildren(const ObjectRef& ref, bool visible) {
    if (auto* o = ref.get()) {
        for (auto* child : o->children()) child->setActive(visible);
    }
}

// Gives null both for an empty reference and for an object without a T; the text setters below
// then do nothing.
template <typename T>
T* componentOf(const ObjectRef& ref) {
    auto* o = ref.get();
    return o ? o->getComponent<T>() : nullptr;
}

void setText(const ObjectRef& ref, const std::string& text) {
    if (auto* t = componentOf<engine::UiText>(ref)) t->text = text;
}

void setTextColour(const ObjectRef& ref, Color colour) {
    if (auto* t = componentOf<engine::UiText>(ref)) t->color = colour;
}

// With no clip it returns before touching the source. Callers that stop the source first therefore
// leave silence instead of replaying the old clip.
void play(engine::AudioSource* source, const std::shared_ptr<engine::AudioClip>& clip) {
    if (!source || !clip) return;
    source->clip = clip;
    source->play();
}

}  // namespace

void BikeControl::describeRace(engine::Handlers<BikeControl>& h) {
    h.on(msg::countKaro, &BikeControl::countKaro)
        .on(msg::chaaluKar, &BikeControl::chaaluKar)
        .on(msg::navaNavelaLaap, &BikeControl::navaNavelaLaap)
        .on(msg::setLapTaem, &BikeControl::setLapTaem)
        .on(msg::specialSaza, &BikeControl::specialSaza)
        .on(msg::specialSazaMaaf, &BikeControl::specialSazaMaaf)
        .on(msg::specialSazaRoad, &BikeControl::specialSazaRoad)
        .on(msg::specialSazaRoadMaaf, &BikeControl::specialSazaRoadMaaf)
        .on(msg::jhatka, &BikeControl::jhatka)
        .on(msg::tPlusPlus, &BikeControl::tPlusPlus)
        .on(msg::nakhaTera, &BikeControl::nakhaTera)
        .on(msg::zbrdastiGameOver, &BikeControl::zbrdastiGameOver)
        .on(msg::mpGameOver, &BikeControl::mpGameOver)
        .on(msg::okHoGya, &BikeControl::okHoGya)
        .on(msg::poonPoon, &BikeControl::poonPoon);
}

// --- when enabled ------------------------------------------------------------------------------

void BikeControl::raceEnable() {
    takkarHappen = 0;
    nakhra = 0;
    ftime = 0;
    goPos = 0;
    p = prep = 0;
    goAt_ = -1;
    finishTime = 0;
    auto* store = engine().system<engine::Store>();
    langar = store ? keys::read(*store, keys::langar) : keys::langar.fallback;
    if (!raceFlow) return;
    const int track = storedTrack();
    if (isPlayer()) playerRaceEnable(track);
    countdownId_ = startSequence(countKaro());
    if (omni::mBool) {
        taem = 0;
    } else {
        setLapTaem();
    }
}

void BikeControl::raceDisable() {
    rrace = gEnd = takkar = false;
    riderInput.suthan = riderInput.tambi = brak = false;
    canTakreer = false;
    if (isPlayer() && raceSounds.assu) raceSounds.assu->volume = 1;
}

void BikeControl::playerRaceEnable(int track) {
    auto* store = engine().system<engine::Store>();
    show(screens.goPanel, false);
    show(levelScreens.bwgUI, false);
    show(screens.bonusItem, false);
    // A level is one rider on one lap: no place, no lap count, and its own clock (bwgUI).
    show(screens.standing, track != 2);
    show(screens.board, track != 2);

    challenge.poplu = false;
    accel = 0;
    shift = false;
    // No announcements through a level challenge (its objective is the level's own).
    canTakreer = track == 2;
    if (track == 2) levelSetUp();
    const bool vr = store && keys::read(*store, keys::vMode) != 0;
    if (!vr && track == 1) show(kachuKooma, true);

    object().setPositionAndRotation(asliPos, engine::Quaternion::euler(asliRot.x, asliRot.y, asliRot.z));
    if (body_) {
        body_->setVelocity(Vector3::zero());
        body_->setAngularVelocity(Vector3::zero());
    }

    show(screens.tOver, false);
    show(screens.nLap, false);
    show(screens.mpGoObj, false);
    show(screens.scoreScreen, false);
    if (raceSounds.assu) raceSounds.assu->volume = 0.2f;
    if ((track == 0 || track == 1) && raceSounds.asource && raceSounds.intro.size() > 2) {
        raceSounds.asource->stop();
        play(raceSounds.asource, raceSounds.intro[static_cast<std::size_t>(engine().random().range(1, 3))]);
    }
    show(riderRig.vrUi, true);
    showChildren(riderRig.vrUi, false);
    showChildren(screens.tOver, false);
    showChild(screens.counting, 3, false);
    show(screens.bwGame, false);
}

// --- countdown and release ---------------------------------------------------------------------

engine::Sequence BikeControl::countKaro() {
    auto* store = engine().system<engine::Store>();
    const bool vr = store && keys::read(*store, keys::vMode) != 0;
    goAt_ = -1;
    if (storedTrack() == 1) co_await engine::wait(vr ? 4.0 : 8.0);  // the opening of track 1
    goAt_ = engine().time().time + 4;                               // the player's go, the race's start for every bike
    if (!isPlayer()) {
        co_await engine::wait(4.5);  // half a second after the player's go
        chalBhaiBassKar();
        co_return;
    }
    // Every race starts in first person.
    riderInput.fpc = true;
    if (store) keys::write(*store, keys::fpc, 0);
    karoCamChange();
    show(levelScreens.objectives, false);
    show(kachuKooma, false);
    show(screens.counting, true);
    for (std::size_t i = 0; i < 3; ++i) showChild(screens.counting, i, false);
    for (std::size_t i = 0; i < 3; ++i) {
        co_await engine::wait(1.0);
        if (i > 0) showChild(screens.counting, i - 1, false);
        showChild(screens.counting, i, true);
        play(raceSounds.ass, raceSounds.tun);
    }
    co_await engine::wait(1.0);
    showChild(screens.counting, 2, false);
    showChild(screens.counting, 3, true);
    play(raceSounds.ass, raceSounds.tin);
    riderInput.smode = !vr;
    show(sUi, riderInput.smode);
    if (riderInput.smode) show(pepsi, store && keys::read(*store, keys::osc) == 0);
    const int track = storedTrack();
    if ((track == 0 || track == 1) && raceSounds.asource && raceSounds.raceStart.size() > 2) {
        raceSounds.asource->stop();
        play(raceSounds.asource, raceSounds.raceStart[static_cast<std::size_t>(engine().random().range(1, 3))]);
    }
    showChild(riderRig.vrUi, 0, false);
    if (riderInput.smode && !riderInput.fpc) showChild(riderRig.vrUi, 2, true);
    if (track == 2) {
        showChild(riderRig.vrUi, 1, false);
        show(levelScreens.bwgUI, true);
    } else {
        showChild(riderRig.vrUi, 1, true);
    }
    chalBhaiBassKar();
    co_await engine::wait(1.0);
    showChild(screens.counting, 3, false);
    show(screens.counting, false);
}

void BikeControl::chaaluKar() {
    // Without the stop, the old countdown would run on beside the new one and release the bike
    // early. A negative id means none was started.
    if (countdownId_ >= 0) stopSequence(countdownId_);
    countdownId_ = startSequence(countKaro());
}

void BikeControl::chalBhaiBassKar() {
    rrace = true;
    if (isPlayer()) {
        omni::waqaiRace = true;
        if (challenge.poplu) startSequence(levelHudEachFrame());
    } else {
        aiRelease();
    }
}

// --- each physics step: the player's clock and position ----------------------------------------

// Skipped once the bike's race has ended: the clock, the place and the lap freeze there.
void BikeControl::raceStepBefore(float dt) {
    if (gEnd) return;
    if (rrace) omni::meriSpeet = speed;  // the race's speed; outside it the last stays
    if (!omni::mBool) {
        if (rrace) taem -= dt;
        if (taem <= 0) {
            // Out of time, the player ends where it stands: the live place, not the place after
            // the bikes that crossed the line.
            if (omni::finishPosition(0) == 0) omni::setFinishPosition(0, omni::livePosition(0));
            gameEnd();
            return;
        }
    } else if (rrace) {
        taem += dt;
    }
    writeStanding();

    p = positionFromText(screens.pos ? std::string_view(screens.pos->text) : std::string_view());
    if (p > 0 && p < prep) gainPos(p);
    if (p == 1) {
        ftime += dt;
        if (ftime > 15) {
            ftime = 0;
            tareefKaro();
        }
    } else {
        ftime = 0;
    }
}

void BikeControl::raceStepAfter() {
    if (gEnd) return;
    prep = positionFromText(screens.pos ? std::string_view(screens.pos->text) : std::string_view());
}

void BikeControl::writeStanding() {
    if (screens.timeTxt) screens.timeTxt->text = clockText(taem);
    if (screens.raceTime) screens.raceTime->text = clockText(raceClock());
}

float BikeControl::raceClock() const {
    if (finishTime > 0) return finishTime;
    if (goAt_ < 0) return 0;
    return std::max(0.0f, static_cast<float>(engine().time().time - goAt_));
}

// --- announcements -----------------------------------------------------------------------------

bool BikeControl::announce(float block, const std::shared_ptr<engine::AudioClip>& clip) {
    if (canTakreer) return false;  // dropped, not queued
    canTakreer = true;
    callLater(msg::okHoGya, block);
    if (raceSounds.asource) {
        raceSounds.asource->stop();
        play(raceSounds.asource, clip);
    }
    return true;
}

void BikeControl::okHoGya() { canTakreer = false; }

namespace {
std::shared_ptr<engine::AudioClip> clipAt(const RaceSounds::Clips& clips, int index) {
    return index >= 0 && index < static_cast<int>(clips.size()) ? clips[static_cast<std::size_t>(index)] : nullptr;
}
}  // namespace

void BikeControl::gainPos(int position) {
    std::shared_ptr<engine::AudioClip> clip;
    if (position == 1) clip = clipAt(raceSounds.gainPosition1, 0);
    if (position == 2) clip = clipAt(raceSounds.gainPosition2, 1);
    if (position == 3) clip = clipAt(raceSounds.gainPosition3, engine().random().range(1, 3));
    announce(5, clip);  // fourth or lower: silence, but it blocks all the same
}

void BikeControl::tareefKaro() { announce(4, raceSounds.safe1); }

// --- penalties and the camera shake ------------------------------------------------------------

void BikeControl::specialSaza() {
    jhatka();
    announce(5, clipAt(raceSounds.bikeTakkar, engine().random().range(1, 3)));
    takkar = true;
    accel = 0;
}

void BikeControl::specialSazaRoad() {
    jhatka();
    announce(5, clipAt(raceSounds.sideWajji, engine().random().range(1, 4)));
    engine::log("side pe takkar ho gai......................");
    takkar = true;
    accel = 0;
}

void BikeControl::specialSazaMaaf() {
    takkar = false;
    accel = 1;
}

void BikeControl::specialSazaRoadMaaf() { specialSazaMaaf(); }

void BikeControl::jhatka() {
    auto* rig = riderRig.item.get();
    if (!isPlayer() || !riderInput.smode || !riderInput.fpc || !rig) return;
    rig->setLocalRotation(engine::Quaternion::identity());
    rig->setLocalPosition({0, 0.3f, -0.3f});
    const float b = speed / 75;
    const float side = engine().random().range(0, 3) == 0 ? 0.2f : -0.2f;
    engine::punchPosition(*rig, {side * b, 0.1f * b, 0.07f * b}, 2);
    engine::punchRotation(*rig, {10 * b, 10 * b, 10 * b}, 1);
}

// Contacts count only while the race runs: not before the release, not after the end.
void BikeControl::tPlusPlus() {
    if (rrace) ++takkarHappen;
}
// Summed from the zero set in raceEnable until levelEnd hands the total to judgeLevel.
void BikeControl::nakhaTera(int amount) { nakhra += amount; }

// --- laps --------------------------------------------------------------------------------------

void BikeControl::navaNavelaLaap() {
    if (!raceFlow) return;
    const int track = storedTrack();
    if (track == 0 || track == 1) {
        // In the countdown mode a lap never ends the race here; it renews the allowance, and the
        // race ends when raceStepBefore finds the clock run out.
        if (!omni::mBool) {
            startSequence(nayaLap());
            setLapTaem();
        } else if (omni::lap1 < langar) {
            taem = 0;  // the clock shows this lap's time
            startSequence(nayaLap());
        } else {
            gameEnd();
        }
    } else if (track == 2) {
        gameEnd();
    }
}

engine::Sequence BikeControl::nayaLap() {
    play(raceSounds.ass, raceSounds.tunuNunu);
    show(screens.nLap, true);
    co_await engine::wait(1.5);
    show(screens.nLap, false);
}

void BikeControl::setLapTaem() {
    if (isPlayer()) taem = lapAllowance(storedTrack(), omni::lap1, taem);
}

// --- the player's endings ----------------------------------------------------------------------

void BikeControl::playerRaceEnd() {
    if (riderInput.smode) show(sUi, false);
    // The panel keeps the finish: the place the results give, the clocks where they stopped.
    const int place = omni::finishPosition(0);
    if (screens.pos && place >= 1 && place <= 8) screens.pos->text = fmt::format("{}/8", place);
    writeStanding();
    for (std::size_t i = 0; i < 3; ++i) showChild(riderRig.vrUi, i, false);
    if (raceFlow) startSequence(storedTrack() == 2 ? levelEnd() : timeGya());
}

void BikeControl::muteTheRace() {
    if (auto* audio = engine().system<engine::AudioSystem>()) audio->setListenerVolume(0);
    auto* store = engine().system<engine::Store>();
    if (raceSounds.btnSfx && store && keys::read(*store, keys::sond) == 0)
        raceSounds.btnSfx->ignoresListenerGain = true;
}

engine::Sequence BikeControl::timeGya() {
    const int track = storedTrack();
    if (track != 0 && track != 1) co_return;  // a level challenge judges itself
    muteTheRace();
    const int place = omni::finishPosition(0);
    reward = lapReward(langar, place);
    if (auto* store = engine().system<engine::Store>()) {
        keys::pay(*store, reward);
        if (auto* rig = riderRig.item.get()) rig->send(msg::postScore, keys::read(*store, keys::pakkiRozi));
    }
    play(raceSounds.ass, place == 1 ? raceSounds.jashan : raceSounds.puanPuan);

    co_await engine::wait(1.0);
    show(screens.tOver, true);
    if (place >= 1 && place <= 8) showChild(screens.tOver, static_cast<std::size_t>(place - 1), true);

    co_await engine::wait(2.0);
    show(screens.tOver, false);
    const bool ranked = place >= 1 && place <= 8;
    const std::size_t row = ranked ? static_cast<std::size_t>(place - 1) : 0;
    if (ranked) {
        setText(screens.goNaam[row], omni::naamKiList[0]);
        setTextColour(screens.goNaam[row], kPlayerRow);
        setTextColour(screens.goKaam[row], kPlayerRow);
        setText(screens.goKaam[row], raceTimeText(finishTime));
        if (auto* flag = componentOf<engine::UiImage>(screens.goFlags[row])) flag->sprite = omni::chooran;
        setText(screens.goFlagNames[row], omni::chooran ? omni::chooran->name : std::string());
    }
    if (screens.goReward) screens.goReward->text = lapRewardText(reward);
    callRepeating(msg::poonPoon, 0, 0.5f);
    show(screens.scoreScreen, true);

    co_await engine::wait(14.0);
    if (ranked) {
        setTextColour(screens.goNaam[row], Color::white());
        setTextColour(screens.goKaam[row], Color::white());
    }
    cancelCalls(msg::poonPoon);
    if (auto* rig = riderRig.item.get()) {
        rig->send(msg::b2);
        rig->send(msg::disableAi);
    }
}

// The second column is each finisher's race time; a rider still riding has none yet.
void BikeControl::poonPoon() {
    std::array<int, 8> finish{}, live{};
    for (int k = 0; k < 8; ++k) {
        finish[static_cast<std::size_t>(k)] = omni::finishPosition(k);
        live[static_cast<std::size_t>(k)] = omni::livePosition(k);
    }
    const std::array<int, 8> rows = resultRows(finish, live);
    for (int k = 1; k < 8; ++k) {
        const auto i = static_cast<std::size_t>(k);
        if (rows[i] < 0) continue;  // not placed yet
        const auto row = static_cast<std::size_t>(rows[i]);
        const auto& flag = omni::chanday[i];
        setText(screens.goNaam[row], omni::naamKiList[i]);
        if (auto* image = componentOf<engine::UiImage>(screens.goFlags[row])) image->sprite = flag;
        setText(screens.goFlagNames[row], flag ? flag->name : std::string());
        const BikeControl* rider = racer(k);
        setText(screens.goKaam[row], finish[i] != 0 && rider ? raceTimeText(rider->finishTime) : std::string());
    }
}

const BikeControl* BikeControl::racer(int k) {
    auto& ref = racers_[static_cast<std::size_t>(k)];
    if (!ref) {
        if (auto* found = scene().find(fmt::format("aiBike{}", k))) ref = found;
    }
    auto* o = ref.get();
    return o ? o->getComponent<BikeControl>() : nullptr;
}

void BikeControl::zbrdastiGameOver() { startSequence(bandKaro()); }

engine::Sequence BikeControl::bandKaro() {
    rrace = false;
    gEnd = true;
    omni::waqaiRace = false;
    if (riderInput.smode) show(sUi, false);
    accel = -1;
    shift = false;
    brake = true;
    for (std::size_t i = 0; i < 3; ++i) showChild(riderRig.vrUi, i, false);
    showChild(screens.bwGame, 0, false);
    showChild(screens.bwGame, 1, true);
    showChild(screens.bwGame, 2, false);
    if (screens.goWhy) screens.goWhy->text = "You hit oncoming traffic";

    co_await engine::wait(1.0);
    show(screens.bwGame, true);
    muteTheRace();

    co_await engine::wait(3.0);
    show(screens.bwGame, false);
    if (!riderInput.smode) {
        if (auto* rig = riderRig.item.get()) rig->send(msg::restartGame);
        ShowAds(AdsType::showBanner);
    } else {
        show(screens.goPanel, true);
        ShowAds(AdsType::hideBanner);
        ShowAds(AdsType::intertitial);
        ShowAds(AdsType::showBigBanner);
        engine::log("GameOver0");
    }
}

void BikeControl::mpGameOver(float mpPos) {
    rrace = false;
    gEnd = true;
    omni::waqaiRace = false;
    // Kept in a member because basBhaiBas reads it again after its first wait, for the result
    // text.
    goPos = mpPos;
    shift = false;
    // With brak clear, holdBrakeRelease does not try to set the bike going again as it slows.
    brak = false;
    accel = -1;
    brake = true;
    startSequence(basBhaiBas());
}

engine::Sequence BikeControl::basBhaiBas() {
    if (goPos == 1) {
        shift = true;  // the winner's nitro flame and sound come on while it brakes
        play(raceSounds.ass, raceSounds.jashan);
    } else {
        play(raceSounds.ass, raceSounds.puanPuan);
    }
    co_await engine::wait(1.5);
    if (screens.posInfoGO) screens.posInfoGO->text = linkResultText(goPos);
    show(screens.mpGoObj, true);
    co_await engine::wait(2.0);
    if (auto* rig = riderRig.item.get()) rig->send(msg::disableAi);
}

// The ads controller is looked up when a request finds none: the reference is read nowhere
// else, and a search of the whole scene every frame of every bike cost a fifth of a race.
void BikeControl::ShowAds(AdsType kind) {
    if (!adsManager) {
        if (auto* ads = scene().find("AdsManager")) adsManager = ads;
    }
    // If the lookup found nothing, the request is dropped and the next one searches again.
    if (auto* ads = adsManager.get()) ads->send(adsRequest(kind));
}

}  // namespace rovanta
