/*
 * Answers the menu's button messages by switching panels and writing the player's choices to the
 * store. Enabling it shows the main panel and hides the others it lists. A purchase takes two
 * messages: an upgrade button leaves the offer in ppKey, nafiRokra, ii and iii, and yesso later
 * turns those fields into store changes. The name, country and track panels follow one another on
 * a first run, while later visits return from the country choice to the main panel.
 */
#include "frontend/menu.h"

#include "content/messages.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/store/store.h"
#include "engine/ui/ui_input_field.h"
#include "frontend/shop_rules.h"
#include "game/ads_type.h"
#include "game/stored_keys.h"

namespace rovanta {

using engine::ObjectRef;

namespace {

// An empty reference is skipped, so a panel the scene leaves out does no harm to the switches
// below.
void show(const ObjectRef& ref, bool visible) {
    if (auto* o = ref.get()) o->setActive(visible);
}

// Indexed by upgrade row, so the order must match the rows the three button handlers pass: 0
// engine, 1 handling, 2 nos.
constexpr std::array<msg::Message, 3> kRedraw{msg::engineSetting, msg::handlingSetting, msg::nosSetting};

}  // namespace

void menu::describe(engine::Handlers<menu>& h) {
    h.on(msg::engineBtn, &menu::engineBtn)
        .on(msg::handlingBtn, &menu::handlingBtn)
        .on(msg::nossBtn, &menu::nossBtn)
        .on(msg::yesso, &menu::yesso)
        .on(msg::mulkSambhalo, &menu::mulkSambhalo)
        .on(msg::zananaMardana, &menu::zananaMardana)
        .on(msg::bareAzamSelectKaro, &menu::bareAzamSelectKaro)
        .on(msg::naamSave, &menu::naamSave)
        .on(msg::naamSaveMulk, &menu::naamSaveMulk)
        .on(msg::sirfNaamSave, &menu::sirfNaamSave)
        .on(msg::aakhriNaxt, &menu::aakhriNaxt)
        .on(msg::quitHaan, &menu::haan)
        .on(msg::naa, &menu::naa)
        .on(msg::gameChaaluKar, &menu::gameChaaluKar);
}

void menu::onEnable() {
    show(mainPanel, true);
    for (const ObjectRef* o :
         {&garagePanel, &settingsPanel, &profilePanel, &lapPanel, &quitPanel, &loding, &vrLoding, &sukhiLoading})
        show(*o, false);
    // The first two children are switched off as well, so showing this panel later does not bring
    // them up with it.
    if (auto* v = vrLoding.get()) {
        for (std::size_t i = 0; i < v->childCount() && i < 2; ++i) v->child(i)->setActive(false);
    }
}

// --- the upgrade shop --------------------------------------------------------------------------

void menu::redraw(int row) { object().send(kRedraw[static_cast<std::size_t>(row)]); }

// Reads what the player owns and can pay, lets upgradePress judge the press, and acts on the
// answer. Only an offer touches the pending purchase; choosing an owned level just stores it, and
// no money moves.
void menu::upgradeButton(int row, int level) {
    auto* store = engine().system<engine::Store>();
    if (!store) return;
    const UpgradeRow& r = kUpgrades[static_cast<std::size_t>(row)];
    const bool owned1 = store->getInt(r.owned[0].name) != 0, owned2 = store->getInt(r.owned[1].name) != 0;
    switch (upgradePress(level, owned1, owned2, keys::read(*store, keys::rokra), r)) {
        case Press::choose:
            keys::write(*store, r.level, level);
            redraw(row);
            break;
        case Press::tooPoor:
            show(incPanel, true);
            break;
        case Press::offer: {
            // Ownership and price are kept for levels 1 and 2 only, at indices 0 and 1: an offer
            // for level 2 takes owned[1] and price[1].
            const auto k = static_cast<std::size_t>(level - 1);
            ppKey = std::string(r.owned[k].name);
            nafiRokra = r.price[k];
            ii = row;
            iii = level;
            show(aysPanel, true);
            break;
        }
        case Press::nothing:
            break;
    }
}

void menu::engineBtn(int level) { upgradeButton(0, level); }
void menu::handlingBtn(int level) { upgradeButton(1, level); }
void menu::nossBtn(int level) { upgradeButton(2, level); }

// Buys what the last offer left behind. With ppKey empty there is no offer, and nothing is
// written.
void menu::yesso() {
    auto* store = engine().system<engine::Store>();
    if (!store || ppKey.empty()) return;
    // The price, the ownership and the chosen level land together, or not at all.
    std::array<engine::IntChange, 3> buy{{{ppKey, 1}, {keys::rokra.name, -nafiRokra, true}, {}}};
    // The third change, the chosen level, needs a valid row. With ii at 1 and iii at 2, all three
    // changes go out and the handling level becomes 2; with ii outside 0..2 only the first two do.
    const bool row = ii >= 0 && ii < 3;
    if (row) buy[2] = {kUpgrades[static_cast<std::size_t>(ii)].level.name, iii};
    store->change(std::span(buy.data(), row ? 3 : 2));
    // Sent after the change, so whatever redraws the row can read the new ownership and level.
    if (row) redraw(ii);
}

// --- the profile -------------------------------------------------------------------------------

void menu::mulkSambhalo(int country) {
    auto* store = engine().system<engine::Store>();
    if (!store) return;
    keys::write(*store, keys::mulk, country);
    // The flag now: on a first run no screen that looks it up comes before the race's results.
    if (auto* rig = meraCode.get()) rig->send(msg::pehchaanBatao);
    // Zero means the first run: the player goes on to choose a track instead of returning to the
    // main panel.
    if (keys::read(*store, keys::fstart) != 0) {
        if (auto* profile = profilePanel.get()) profile->send(msg::cftn);
        show(profilePanel, false);
        show(mulkPanel, false);
        show(mainPanel, true);
    } else {
        for (const ObjectRef* o : {&profilePanel, &mulkPanel, &lapPanel, &quitPanel, &ftSettings}) show(*o, false);
        show(trackPanel, true);
    }
}

void menu::zananaMardana(int gender) {
    if (auto* store = engine().system<engine::Store>()) keys::write(*store, keys::mf, gender);
}

// Shows one of three tabs with its top bar; a number outside 0..2 hides them all.
void menu::bareAzamSelectKaro(int tab) {
    for (std::size_t i = 0; i < 3; ++i) {
        show(bareAzam[i], static_cast<int>(i) == tab);
        show(topBar[i], static_cast<int>(i) == tab);
    }
}

// The typed name is kept when the name panel is saved; an empty one keeps what is stored.
void menu::storeTypedName() {
    auto* store = engine().system<engine::Store>();
    // A missing input field counts as an empty name, so the stored one stays.
    const std::string typed = storedName(naam ? naam->text : std::string());
    if (store && !typed.empty()) keys::write(*store, keys::naam, typed);
}

void menu::naamSave() {
    storeTypedName();
    show(naamPanel, false);
    show(mulkPanel, true);
}

void menu::naamSaveMulk() { naamSave(); }

void menu::aakhriNaxt() {
    show(mulkPanel, false);
    show(trackPanel, true);
    show(quitPanel, false);
    show(ftSettings, false);
}

// --- quitting and starting ---------------------------------------------------------------------

void menu::haan() { engine().quit(); }

void menu::naa() {
    show(mainPanel, true);
    for (const ObjectRef* o : {&garagePanel, &settingsPanel, &profilePanel, &lapPanel, &quitPanel}) show(*o, false);
    // The big banner came with the panel and goes with it, as on the back key.
    object().send(msg::ShowAds, static_cast<int>(AdsType::showBanner));
    object().send(msg::ShowAds, static_cast<int>(AdsType::hideBigBanner));
}

// A missing store counts as mode 0. A mode other than 0 or 1 sends the rig nothing, though the
// loading panel is hidden by then.
void menu::gameChaaluKar() {
    show(sukhiLoading, false);
    auto* store = engine().system<engine::Store>();
    const int mode = store ? keys::read(*store, keys::vMode) : 0;
    auto* rig = meraCode.get();
    if (!rig) return;
    if (mode == 0) rig->send(msg::sMode);
    if (mode == 1) rig->send(msg::vrMode);
}

}  // namespace rovanta
