// The menu's and the shop's rules that need no scene: prices and what a press buys or chooses,
// the upgrade and colour markers, the back key's table, the mode and control ticks, the level
// locks, the cash text, the stored name and the level objectives.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "game/stored_keys.h"

namespace rovanta {

// --- prices and presses -----------------------------------------------------------------------

inline constexpr int kColourPrice = 1000;
inline constexpr int kTrackPrice = 10000;

// One row of the upgrade shop: engine, handling or nitro.
struct UpgradeRow {
    keys::IntKey level;                 // the chosen level 0..2
    std::array<keys::IntKey, 2> owned;  // level 1, level 2 owned
    std::array<int, 2> price;           // of level 1, level 2
};
inline constexpr std::array<UpgradeRow, 3> kUpgrades{{
    {keys::engane, {keys::engane2x, keys::engane4x}, {2500, 5500}},
    {keys::handling, {keys::handling2x, keys::handling4x}, {2500, 5500}},
    {keys::noss, {keys::noss2x, keys::noss4x}, {1000, 2000}},
}};

// What pressing an item does: take it at once (owned or free), ask to confirm the purchase,
// tell the player the cash is short, or nothing (no such item).
enum class Press { choose, offer, tooPoor, nothing };

// An upgrade level 0..2 of a row whose levels 1 and 2 are owned or not.
Press upgradePress(int level, bool owned1, bool owned2, int cash, const UpgradeRow& row);
// A colour; colour 0 has no ownership and is never offered (it is chosen through kapreInit).
Press colourPress(bool owned, int cash);
// The locked track's unlock button.
Press trackPress(int cash);

// --- markers ----------------------------------------------------------------------------------

// The three markers of one item: chosen tick, owned marker, buy marker.
struct Markers {
    bool chosen = false, owned = false, buy = false;
    bool operator==(const Markers&) const = default;
};
// An upgrade row's markers by level 0..2 with `level` chosen; level 0 is always owned.
std::array<Markers, 3> upgradeMarkers(int level, bool owned1, bool owned2);
// A colour's markers when `chosen` is the chosen colour.
Markers colourMarkers(int colour, int chosen, bool owned);

// --- the back key ------------------------------------------------------------------------------

// The panels the back key looks at, in the order of its table: it acts on the first one shown.
enum class BackRow {
    mulkPanel,
    incPanelSimple,
    ftSettings,
    trackPanel,
    lapPanel,
    lvlPanel,
    quitPanel,
    profilePanel,
    privacyPanel,
    rateusPanel,
    settingsPanel,
    garagePanel,
    mainPanel,
    none
};
inline constexpr int kBackRows = static_cast<int>(BackRow::none);
// `shown[i]` says whether the panel of row i is shown; none when no row's panel is.
BackRow backRow(const std::array<bool, kBackRows>& shown);

// --- the pre-race screen -------------------------------------------------------------------------

// The ticks and control buttons of the pre-race screen (both copies show the same).
struct PreRace {
    std::array<bool, 2> modeTick{};     // simple, VR
    std::array<bool, 3> controlTick{};  // gamepad, VR's own, touch and tilt
    std::array<bool, 3> controlUsable{true, true, true};
    int osc = 0;  // what "osc" is rewritten to
    bool operator==(const PreRace&) const = default;
};
// After choosing `mode` (0 simple, other VR) with the stored "fazulControl".
PreRace modeChoice(int mode, int fazulControl);
// Control ticks after a control choice (1 gamepad, otherwise the mode's own) in `vr` mode;
// only called once a chosen gamepad is known to be connected.
std::array<bool, 3> controlTicks(int choice, bool vr);

// --- levels --------------------------------------------------------------------------------------

inline constexpr int kLevels = 10;
// Which levels are open: level 0 always, level p + 1 when "aalvl" + p is exactly 1.
std::array<bool, kLevels> openLevels(const std::array<int, kLevels - 1>& passed);
inline constexpr std::array<const char*, kLevels> kObjectives{
    "Complete the lap in 140 Sec", "Complete the lap without colliding more than 4 Cars",
    "Complete the lap in 130 Sec", "Complete the lap without colliding more than 2 Cars",
    "Complete the lap in 120 Sec", "Complete the lap without colliding any Cars",
    "Complete the lap in 110 Sec", "Complete the lap without colliding any Cars",
    "Complete the lap in 100 Sec", "Complete the lap without colliding any Cars",
};
// "Objective # : " and the level's number counted from 1.
std::string objectiveNumber(int level);

// --- texts ---------------------------------------------------------------------------------------

// The cash zero-padded to eight digits; longer balances show all their digits.
std::string cashText(int cash);
inline constexpr int kNameLimit = 16;  // characters
// The name to store from what was typed: trimmed and cut to 16 characters (code points); empty
// when nothing is left, which keeps the stored one.
std::string storedName(std::string_view typed);

}  // namespace rovanta
