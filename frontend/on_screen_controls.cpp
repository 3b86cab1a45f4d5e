#include "frontend/on_screen_controls.h"

#include "content/messages.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/store/store.h"
#include "game/starting_cam_set.h"
#include "game/stored_keys.h"

namespace rovanta {

namespace {

void show(const engine::ObjectRef& ref, bool visible) {
    if (auto* o = ref.get()) o->setActive(visible);
}

}  // namespace

void onScreenControls::describe(engine::Handlers<onScreenControls>& h) {
    h.on(msg::kuchHua, &onScreenControls::kuchHua)
        .on(msg::pause, &onScreenControls::pause)
        .on(msg::resume, &onScreenControls::resume)
        .on(msg::menu, &onScreenControls::menu)
        .on(msg::restart, &onScreenControls::restart)
        .on(msg::restartGame, &onScreenControls::leavePause)
        .on(msg::ppp, &onScreenControls::ppp)
        .on(msg::ddd, &onScreenControls::ddd)
        .on(msg::ttt, &onScreenControls::ttt)
        .on(msg::ShowAds, &onScreenControls::ShowAds)
        .on(msg::rrrr, &onScreenControls::rrrr)
        .on(msg::rroo, &onScreenControls::rroo)
        .on(msg::rree, &onScreenControls::rree)
        .on(msg::bbbb, &onScreenControls::bbbb)
        .on(msg::bboo, &onScreenControls::bboo)
        .on(msg::ssss, &onScreenControls::ssss)
        .on(msg::ssoo, &onScreenControls::ssoo)
        .on(msg::ccam, &onScreenControls::ccam)
        .on(msg::mko, &onScreenControls::mko);
}

// Focus lost before the scene ran is no pause of a race that was never there.
void onScreenControls::onStart() { focusLossesSeen_ = engine().focusLosses(); }

void onScreenControls::onFrame() {
    const std::uint64_t losses = engine().focusLosses();
    if (losses == focusLossesSeen_) return;
    focusLossesSeen_ = losses;
    if (pauseOnFocusLoss && !isgp && raceAgainstRiders()) pause();
}

// A race against computer riders or a level is live: the race set-up's bike of the race is out
// on its track. A link race runs on the controller app's clock and is never paused.
bool onScreenControls::raceAgainstRiders() const {
    const auto* camSet = object().getComponent<startingCamSet>();
    if (!camSet || camSet->linkRace) return false;
    const auto* bike = meraSkootar.get();
    return bike && bike->activeInHierarchy();
}

bool onScreenControls::simpleMode() const {
    auto* store = engine().system<engine::Store>();
    return !store || keys::read(*store, keys::vMode) == 0;
}

// --- the pause -----------------------------------------------------------------------------------

void onScreenControls::kuchHua() {
    if (backKeyResumed_) {
        backKeyResumed_ = false;
        return;
    }
    if (isgp) {
        resume();
    } else if (raceAgainstRiders()) {
        pause();
    }
}

void onScreenControls::pause() {
    auto* audio = engine().system<engine::AudioSystem>();
    if (audio) audio->setListenerVolume(0);
    auto* store = engine().system<engine::Store>();
    const bool soundOn = !store || keys::read(*store, keys::sond) == 0;
    if (soundOn && btnSfx) btnSfx->ignoresListenerGain = true;
    isgp = true;
    engine().time().timeScale = 0;
    show(pauseScreen, true);
    if (simpleMode()) {
        ask(AdsType::hideBanner);
        ask(AdsType::showBigBanner);
    }
}

void onScreenControls::resume() {
    auto* store = engine().system<engine::Store>();
    const bool muted = store && keys::read(*store, keys::sond) != 0;
    if (auto* audio = engine().system<engine::AudioSystem>()) audio->setListenerVolume(muted ? 0.0f : 1.0f);
    if (simpleMode()) {
        ask(AdsType::hideBigBanner);
        ask(AdsType::intertitial);
        ask(AdsType::showBanner);
    }
    isgp = false;
    engine().time().timeScale = 1;
    show(pauseScreen, false);
    auto* input = engine().system<engine::Input>();
    backKeyResumed_ = input && (input->key("escape") || input->keyDown("escape"));
}

void onScreenControls::leavePause() {
    isgp = false;
    backKeyResumed_ = false;
    show(pauseScreen, false);
}

// --- the way back to the menu --------------------------------------------------------------------

void onScreenControls::menu() {
    startSequence(WaitToShowAd("menu"));
    ask(AdsType::showBanner);
}

// In real time: the race is paused all the way.
engine::Sequence onScreenControls::WaitToShowAd(std::string kind) {
    show(loading, true);
    if (simpleMode()) {
        co_await engine::waitRealtime(0.3);
        ask(AdsType::intertitial);
        co_await engine::waitRealtime(0.5);
    }
    show(loading, false);
    if (kind != "menu") co_return;
    isgp = false;
    engine().time().timeScale = 1;
    show(pauseScreen, false);
    auto* store = engine().system<engine::Store>();
    const int track = store ? keys::read(*store, keys::trackk) : keys::trackk.fallback;
    // "disableAi" shows the menu's main panel at once; "b2" and "b1" replace it with the track
    // or the level panel 0.2 s later, so they are sent first.
    if (track == 0 || track == 1) {
        object().send(msg::b2);
        ask(AdsType::hideBigBanner);
    } else if (track == 2) {
        ask(AdsType::hideBigBanner);
        object().send(msg::b1);
    }
    object().send(msg::disableAi);
    engine().time().timeScale = 1;
}

// --- the bike of the race ------------------------------------------------------------------------

void onScreenControls::ppp() { meraSkootar = tamamSkootars[0]; }
void onScreenControls::ddd() { meraSkootar = tamamSkootars[1]; }
void onScreenControls::ttt() { meraSkootar = tamamSkootars[2]; }

void onScreenControls::relay(std::string_view message) {
    if (auto* bike = meraSkootar.get()) bike->send(message);
}

void onScreenControls::rrrr() { relay(msg::rrrr); }
void onScreenControls::rroo() { relay(msg::rroo); }
void onScreenControls::rree() { relay(msg::rree); }
void onScreenControls::bbbb() { relay(msg::bbbb); }
void onScreenControls::bboo() { relay(msg::bboo); }
void onScreenControls::ssss() { relay(msg::ssss); }
void onScreenControls::ssoo() { relay(msg::ssoo); }
void onScreenControls::ccam() { relay(msg::camChange); }
void onScreenControls::mko() { relay(msg::mko); }

// --- ads -----------------------------------------------------------------------------------------

// Looked up by name until found, as the bikes do: the ads controller is made apart from the scene.
void onScreenControls::ShowAds(int kind) {
    if (!adsManager) {
        if (auto* ads = scene().find("AdsManager")) adsManager = ads;
    }
    if (auto* ads = adsManager.get()) ads->send(adsRequest(static_cast<AdsType>(kind)));
}

}  // namespace rovanta
