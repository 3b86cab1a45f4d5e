/*
 * Switches objects of the one scene on and off to move between the menu and a race, driven by the
 * messages bound in describe. disableAi is the way down to the menu, and sMode and vrMode both
 * build a race through fullAi, which reads the track from the store. The current race lives in
 * ppp, meraSkootar and PfullAiMahol: the race set-up fills them, seatRig and the two camera modes
 * use them. fullAi does not destroy an earlier clone, so disableAi has to run between two races.
 * Rider names and flags go out through the omni blackboard.
 */
#include "game/starting_cam_set.h"

#include "content/countries.h"
#include "content/messages.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/texture.h"
#include "engine/store/store.h"
#include "engine/ui/ui_text.h"
#include "game/ads_type.h"
#include "game/smooth_follow.h"
#include "game/stored_keys.h"

namespace rovanta {

using engine::ObjectRef;

namespace {

// An empty reference is skipped, so an object the scene leaves unset needs no check at the call.
void show(const ObjectRef& ref, bool visible) {
    if (auto* o = ref.get()) o->setActive(visible);
}

}  // namespace

void startingCamSet::describe(engine::Handlers<startingCamSet>& h) {
    h.on(msg::disableAi, &startingCamSet::disableAi)
        .on(msg::sMode, &startingCamSet::sMode)
        .on(msg::vrMode, &startingCamSet::vrMode)
        .on(msg::fullMultiplayer, &startingCamSet::fullMultiplayer)
        .on(msg::mmUIon, &startingCamSet::mmUIon)
        .on(msg::gpUIon, &startingCamSet::gpUIon)
        .on(msg::restartGame, &startingCamSet::restartGame)
        .on(msg::gotoMenu, &startingCamSet::gotoMenu)
        .on(msg::b1, &startingCamSet::b1)
        .on(msg::b2, &startingCamSet::b2)
        .on(msg::pehchaanBatao, &startingCamSet::pehchaanBatao)
        .on(msg::bandayGhero, &startingCamSet::bandayGhero)
        .on(msg::AdWait, &startingCamSet::AdWait)
        .on(msg::bandayDaPutarBan, &startingCamSet::bandayDaPutarBan)
        .on(msg::laawaris, &startingCamSet::laawaris);
}

void startingCamSet::onCreate() {
    // Cleared first, so a second run would not append the rows twice and shift the country
    // indices.
    naamHiNaam.clear();
    for (const NameRow& row : riderNames()) naamHiNaam.emplace_back(row.begin(), row.end());
}

void startingCamSet::onStart() {
    pehchaanBatao();
    disableAi();
}

// --- the menu ----------------------------------------------------------------------------------

void startingCamSet::followSound() {
    auto* store = engine().system<engine::Store>();
    // Without a store the sound stays on.
    const bool muted = store && keys::read(*store, keys::sond) != 0;
    if (auto* audio = engine().system<engine::AudioSystem>()) audio->setListenerVolume(muted ? 0.0f : 1.0f);
}

void startingCamSet::disableAi() {
    engine().time().vSync = false;
    engine().time().targetFrameRate = 30;
    linkRace = false;
    followSound();

    // The menu's camera stands still: the chase camera lets go of the last race's bike.
    object().send(msg::setNullTargat);
    if (auto* follow = object().getComponent<SmoothFollow>()) follow->setEnabled(false);
    // Unparented before the bikes are switched off below, so the rig no longer hangs on a rider
    // anchor, and before it is placed at zero.
    object().setParent(nullptr, true);
    object().setPositionAndRotation(engine::Vector3::zero(), engine::Quaternion::identity());

    for (const ObjectRef* o : {&track1, &track2, &track3, &gpUIvr, &gpUIs, &mmUI}) show(*o, false);
    show(pappuGarage, true);
    // Ends the last race's riders. The reference is emptied too, so nothing reaches for the
    // destroyed group.
    if (auto* clone = PfullAiMahol.get()) clone->destroy();
    PfullAiMahol = {};
    for (const ObjectRef* bike : {&apnaSkootar1, &apnaSkootar2, &apnaSkootar3}) show(*bike, false);
    meraSkootar = {};

    show(vrCam, false);
    show(saadaCam, true);
    // fullAi hangs the VR screen on a camera; here it returns to the rig.
    if (auto* vrHud = gpUIvr.get()) vrHud->setParent(&object(), false);

    auto* store = engine().system<engine::Store>();
    // Read again on every return to the menu, so cash earned in a race shows.
    if (rokra && store) rokra->text = std::to_string(keys::read(*store, keys::rokra));
    mmUIon();
}

void startingCamSet::mmUIon() {
    for (const ObjectRef* o : {&track1, &track2, &track3, &gpUIvr, &gpUIs}) show(*o, false);
    show(mmUI, true);
}

// Only hides the menu; the race screens are shown by the callers, which know the mode.
void startingCamSet::gpUIon() { show(mmUI, false); }

// --- races -------------------------------------------------------------------------------------

void startingCamSet::sMode() {
    fullAi();
    show(vrCam, false);
    show(saadaCam, true);
    show(gpUIs, true);
    engine().time().timeScale = 1;
}

void startingCamSet::vrMode() {
    // fullAi comes first because it shares nothing about the mode: cameras, screen and time scale
    // are set after it.
    fullAi();
    show(saadaCam, false);
    show(vrCam, true);
    show(gpUIvr, true);
    engine().time().timeScale = 1;
}

void startingCamSet::fullAi() {
    linkRace = false;
    auto* store = engine().system<engine::Store>();
    if (store) keys::write(*store, keys::fstart, 1);
    // Runs before the riders are cloned, so their names and flags are already in omni when they
    // come to life.
    bandayGhero();
    show(pappuGarage, false);

    const int track = store ? keys::read(*store, keys::trackk) : keys::trackk.fallback;
    const std::array<const ObjectRef*, 3> tracks{&track1, &track2, &track3};
    const std::array<const ObjectRef*, 3> anchors{&ppp1, &ppp2, &ppp3};
    const std::array<const ObjectRef*, 3> bikes{&apnaSkootar1, &apnaSkootar2, &apnaSkootar3};
    // trackk sets no range of its own, so read() can return any stored number. Outside 0..2 the
    // tracks, bikes, ppp and meraSkootar stay as they were. Example: 1 shows track2, takes ppp2
    // and apnaSkootar2, clones fullAiMahol2 with route wps2 and sends ddd.
    if (track >= 0 && track <= 2) {
        const auto t = static_cast<std::size_t>(track);
        for (std::size_t i = 0; i < 3; ++i) show(*tracks[i], i == t);
        ppp = *anchors[t];
        meraSkootar = *bikes[t];
        for (std::size_t i = 0; i < 3; ++i) {
            if (i != t) show(*bikes[i], false);
        }
        show(meraSkootar, true);
        if (track < 2) {
            const auto& group = track == 0 ? fullAiMahol1 : fullAiMahol2;
            const ObjectRef& route = track == 0 ? wps1 : wps2;
            // The clone becomes a child of the track's root and is kept in PfullAiMahol, the
            // handle by which disableAi destroys it.
            if (group && tracks[t]->get()) {
                engine::SceneObject& clone = engine::instantiate(scene(), *group, tracks[t]->get());
                PfullAiMahol = &clone;
                // The riders take the route; their steering targets beside them ignore it.
                for (xcxc = 0; xcxc < static_cast<int>(clone.childCount()); ++xcxc)
                    clone.child(static_cast<std::size_t>(xcxc))->send(msg::swp, route);
            }
            object().send(track == 0 ? msg::ppp : msg::ddd);
        } else {
            // Track 2 has no group to clone; its actors already stand in the scene and are only
            // sent a message.
            for (const ObjectRef& actor : thakkarAwam) {
                if (auto* a = actor.get()) a->send(msg::setAsli);
            }
            object().send(msg::ttt);
        }
    }
    seatRig();
    // The parent follows the stored vMode, not the method that called, so vMode must be stored
    // before the race is set up.
    const bool vr = store && keys::read(*store, keys::vMode) != 0;
    if (auto* vrHud = gpUIvr.get()) {
        if (auto* camera = (vr ? vrCam : saadaCam).get()) vrHud->setParent(camera, false);
    }
    gpUIon();
    engine().time().vSync = true;
}

void startingCamSet::seatRig() {
    // With no anchor the rig keeps its present parent, and the seat offset then applies to that.
    if (auto* seat = ppp.get()) object().setParent(seat, false);
    object().setLocalPosition(kSeat);
    object().setLocalRotation(engine::Quaternion::identity());
}

void startingCamSet::bandayGhero() {
    auto* store = engine().system<engine::Store>();
    omni::mulk[0] = store ? keys::read(*store, keys::mulk) : keys::mulk.fallback;
    omni::naamKiList[0] = store ? keys::read(*store, keys::naam) : std::string(keys::naam.fallback);
    auto& random = engine().random();
    for (std::size_t k = 1; k < 8; ++k) {
        const int country = random.range(0, 63);  // the last row is never drawn
        omni::mulk[k] = country;
        const int name = random.range(0, 18);  // nor the last two names of a row
        const auto row = static_cast<std::size_t>(country);
        // A missing row or name leaves the racer's earlier name in place, while a missing flag
        // below clears the old one. Draws are independent, so two riders can get the same name.
        if (row < naamHiNaam.size() && static_cast<std::size_t>(name) < naamHiNaam[row].size())
            omni::naamKiList[k] = naamHiNaam[row][static_cast<std::size_t>(name)];
        omni::chanday[k] = row < jhanday.size() ? jhanday[row] : nullptr;
    }
}

void startingCamSet::fullMultiplayer() {
    // Unlike fullAi, this clones no riders, shows no bike and leaves meraSkootar and the names in
    // omni alone.
    linkRace = true;
    show(pappuGarage, false);
    auto* store = engine().system<engine::Store>();
    const int track = store ? keys::read(*store, keys::trackk) : keys::trackk.fallback;
    const std::array<const ObjectRef*, 3> tracks{&track1, &track2, &track3};
    const std::array<const ObjectRef*, 3> anchors{&ppp1, &ppp2, &ppp3};
    if (track >= 0 && track <= 2) {
        const auto t = static_cast<std::size_t>(track);
        ppp = *anchors[t];
        for (std::size_t i = 0; i < 3; ++i) show(*tracks[i], i == t);
        // The on-screen buttons ride the link's bike of this track, as they ride a race's.
        object().send(std::array{msg::ppp, msg::ddd, msg::ttt}[t]);
    }
    seatRig();
    // The race screens carry the link race's result panel.
    show(gpUIs, true);
    gpUIon();
}

// --- restarts and the way back -----------------------------------------------------------------

void startingCamSet::restartGame() {
    // Must come first: it destroys the old clone before a new race makes its own. VR then starts
    // at once, simple mode after the ad pause.
    disableAi();
    auto* store = engine().system<engine::Store>();
    if (store && keys::read(*store, keys::vMode) != 0) {
        vrMode();
    } else {
        startSequence(AdWait("restart"));
    }
    followSound();
}

engine::Sequence startingCamSet::AdWait(std::string kind) {
    // The waits run in real time, so the pause also ends when game time is stopped. `kind` is
    // taken by value because the sequence outlives the call that started it.
    show(loading, true);
    co_await engine::waitRealtime(0.5);
    // Through the button component's ad route on this object; nobody answers while it is missing.
    object().send(msg::ShowAds, static_cast<int>(AdsType::hideBigBanner));
    object().send(msg::ShowAds, static_cast<int>(AdsType::showBanner));
    co_await engine::waitRealtime(0.5);
    if (kind == "menu") {
        // Back to the panel the race came from: the tracks after a lap race, else the levels.
        auto* store = engine().system<engine::Store>();
        const int track = store ? keys::read(*store, keys::trackk) : keys::trackk.fallback;
        if (track == 0 || track == 1) {
            b2();
        } else {
            b1();
        }
        // b1 or b2 has only queued its message, 0.2 s away, so the menu is shown here before the
        // message arrives.
        disableAi();
        show(goPanel, false);
        followSound();
        engine().time().timeScale = 1;
    } else if (kind == "restart") {
        // Relies on restartGame having called disableAi; this branch clears nothing itself.
        sMode();
    }
    show(loading, false);
}

void startingCamSet::gotoMenu() { startSequence(AdWait("menu")); }

engine::Sequence startingCamSet::toMenuLater(msg::Message message) {
    co_await engine::wait(0.2);
    // The menu is looked up after the wait, so one that has gone by then is skipped.
    if (auto* menu = mmUI.get()) menu->send(message);
}

void startingCamSet::b1() { startSequence(toMenuLater(msg::bahali1)); }
void startingCamSet::b2() { startSequence(toMenuLater(msg::bahali2)); }

void startingCamSet::pehchaanBatao() {
    auto* store = engine().system<engine::Store>();
    const int country = store ? keys::read(*store, keys::mulk) : keys::mulk.fallback;
    // An index without a flag leaves chooran as it was.
    if (country >= 0 && country < static_cast<int>(jhanday.size()))
        omni::chooran = jhanday[static_cast<std::size_t>(country)];
}

// --- the rig's two modes -----------------------------------------------------------------------

void startingCamSet::bandayDaPutarBan() {
    // The chase camera is stopped before the rig is seated, or it would move the rig off the seat
    // after the next frame.
    object().send(msg::setNullTargat);
    if (auto* follow = object().getComponent<SmoothFollow>()) follow->setEnabled(false);
    if (auto* seat = ppp.get()) {
        object().setParent(seat, false);
        object().setLocalPosition(kSeat);
        object().setLocalRotation(engine::Quaternion::identity());
    }
}

void startingCamSet::laawaris() {
    if (auto* follow = object().getComponent<SmoothFollow>()) follow->setEnabled(true);
    auto* store = engine().system<engine::Store>();
    const int track = store ? keys::read(*store, keys::trackk) : 0;
    // The distance is later multiplied by omni::dis: at 1, track 0 gives 5.5 metres and the others
    // 5.
    object().send(msg::setDis, track == 0 ? 5.5f : 5.0f);
    if (auto* bike = meraSkootar.get()) object().send(msg::setTargat, engine::ObjectRef(bike->child(1)));
    // Freed from the seat, so the chase camera alone moves the rig and the bike does not carry it
    // as well.
    object().setParent(nullptr, true);
}

}  // namespace rovanta
