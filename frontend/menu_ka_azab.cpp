/*
 * Turns named messages into panel switches, store writes and short timed steps. Choices are stored
 * as they are made and read back later: trackSelectWait stores the track and modeSelection the
 * mode, and meharbaniGameShuruKaro reads both to pick the way into the race. Steps that show a
 * loading panel first run as sequences, so their handler returns before the panels have changed.
 * Purchases take two messages, one that checks the cash and shows a confirmation and one that
 * changes the store.
 */
#include "frontend/menu_ka_azab.h"

#include <string>

#include "content/messages.h"
#include "engine/audio/audio_system.h"
#include "engine/core/config.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/platform/local_date.h"
#include "engine/platform/platform.h"
#include "engine/render/material.h"
#include "engine/store/store.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"
#include "frontend/daily_date.h"
#include "frontend/shop_rules.h"
#include "game/ads_type.h"
#include "game/stored_keys.h"

namespace rovanta {

using engine::ObjectRef;

namespace {

// An empty reference is skipped, so scene values that were never filled in can be passed.
void show(const ObjectRef& ref, bool visible) {
    if (auto* o = ref.get()) o->setActive(visible);
}
// Tests the whole hierarchy: a panel that is switched on under a hidden parent counts as not
// shown, and the back key passes over it.
bool shown(const ObjectRef& ref) { return ref && ref->activeInHierarchy(); }
void usable(engine::UiButton* b, bool on) {
    if (b) b->interactable = on;
}

}  // namespace

// Ties message names to methods. OffLoading and BtnSoundWait are reached from this class through
// callLater by name, so removing their entries would break those delayed calls.
void menuKaAzab::describe(engine::Handlers<menuKaAzab>& h) {
    h.on(msg::playBtn, &menuKaAzab::playBtn)
        .on(msg::trackSelect, &menuKaAzab::trackSelect)
        .on(msg::lapSelect, &menuKaAzab::lapSelect)
        .on(msg::lvlSelect, &menuKaAzab::lvlSelect)
        .on(msg::aakhriPlay, &menuKaAzab::aakhriPlay)
        .on(msg::modeSelection, &menuKaAzab::modeSelection)
        .on(msg::controlSelection, &menuKaAzab::controlSelection)
        .on(msg::meharbaniGameShuruKaro, &menuKaAzab::meharbaniGameShuruKaro)
        .on(msg::taalaKholo, &menuKaAzab::taalaKholo)
        .on(msg::plzTaalaKholo, &menuKaAzab::plzTaalaKholo)
        .on(msg::kapreBadlo, &menuKaAzab::kapreBadlo)
        .on(msg::haan, &menuKaAzab::haan)
        .on(msg::kapreInit, &menuKaAzab::kapreInit)
        .on(msg::sond, &menuKaAzab::sond)
        .on(msg::saadaShare, &menuKaAzab::saadaShare)
        .on(msg::keemayWalaShare, &menuKaAzab::keemayWalaShare)
        .on(msg::MoreGame, &menuKaAzab::MoreGame)
        .on(msg::ShowRewardedAd, &menuKaAzab::ShowRewardedAd)
        .on(msg::BtnSoundWait, &menuKaAzab::BtnSoundWait)
        .on(msg::OnShowBanner, &menuKaAzab::OnShowBanner)
        .on(msg::OnHideBanner, &menuKaAzab::OnHideBanner)
        .on(msg::OnClickShowBigBanner, &menuKaAzab::OnClickShowBigBanner)
        .on(msg::OnHideBigBanner, &menuKaAzab::OnHideBigBanner)
        .on(msg::OnGarage, &menuKaAzab::OnGarage)
        .on(msg::OnInnappPurchase, &menuKaAzab::OnInnappPurchase)
        .on(msg::bahali1, &menuKaAzab::bahali1)
        .on(msg::bahali2, &menuKaAzab::bahali2)
        .on(msg::OffLoading, &menuKaAzab::OffLoading)
        .on(msg::cBT, &menuKaAzab::cBT)
        .on(msg::ShowAds, &menuKaAzab::ShowAds)
        .on(msg::CheckStore, &menuKaAzab::CheckStore)
        .on(msg::OnSetting, &menuKaAzab::OnSetting)
        .on(msg::engineSetting, &menuKaAzab::engineSetting)
        .on(msg::handlingSetting, &menuKaAzab::handlingSetting)
        .on(msg::nosSetting, &menuKaAzab::nosSetting);
}

// --- lifecycle ---------------------------------------------------------------------------------

void menuKaAzab::onCreate() {
    auto* store = engine().system<engine::Store>();
    // The stored value is inverted: 0 means sound on and anything else means muted. Without a
    // store the sound starts on.
    setSound(!(store && keys::read(*store, keys::sond) != 0));
    // Goes through applyColour, which writes the same colour back, then paints the materials and
    // draws the colour markers.
    kapreInit(store ? keys::read(*store, keys::meraRang) : 0);
    for (std::size_t i = 0; i < lvlText.size(); ++i) lvlText[i] = kObjectives[i];
}

void menuKaAzab::onEnable() {
    show(mainPanel, true);
    for (const ObjectRef* o : {&garagePanel, &settingsPanel, &profilePanel, &lvlPanel, &lapPanel, &trackPanel})
        show(*o, false);
    // The markers are redrawn from the store on each enable, so a change of the stored levels made
    // while the menu was off shows up here.
    engineSetting();
    handlingSetting();
    nosSetting();
    auto* store = engine().system<engine::Store>();
    // This is a full selection and not just a redraw: it writes vMode back and sets osc to what
    // modeChoice returns, replacing the value osc held before.
    modeSelection(store ? keys::read(*store, keys::vMode) : 0);
}

// Hides the loading panel after a delay of 3, by message, without holding up the start.
void menuKaAzab::onStart() { callLater(msg::OffLoading, 3); }

void menuKaAzab::onFrame() {
    // Until this lookup succeeds, ShowAds and ShowRewardedAd drop their requests.
    if (!adsManager) adsManager = scene().find("AdsManager");
    auto* input = engine().system<engine::Input>();
    auto* ui = engine().system<engine::UiSystem>();
    // A focused text field keeps Escape for itself.
    if (input && input->actionUp("uiBack") && !(ui && ui->focusedField())) back();
}

// --- the back key ------------------------------------------------------------------------------

void menuKaAzab::hideSixPanels(bool butMain) {
    // Leaves trackPanel, lvlPanel, ftSettings and mulkPanel as they are, so a caller that needs
    // those changed must do it itself.
    for (const ObjectRef* o : {&lapPanel, &quitPanel, &profilePanel, &settingsPanel, &garagePanel}) show(*o, false);
    show(mainPanel, butMain);
}

void menuKaAzab::restingIndicator() {
    // The count test lets a dummyPanel with fewer than four children through; children after the
    // fourth keep their state.
    if (auto* d = dummyPanel.get()) {
        for (std::size_t i = 0; i < d->childCount() && i < 4; ++i) d->child(i)->setActive(i == 0);
    }
}

// Collects which panels are visible, lets backRow pick one row and undoes just that step.
void menuKaAzab::back() {
    // A flag's position is all that tells backRow which panel it stands for, so the order here
    // must stay in step with the order backRow expects.
    const std::array<bool, kBackRows> panels{
        shown(mulkPanel),     shown(incPanelSimple), shown(ftSettings),   shown(trackPanel),   shown(lapPanel),
        shown(lvlPanel),      shown(quitPanel),      shown(profilePanel), shown(privacyPanel), shown(rateusPanel),
        shown(settingsPanel), shown(garagePanel),    shown(mainPanel)};
    switch (backRow(panels)) {
        case BackRow::mulkPanel:
            // The country list can be reached from the profile as well as from the play button;
            // both ways back end on the main panel, so the profile is hidden too.
            show(mulkPanel, false);
            show(mainPanel, true);
            show(profilePanel, false);
            break;
        case BackRow::incPanelSimple:
            show(incPanelSimple, false);
            break;
        case BackRow::ftSettings:
            // Leads back to the track choice, not to the lap or level panel that came between. The
            // stored choices stay and are overwritten by the next pick.
            hideSixPanels(false);
            show(ftSettings, false);
            show(trackPanel, true);
            show(bottomPanel, true);
            break;
        case BackRow::trackPanel:
            hideSixPanels(true);
            show(ftSettings, false);
            show(trackPanel, false);
            restingIndicator();
            break;
        case BackRow::lvlPanel:
            // hideSixPanels does not cover lvlPanel, so it is hidden here before the shared steps
            // of the lap row return to the track choice.
            show(lvlPanel, false);
            [[fallthrough]];
        case BackRow::lapPanel:
            hideSixPanels(false);
            show(ftSettings, false);
            show(trackPanel, true);
            break;
        case BackRow::quitPanel:
            hideSixPanels(true);
            // Reverses the ad swap made by the mainPanel row when it opened the quit panel.
            ShowAds(static_cast<int>(AdsType::showBanner));
            ShowAds(static_cast<int>(AdsType::hideBigBanner));
            restingIndicator();
            break;
        case BackRow::profilePanel:
            hideSixPanels(true);
            restingIndicator();
            break;
        case BackRow::privacyPanel:
            show(privacyPanel, false);
            break;
        case BackRow::rateusPanel:
            show(rateusPanel, false);
            break;
        case BackRow::settingsPanel:
            hideSixPanels(true);
            show(bottomPanel, true);
            ShowAds(static_cast<int>(AdsType::hideBigBanner));
            ShowAds(static_cast<int>(AdsType::showBanner));
            restingIndicator();
            break;
        case BackRow::garagePanel:
            hideSixPanels(true);
            // These alerts are not covered by hideSixPanels; left active, they would still be up
            // when the garage is next opened.
            for (const ObjectRef* o : {&buyAlert, &cashAlert, &stickeralert}) show(*o, false);
            restingIndicator();
            break;
        case BackRow::mainPanel:
            // Back on the main panel does not quit. It asks first, with the small banner swapped
            // for the big one; the quitPanel row undoes this.
            ShowAds(static_cast<int>(AdsType::hideBanner));
            hideSixPanels(false);
            show(quitPanel, true);
            ShowAds(static_cast<int>(AdsType::showBigBanner));
            break;
        case BackRow::none:
            break;
    }
}

// --- from the play button to the race ----------------------------------------------------------

void menuKaAzab::playBtn() { startSequence(PlayingWait()); }
// The track is stored inside the sequence, after its wait, and not yet when this returns.
void menuKaAzab::trackSelect(int track) { startSequence(trackSelectWait(track)); }

engine::Sequence menuKaAzab::PlayingWait() {
    show(loding, true);
    co_await engine::wait(0.1);
    show(loding, false);
    auto* store = engine().system<engine::Store>();
    // A nonzero fstart leads straight to the track choice. Otherwise, and also without a store,
    // the country list comes first, with the main panel left active.
    if (store && keys::read(*store, keys::fstart) != 0) {
        show(trackPanel, true);
        show(mainPanel, false);
    } else {
        ShowAds(static_cast<int>(AdsType::hideBigBanner));
        show(mulkPanel, true);
    }
}

engine::Sequence menuKaAzab::trackSelectWait(int track) {
    show(loding, true);
    co_await engine::wait(0.1);
    ShowAds(static_cast<int>(AdsType::hideBigBanner));
    show(loding, false);
    // Stored before the branch, because meharbaniGameShuruKaro reads it to start the race.
    if (auto* store = engine().system<engine::Store>()) keys::write(*store, keys::trackk, track);
    // Tracks 0 and 1 go on to the lap choice, track 2 to the level choice. Any other number is
    // stored but changes no panel.
    if (track == 0 || track == 1) {
        show(lapPanel, true);
        for (const ObjectRef* o : {&trackPanel, &ftSettings, &lvlPanel}) show(*o, false);
    } else if (track == 2) {
        for (const ObjectRef* o : {&lapPanel, &trackPanel, &ftSettings}) show(*o, false);
        show(lvlPanel, true);
    }
}

// Stores the laps and covers the change to the pre-race screen with the loading panel. trackPanel
// needs no hiding here, as trackSelectWait did that when it opened the lap choice.
void menuKaAzab::lapSelect(int laps) {
    if (auto* store = engine().system<engine::Store>()) keys::write(*store, keys::langar, laps);
    hideSixPanels(false);
    show(ftSettings, false);
    show(loding, true);
    startSequence(raceLod());
}

// Keeps the loading panel up for 0.5 + 0.5 = 1 in all and requests the ad halfway, so the pre-race
// screen appears only after the request.
engine::Sequence menuKaAzab::raceLod() {
    co_await engine::wait(0.5);
    ShowAds(static_cast<int>(AdsType::intertitial));
    co_await engine::wait(0.5);
    show(loding, false);
    show(ftSettings, true);
}

// Stores the level and updates the objective, but leaves the panel open; aakhriPlay is the step
// that goes on.
void menuKaAzab::lvlSelect(int level) {
    if (auto* store = engine().system<engine::Store>()) keys::write(*store, keys::bwglvl, level);
    if (objNum) objNum->text = objectiveNumber(level);
    // Levels count from 0, so level 0 shows the first of the ten texts and level 9 the last.
    // Outside that range the previous text stays.
    if (objText && level >= 0 && level < static_cast<int>(lvlText.size()))
        objText->text = lvlText[static_cast<std::size_t>(level)];
}

// The level path's counterpart of lapSelect. It stores nothing, since lvlSelect has already
// written the level.
void menuKaAzab::aakhriPlay() {
    for (const ObjectRef* o : {&lapPanel, &trackPanel, &lvlPanel}) show(*o, false);
    show(loding, true);
    show(ftSettings, false);
    startSequence(bwgLod());
}

// Same steps and lengths as raceLod, but timed with waitRealtime instead of wait.
engine::Sequence menuKaAzab::bwgLod() {
    co_await engine::waitRealtime(0.5);
    ShowAds(static_cast<int>(AdsType::intertitial));
    co_await engine::waitRealtime(0.5);
    show(loding, false);
    show(ftSettings, true);
}

// Leaves the pre-race screen for the race. It depends on the stored track and mode, so it does
// nothing without a store.
void menuKaAzab::meharbaniGameShuruKaro() {
    auto* store = engine().system<engine::Store>();
    if (!store) return;
    const int track = keys::read(*store, keys::trackk);
    // Track 2 skips hideSixPanels and goes on below; a track outside 0 to 2 returns with the
    // pre-race screen still up.
    if (track == 0 || track == 1) {
        hideSixPanels(false);
    } else if (track != 2) {
        return;
    }
    show(ftSettings, false);
    show(loding, true);
    if (keys::read(*store, keys::vMode) != 0) {
        startSequence(vrMode());
    } else {
        startSequence(simpleMode());
    }
}

// Shows the VR loading screen for 8, then hands over to the race set-up object by message.
engine::Sequence menuKaAzab::vrMode() {
    show(loding, false);
    show(vrLoding, true);
    auto* store = engine().system<engine::Store>();
    // In VR mode controlSelection stores the choice in fazulControl, so picking control 1, the one
    // that needs a gamepad, makes this true and shows child 0 instead of child 1.
    const bool pad = store && keys::read(*store, keys::fazulControl) != 0;
    if (auto* v = vrLoding.get(); v && v->childCount() >= 2) {
        v->child(0)->setActive(pad);
        v->child(1)->setActive(!pad);
    }
    co_await engine::wait(8);
    // Resolved again after the wait, because the reference may no longer give an object by then.
    if (auto* v = vrLoding.get()) {
        for (std::size_t i = 0; i < v->childCount() && i < 2; ++i) v->child(i)->setActive(false);
        v->setActive(false);
    }
    // Overwrites osc for the race. The VR control choice is kept apart in fazulControl, and
    // modeSelection sets osc anew when the menu is next enabled.
    if (store) keys::write(*store, keys::osc, 1);
    ShowAds(static_cast<int>(AdsType::hideBanner));
    if (auto* rig = meraCode.get()) rig->send(msg::vrMode);
}

// Ends in one of two ways, depending on osc: at a screen that waits for the player, or in an
// automatic start after 1 + 1 = 2.
engine::Sequence menuKaAzab::simpleMode() {
    co_await engine::wait(1);
    auto* store = engine().system<engine::Store>();
    if (!store || keys::read(*store, keys::osc) == 0) {
        show(loding, false);
        show(sukhiLoading, true);
        co_return;  // the screen's start control goes on (gameChaaluKar)
    }
    co_await engine::wait(1);
    show(loding, false);
    // This class does not bind gameChaaluKar; the message goes to the shared object so that `menu`
    // can take the last step.
    object().send(msg::gameChaaluKar);
}

// --- back from a race --------------------------------------------------------------------------

void menuKaAzab::bahali1() {
    // Must come after onEnable, which shows the main panel and hides the level panel; in the other
    // order this panel change would be lost.
    ShowAds(static_cast<int>(AdsType::hideBigBanner));
    show(mainPanel, false);
    show(lvlPanel, true);
    show(lapPanel, false);
    show(trackPanel, false);
}

// Has the same order rule as bahali1, but ends on the track panel.
void menuKaAzab::bahali2() {
    show(mainPanel, false);
    show(lvlPanel, false);
    show(lapPanel, false);
    show(trackPanel, true);
}

void menuKaAzab::OffLoading() { show(loding, false); }

// --- mode and control --------------------------------------------------------------------------

void menuKaAzab::modeSelection(int mode) {
    auto* store = engine().system<engine::Store>();
    if (!store) return;
    // Written first, since controlSelection reads vMode to decide which key a control choice
    // belongs to.
    keys::write(*store, keys::vMode, mode);
    // The stored VR control goes into the decision, so switching modes back and forth does not
    // lose it.
    const PreRace p = modeChoice(mode, keys::read(*store, keys::fazulControl));
    keys::write(*store, keys::osc, p.osc);
    // Both sets of ticks, and below both sets of control buttons, get the same values; updating
    // just one would let the two displays disagree.
    for (std::size_t i = 0; i < 2; ++i) {
        show(mTeer[i], p.modeTick[i]);
        show(m2Teer[i], p.modeTick[i]);
    }
    for (std::size_t i = 0; i < 3; ++i) {
        show(cTeer[i], p.controlTick[i]);
        show(c2Teer[i], p.controlTick[i]);
        usable(controls[i], p.controlUsable[i]);
        usable(c0ntrols[i], p.controlUsable[i]);
    }
}

// Takes a snapshot only: btc does not follow a gamepad that is plugged in or removed later. A
// missing input system counts as no gamepad.
void menuKaAzab::cBT() {
    auto* input = engine().system<engine::Input>();
    btc = input && !input->joystickNames().empty();
}

// Applies to the mode stored at the time, so modeSelection has to run before it.
void menuKaAzab::controlSelection(int choice) {
    auto* store = engine().system<engine::Store>();
    if (!store) return;
    const bool vr = keys::read(*store, keys::vMode) != 0;
    if (choice == 1) {
        // Checked afresh on each press. Without a gamepad the toaster shows and the method leaves
        // early, so the earlier choice and its ticks stay.
        cBT();
        if (!btc) {
            show(toaster, true);
            return;
        }
    }
    const std::array<bool, 3> ticks = controlTicks(choice, vr);
    for (std::size_t i = 0; i < 3; ++i) {
        show(cTeer[i], ticks[i]);
        show(c2Teer[i], ticks[i]);
    }
    // Each mode has its own key. fazulControl survives a change of mode, while osc is set again by
    // modeSelection.
    keys::write(*store, vr ? keys::fazulControl : keys::osc, choice);
}

// --- the locked track and the colours ----------------------------------------------------------

void menuKaAzab::taalaKholo() {
    // Sells nothing yet: it shows either the confirmation or the cash notice. Without a store the
    // cash counts as 0.
    ShowAds(static_cast<int>(AdsType::hideBigBanner));
    auto* store = engine().system<engine::Store>();
    const int cash = store ? keys::read(*store, keys::rokra) : 0;
    show(trackPress(cash) == Press::offer ? aysss : incTrack, true);
}

// The confirmed purchase. The cash was compared with the price earlier, in taalaKholo, and is not
// compared again here. The amounts are changes and not totals, so the price goes in as a negative
// number.
void menuKaAzab::plzTaalaKholo() {
    if (auto* store = engine().system<engine::Store>()) {
        // The price and the track together, or neither.
        const engine::IntChange buy[] = {{keys::rokra.name, -kTrackPrice, true}, {keys::lvl222.name, 1}};
        store->change(buy);
    }
    show(taala, false);
}

// Shared by the start-up, the choice of an owned colour and a purchase. It does not check
// ownership; kapreBadlo does that before calling it.
void menuKaAzab::applyColour(int colour) {
    auto* store = engine().system<engine::Store>();
    if (store) keys::write(*store, keys::meraRang, colour);
    // Guards the six-entry texture and tint arrays: 0 to 5 paint the bike, while -1 or 6 would
    // leave both materials as they are.
    if (colour >= 0 && colour < 6) {
        const auto c = static_cast<std::size_t>(colour);
        if (fpMat) fpMat->texture = fpBike[c];
        if (tpMat) tpMat->tint = tpBike[c];
    }
    // Starts at 1 because colour 0 has no driven markers. All five are redrawn each time, since
    // choosing one colour must also clear the marker of the one before.
    for (int i = 1; i < 6; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const Markers m = colourMarkers(i, colour, store && store->getInt(keys::piyaRang(i)) != 0);
        show(sTeer[k], m.chosen);
        show(ssTeer[k], m.owned);
        show(sssTeer[k], m.buy);
    }
}

void menuKaAzab::kapreInit(int colour) { applyColour(colour); }

// An owned colour is applied at once and costs nothing; one not owned leads to the confirmation or
// the cash notice, depending on rokra.
void menuKaAzab::kapreBadlo(int colour) {
    auto* store = engine().system<engine::Store>();
    if (!store) return;
    switch (colourPress(store->getInt(keys::piyaRang(colour)) != 0, keys::read(*store, keys::rokra))) {
        case Press::choose:
            applyColour(colour);
            break;
        case Press::offer:
            // Remembers the offer until haan arrives. A later offer replaces it, so the
            // confirmation applies to the last colour offered.
            kapraModel = colour;
            show(aysPanel, true);
            break;
        case Press::tooPoor:
            show(incPanel, true);
            break;
        case Press::nothing:
            break;
    }
}

// Relies on kapraModel from the last offer. It starts at 0, so this message makes sense only after
// kapreBadlo has shown the confirmation.
void menuKaAzab::haan() {
    if (auto* store = engine().system<engine::Store>()) {
        const std::string owned = keys::piyaRang(kapraModel);
        const engine::IntChange buy[] = {{keys::rokra.name, -kColourPrice, true}, {owned, 1}};
        store->change(buy);
    }
    // Comes after the store change, because applyColour reads the ownership back to draw the
    // markers.
    applyColour(kapraModel);
}

// --- upgrade markers ---------------------------------------------------------------------------

void menuKaAzab::markUpgrades(int row, const Objects3& chosen, const Objects3& owned, const Objects3& buy) {
    auto* store = engine().system<engine::Store>();
    if (!store) return;
    // The row must be a valid kUpgrades index; the three callers below pass 0, 1 and 2.
    const UpgradeRow& r = kUpgrades[static_cast<std::size_t>(row)];
    const int level = store->getInt(r.level.name);
    // A stored level outside 0 to 2 matches no marker column, so the markers are left as they
    // were.
    if (level < 0 || level > 2) return;
    // Three levels but two ownership flags: level 0 is not for sale, so owned[0] belongs to level
    // 1 and owned[1] to level 2.
    const auto m = upgradeMarkers(level, store->getInt(r.owned[0].name) == 1, store->getInt(r.owned[1].name) == 1);
    for (std::size_t i = 0; i < 3; ++i) {
        show(chosen[i], m[i].chosen);
        show(owned[i], m[i].owned);
        show(buy[i], m[i].buy);
    }
}

// These three are also bound as messages, so another component on the object can have a row
// redrawn after changing its stored values.
void menuKaAzab::engineSetting() { markUpgrades(0, eTeer, eeTeer, eeeTeer); }
void menuKaAzab::handlingSetting() { markUpgrades(1, hTeer, hhTeer, hhhTeer); }
void menuKaAzab::nosSetting() { markUpgrades(2, nTeer, nnTeer, nnnTeer); }

// --- sound, sharing, more games, cash ----------------------------------------------------------

void menuKaAzab::setSound(bool on) {
    // Applies the setting without storing it, so onCreate can use it for the value it has just
    // read.
    if (auto* audio = engine().system<engine::AudioSystem>()) audio->setListenerVolume(on ? 1.0f : 0.0f);
    show(son, on);
    show(btnSfx, on);
    show(soff, !on);
}

void menuKaAzab::sond(bool on) {
    // Writes the inverted form that onCreate reads: on is stored as 0, off as 1.
    if (auto* store = engine().system<engine::Store>()) keys::write(*store, keys::sond, on ? 0 : 1);
    setSound(on);
}

void menuKaAzab::share() {
    auto* platform = engine().system<engine::Platform>();
    if (!platform) return;
    // The address comes from the configuration, so it can change without touching this code.
    const std::string page = engine().config().getString("store.gamePage");
    platform->share("Rovanta", "Rovanta:\n" + page);
}

void menuKaAzab::saadaShare() { share(); }

// Adds 100 to rokra right after the share call. share() returns no result, so the reward does not
// depend on one.
void menuKaAzab::keemayWalaShare() {
    share();
    if (auto* store = engine().system<engine::Store>()) {
        const engine::IntChange reward[] = {{keys::rokra.name, 100, true}};
        store->change(reward);
        // Records the local day of the reward; the button is then switched off directly, without
        // reading that date back.
        writeTareekh(*store, localToday(engine()));
    }
    usable(shareWala, false);
}

// The page opens after a delay of 0.35, when the BtnSoundWait message arrives.
void menuKaAzab::MoreGame() { callLater(msg::BtnSoundWait, 0.35f); }

void menuKaAzab::BtnSoundWait() {
    if (auto* platform = engine().system<engine::Platform>())
        platform->openAddress(engine().config().getString("store.developerPage"));
}

// The caller decides the amount, which is added to rokra as given.
void menuKaAzab::OnInnappPurchase(int amount) {
    if (auto* store = engine().system<engine::Store>()) {
        const engine::IntChange bought[] = {{keys::rokra.name, amount, true}};
        store->change(bought);
    }
}

// --- ads -----------------------------------------------------------------------------------------

void menuKaAzab::ShowAds(int kind) {
    auto* ads = adsManager.get();
    // The number can come from a message, so it is checked before the cast. hideBigBanner is taken
    // as the last kind; a kind added after it would be refused until this limit moves.
    if (!ads || kind < 0 || kind > static_cast<int>(AdsType::hideBigBanner)) return;
    ads->send(adsRequest(static_cast<AdsType>(kind)));
}

void menuKaAzab::ShowRewardedAd() {
    // Sent directly under its own message name, without the adsRequest mapping that ShowAds uses.
    if (auto* ads = adsManager.get()) ads->send(msg::ShowRewardedAd);
}

// Forms without an argument, for messages that carry no ad kind.
void menuKaAzab::OnShowBanner() { ShowAds(static_cast<int>(AdsType::showBanner)); }
void menuKaAzab::OnHideBanner() { ShowAds(static_cast<int>(AdsType::hideBanner)); }
void menuKaAzab::OnClickShowBigBanner() { ShowAds(static_cast<int>(AdsType::showBigBanner)); }
void menuKaAzab::OnHideBigBanner() { ShowAds(static_cast<int>(AdsType::hideBigBanner)); }
// Only clears the big banner; opening the garage panel is not done here.
void menuKaAzab::OnGarage() { ShowAds(static_cast<int>(AdsType::hideBigBanner)); }

}  // namespace rovanta
