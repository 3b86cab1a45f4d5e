// Every named message of the game, declared once. Senders, handler tables, timed calls by name
// and the buttons' bindings name messages only through these, so a misspelt name does not
// compile, and scripts/check-messages can tell a sent name that nothing handles.
//
// Under the heading of the component that handles them, each line gives the argument (none,
// int, float, bool, string or object), who sends it and what it means. A name with no sender
// yet is an operation of that component that the design calls by name (a button, a later
// screen, the link). A name sent before its handler exists says "waiting for" the component
// that will take it; one the design sends to nobody who acts on it says "unhandled by design".
//
// The catalogue sits in content/, the lowest layer that names messages (the screens' buttons
// are bound here), and it is plain names: the engine's send/on/callLater take string_view and
// know nothing of it.
#pragma once

#include <string_view>

namespace rovanta::msg {

struct Message {
    std::string_view name;
    constexpr operator std::string_view() const { return name; }
};

// One line an entry, however long its note: scripts/check-messages reads them so.
// clang-format off
// --- the race set-up (startingCamSet, on the camera rig) --------------------------------------
inline constexpr Message disableAi{"disableAi"};  // none; the bike after a result: to the menu
inline constexpr Message sMode{"sMode"};          // none; menu (gameChaaluKar), quick race: a race, simple mode
inline constexpr Message vrMode{"vrMode"};        // none; menuKaAzab, menu, quick race: a race in VR mode
inline constexpr Message fullMultiplayer{"fullMultiplayer"};  // none; the link host, a link race started: build it
inline constexpr Message mmUIon{"mmUIon"};        // none; the link host, a race left to the menu: show it
inline constexpr Message gpUIon{"gpUIon"};        // none; no sender yet: hide the menu object
inline constexpr Message restartGame{"restartGame"};  // none; the bike, result buttons: the same race again
inline constexpr Message gotoMenu{"gotoMenu"};    // none; result buttons: to the menu after an ad pause
inline constexpr Message b1{"b1"};                // none; the bike after a level: the level panel later
inline constexpr Message b2{"b2"};                // none; the bike after a race: the track panel later
inline constexpr Message pehchaanBatao{"pehchaanBatao"};  // none; menuKaKamal (cftn): the flag
inline constexpr Message bandayGhero{"bandayGhero"};      // none; no sender yet: draw the rivals
inline constexpr Message AdWait{"AdWait"};        // string "menu" or "restart"; no sender yet: ad pause
inline constexpr Message bandayDaPutarBan{"bandayDaPutarBan"};  // none; the bike: rig to first person
inline constexpr Message laawaris{"laawaris"};    // none; the bike: rig to third person

// --- the pause and the on-screen buttons (onScreenControls, on the race set-up object) -----------
// Sent by startingCamSet to its own object once a race is built: the current bike is 0, 1, 2.
inline constexpr Message ppp{"ppp"};              // none; the player's bike of track 0 is current
inline constexpr Message ddd{"ddd"};              // none; the player's bike of track 1 is current
inline constexpr Message ttt{"ttt"};              // none; the player's bike of track 2 is current
inline constexpr Message ShowAds{"ShowAds"};      // int AdsType; startingCamSet, its own, menuKaAzab: to "AdsManager"
inline constexpr Message kuchHua{"kuchHua"};      // none; the bike (Escape), the pause button: pause or resume
inline constexpr Message menu{"menu"};            // none; the pause screen: to the menu after an interstitial
inline constexpr Message restart{"restart"};      // none; no sender (the pause screen restarts through restartGame): nothing
inline constexpr Message ccam{"ccam"};            // none; CAM pressed: "camChange" to the bike
// Also "pause" and "resume" (the pause screen), "restartGame" (leaves the pause) and the relays.
inline constexpr Message postScore{"postScore"};  // int pakkiRozi; the bike: leaderboard, which does nothing with it

// --- the chase camera (SmoothFollow, on the camera rig); sent by startingCamSet ---------------
inline constexpr Message setDis{"setDis"};        // float; distance behind the target
inline constexpr Message setHeit{"setHeit"};      // float; no sender yet: height above the target
inline constexpr Message setTargat{"setTargat"};  // object; follow it
inline constexpr Message setNullTargat{"setNullTargat"};  // none; follow nothing

// --- the menu object: menuKaAzab (main menu and garage) ------------------------------------------
// Its buttons' operations, bound in content/menu_screens.cpp, unless a sender is named.
inline constexpr Message playBtn{"playBtn"};      // none; play: the country choice first run, else the tracks
inline constexpr Message trackSelect{"trackSelect"};  // int track 0..2; the track cards
inline constexpr Message lapSelect{"lapSelect"};  // int lap setting ("langar"); the lap buttons
inline constexpr Message lvlSelect{"lvlSelect"};  // int level 0..9; the level buttons: its objective
inline constexpr Message aakhriPlay{"aakhriPlay"};  // none; the level panel's play: to the pre-race screen
inline constexpr Message modeSelection{"modeSelection"};  // int 0 simple, 1 VR; the mode buttons
inline constexpr Message controlSelection{"controlSelection"};  // int 1 gamepad, 0 the mode's own; control buttons
inline constexpr Message meharbaniGameShuruKaro{"meharbaniGameShuruKaro"};  // none; the pre-race start
inline constexpr Message taalaKholo{"taalaKholo"};  // none; the locked track's unlock: ask
inline constexpr Message plzTaalaKholo{"plzTaalaKholo"};  // none; its confirmation's yes: buy it
inline constexpr Message kapreBadlo{"kapreBadlo"};  // int colour 1..5; colour buttons: choose or offer
inline constexpr Message haan{"haan"};            // none; the colour confirmation's yes: buy it
inline constexpr Message kapreInit{"kapreInit"};  // int colour; the stock colour's button: choose it
inline constexpr Message sond{"sond"};            // bool true on; the sound buttons
inline constexpr Message saadaShare{"saadaShare"};  // none; share: the share sheet
inline constexpr Message keemayWalaShare{"keemayWalaShare"};  // none; the daily share: +100 once a day
inline constexpr Message MoreGame{"MoreGame"};    // none; more games: the developer's page 0.35 s later
inline constexpr Message BtnSoundWait{"BtnSoundWait"};  // none; its own timed call (also Rateus's): open that page
inline constexpr Message OnShowBanner{"OnShowBanner"};  // none; no sender yet: ask for the banner
inline constexpr Message OnHideBanner{"OnHideBanner"};  // none; no sender yet: hide the banner
inline constexpr Message OnClickShowBigBanner{"OnClickShowBigBanner"};  // none; settings: the big banner
inline constexpr Message OnHideBigBanner{"OnHideBigBanner"};  // none; no sender yet: hide the big banner
inline constexpr Message OnGarage{"OnGarage"};    // none; the garage button: hide the big banner
inline constexpr Message OnInnappPurchase{"OnInnappPurchase"};  // int amount; the cash pack: add to "rokra"
inline constexpr Message bahali1{"bahali1"};      // none; startingCamSet (b1): back to the level panel
inline constexpr Message bahali2{"bahali2"};      // none; startingCamSet (b2): back to the track panel
inline constexpr Message OffLoading{"OffLoading"};  // none; its own timed call, 3 s in: loading cover off
inline constexpr Message cBT{"cBT"};              // none; no sender yet: is a gamepad connected
inline constexpr Message CheckStore{"CheckStore"};  // none; no sender yet: does nothing
inline constexpr Message OnSetting{"OnSetting"};  // none; no sender yet: does nothing
// Sent by menu to its own object after an upgrade changes: redraw that row's markers.
inline constexpr Message engineSetting{"engineSetting"};  // none
inline constexpr Message handlingSetting{"handlingSetting"};  // none
inline constexpr Message nosSetting{"nosSetting"};  // none

// --- the menu object: menu (profile and upgrade shop) ------------------------------------------
inline constexpr Message engineBtn{"engineBtn"};  // int level 0..2; engine buttons: choose or offer
inline constexpr Message handlingBtn{"handlingBtn"};  // int level 0..2; handling buttons
inline constexpr Message nossBtn{"nossBtn"};      // int level 0..2; nitro buttons
inline constexpr Message yesso{"yesso"};          // none; the upgrade confirmation's yes: buy it
inline constexpr Message mulkSambhalo{"mulkSambhalo"};  // int country; a country entry: store it, move on
inline constexpr Message zananaMardana{"zananaMardana"};  // int 0 male, 1 female; the gender buttons
inline constexpr Message bareAzamSelectKaro{"bareAzamSelectKaro"};  // int tab 0..2; the country tabs
inline constexpr Message naamSave{"naamSave"};    // none; the name panel's save: "naam", then the countries
inline constexpr Message naamSaveMulk{"naamSaveMulk"};  // none; no sender yet: as naamSave
inline constexpr Message sirfNaamSave{"sirfNaamSave"};  // none; no sender yet: does nothing
inline constexpr Message aakhriNaxt{"aakhriNaxt"};  // none; the country panel's next: the tracks
// The quit confirmation's yes (menu's haan). Named apart from menuKaAzab's haan, the colour
// confirmation on the same object: a message reaches both, and quitting must not buy a colour.
inline constexpr Message quitHaan{"quitHaan"};    // none; quit's yes: quit the game
inline constexpr Message naa{"naa"};              // none; quit's no: back to the main panel
inline constexpr Message gameChaaluKar{"gameChaaluKar"};  // none; menuKaAzab, the instructions' start: the race

// --- the menu's displays -------------------------------------------------------------------------
inline constexpr Message cftn{"cftn"};            // none; menu, the country changed: menuKaKamal's flag
inline constexpr Message refresh{"refresh"};      // none; rokraSetting's own repeating call: the cash text
// Bound on the menu's buttons that open and close a panel (ui::PanelSwitch, on the menu object).
inline constexpr Message open{"open"};            // object panel; show it

// --- the bike's race (BikeControl) ------------------------------------------------------------
inline constexpr Message countKaro{"countKaro"};  // none; no sender yet: the countdown and the release
inline constexpr Message chaaluKar{"chaaluKar"};  // none; no sender in the game: restart the countdown
inline constexpr Message navaNavelaLaap{"navaNavelaLaap"};  // none; laggarBaggar: the player's new lap
inline constexpr Message setLapTaem{"setLapTaem"};  // none; no sender yet: the lap's time allowance
inline constexpr Message gameEnd{"gameEnd"};      // none; laggarBaggar: a computer rider's race is over
inline constexpr Message zbrdastiGameOver{"zbrdastiGameOver"};  // none; waypoint: head-on crash
inline constexpr Message mpGameOver{"mpGameOver"};  // float place; the link host: link race end
inline constexpr Message okHoGya{"okHoGya"};      // none; its own timed call: announcements free again
inline constexpr Message poonPoon{"poonPoon"};    // none; its own repeating call: results board refresh

// --- contacts, to the bike (BikeControl; specialSaza and specialSazaRoad also the quick race's
// penalty tally); sent by the rider's contact handling (waypoint) -----------------------------
inline constexpr Message specialSaza{"specialSaza"};  // none; a collision penalty starts
inline constexpr Message specialSazaMaaf{"specialSazaMaaf"};  // none; the collision penalty ends
inline constexpr Message specialSazaRoad{"specialSazaRoad"};  // none; a roadside penalty starts
inline constexpr Message specialSazaRoadMaaf{"specialSazaRoadMaaf"};  // none; the roadside penalty ends
inline constexpr Message jhatka{"jhatka"};        // none; camera shake
inline constexpr Message tPlusPlus{"tPlusPlus"};  // none; one more collision with traffic
inline constexpr Message nakhaTera{"nakhaTera"};  // int amount; near-miss bonus

// --- the on-screen buttons' relays (onScreenControls), and on to the bike (BikeControl) --------
inline constexpr Message rrrr{"rrrr"};            // none; GAS pressed
inline constexpr Message rroo{"rroo"};            // none; GAS released
inline constexpr Message ssss{"ssss"};            // none; NITRO pressed
inline constexpr Message ssoo{"ssoo"};            // none; NITRO released
inline constexpr Message bbbb{"bbbb"};            // none; BRAKE pressed
inline constexpr Message bboo{"bboo"};            // none; BRAKE released
inline constexpr Message rree{"rree"};            // none; no button yet: throttle -1 until the next step
inline constexpr Message mko{"mko"};              // none; no button yet: a log line only
inline constexpr Message camChange{"camChange"};  // none; ccam, the free ride's CAM: first person or chase view
inline constexpr Message moodChange{"moodChange"};  // none; its own timed call: the camera may change again
inline constexpr Message karoCamChange{"karoCamChange"};  // none; no sender yet: apply the camera view

// --- the bike's operations by name (BikeControl); no sender yet --------------------------------
inline constexpr Message ShiftUp{"ShiftUp"};      // none; a gear up
inline constexpr Message ShiftDown{"ShiftDown"};  // none; a gear down
inline constexpr Message setEngine{"setEngine"};  // none; apply the stored engine level
inline constexpr Message setHandling{"setHandling"};  // none; apply the stored handling level
inline constexpr Message setNos{"setNos"};        // none; apply the stored nitro level

// --- a computer rider's bike (BikeControl) -----------------------------------------------------
inline constexpr Message brakeLao{"brakeLao"};    // none; waypointAI, a brake zone entered: hold the brake
inline constexpr Message raceDo{"raceDo"};        // none; waypointAI, the brake zone left: ride on
inline constexpr Message abNaPhasna{"abNaPhasna"};  // none; its own timed call: arm the stuck recovery
inline constexpr Message naKaroNa{"naKaroNa"};    // none; its own timed call: unlock the stuck recovery
// Sent by waypointAI on entering a trigger of that name / leaving one; the bike takes no notice.
inline constexpr Message sajjay{"sajjay"};        // none; unhandled by design
inline constexpr Message khabbay{"khabbay"};      // none; unhandled by design
inline constexpr Message raheraast{"raheraast"};  // none; unhandled by design

// --- a computer rider's driver (BikeAIControl) and route (WaypointProgressTracker) -------------
inline constexpr Message achaBhaiChaltaHu{"achaBhaiChaltaHu"};  // none; the bike, quick race: start driving
inline constexpr Message galMukGai{"galMukGai"};  // none; the bike at its race end: stop driving
inline constexpr Message chaaka{"chaaka"};        // float; the bike's pace cap: angle of full caution
inline constexpr Message SetTarget{"SetTarget"};  // object; no sender yet: the steering target, driving
// Also taken by waypoint and waypointAI on the same object.
inline constexpr Message swp{"swp"};              // object route; startingCamSet, the race grid: take it
inline constexpr Message nwp{"nwp"};              // none; the bike at its race end: drop the route
inline constexpr Message Reset{"Reset"};          // none; no sender yet: back to the route's start

// --- the standings (BikeInfo, on each rider's root) and the lap line (laggarBaggar) ------------
inline constexpr Message SetPoints{"SetPoints"};  // int; posSystem, upwards from "kokoco": progress points
inline constexpr Message lapCount{"lapCount"};    // none; laggarBaggar: one more lap-line crossing
inline constexpr Message SetPosition{"SetPosition"};  // int; no sender yet: publish a race position
inline constexpr Message SetPlayerName{"SetPlayerName"};  // string; no sender yet (the link host calls it directly): the name
inline constexpr Message SetTextName{"SetTextName"};  // object; no sender yet: one more name label
inline constexpr Message SetTextPosition{"SetTextPosition"};  // object; no sender yet: a position label
inline constexpr Message bandKaro{"bandKaro"};    // none; laggarBaggar's own timed call: banner back

// --- the player's route followers (waypoint, waypointAI); also onScreenControls's ------------------
inline constexpr Message pause{"pause"};          // none; no sender yet: stop following; pause the race
inline constexpr Message resume{"resume"};        // none; the pause screen: the race goes on; follow again
inline constexpr Message nearBonus{"nearBonus"};  // none; nearMissWalaKaam, traffic close: bonus (waypoint)

// --- traffic (ajeebTraffic, kamal, newSyappa) --------------------------------------------------
inline constexpr Message setAsli{"setAsli"};      // none; startingCamSet, traffic set-up: back home
inline constexpr Message stop_car{"stop_car"};    // none; no sender yet: stop
inline constexpr Message go_car{"go_car"};        // none; no sender yet: drive on
inline constexpr Message aasd{"aasd"};            // none; ajeebTraffic's own timed call: look ahead
inline constexpr Message mudatKhatm{"mudatKhatm"};  // none; ajeebTraffic's own timed call: freed again
inline constexpr Message freezeOver{"freezeOver"};  // none; ajeebTraffic's own timed call: a frozen vehicle drives on at the latest this long after the hit

// --- the ads controller (AdsController, on "AdsManager"); sent by the callers' ShowAds ---------
inline constexpr Message ShowInterstitialAd{"ShowInterstitialAd"};  // none; an interstitial, or the second network's video
inline constexpr Message ShowBannerAd{"ShowBannerAd"};              // none; the top banner, asked for if there is none
inline constexpr Message ShowBigBannerAd{"ShowBigBannerAd"};        // none; the big banner in its corner
inline constexpr Message HideBannerAd{"HideBannerAd"};              // none; hide the top banner
inline constexpr Message HideBigBannerAd{"HideBigBannerAd"};        // none; hide the big banner
// The controller's operations the scene binds (buttons, the event lists).
inline constexpr Message ShowRewardedAd{"ShowRewardedAd"};  // none; the garage's video button: a rewarded video
inline constexpr Message GiveVideoReward{"GiveVideoReward"};  // none; OnUserEarnedRewardEvent: 1000 more "rokra"
inline constexpr Message RequestBannerAdLeft{"RequestBannerAdLeft"};  // none; no sender yet: a banner top left
inline constexpr Message RequestAndLoadRewardedInterstitialAd{"RequestAndLoadRewardedInterstitialAd"};  // none; no sender yet
inline constexpr Message ShowRewardedInterstitialAd{"ShowRewardedInterstitialAd"};  // none; no sender yet
inline constexpr Message OpenAdInspector{"OpenAdInspector"};  // none; no sender yet: the network's ad inspector

// --- small scene helpers' operations by name -----------------------------------------------
inline constexpr Message jiji{"jiji"};            // none; no sender yet: phudduKhata, bumps under manji
inline constexpr Message bassKaro{"bassKaro"};    // none; toaster's own timed call, 3 s after enabled: hide
inline constexpr Message lodo{"lodo"};            // none; no sender yet: aagayBarho, the scene is loaded
inline constexpr Message getTareekh{"getTareekh"};  // none; timeMecho's, tareekhPeTareekh's own timed call, 3 s in
inline constexpr Message gaib{"gaib"};            // none; theepayKharkao's own timed call, 3 s after shown: hide

// --- the menu's small screens ------------------------------------------------------------------
inline constexpr Message yehLoReward{"yehLoReward"};  // none; no sender yet: tareekhPeTareekh, +100 and the reward screen
inline constexpr Message OnClickStar{"OnClickStar"};  // int star 0..4; the rate-us stars: light them up to it
inline constexpr Message OnClickRateUs{"OnClickRateUs"};  // none; the rate-us dialog's rate: the store page or close
inline constexpr Message OnLater{"OnLater"};      // none; the rate-us dialog's later: close it
inline constexpr Message GetLink{"GetLink"};      // none; the promotion tile: the promoted game's store page

// --- the link host (NetworkHandler, on "NetWorkHandler"); bound in the scene's menus --------
inline constexpr Message kuttaKam{"kuttaKam"};    // int map; no sender yet (the menu): an AI race while connected
inline constexpr Message PressDisconnect{"PressDisconnect"};  // none; no sender yet: the disconnect button
inline constexpr Message ddiiss{"ddiiss"};        // none; no sender yet: the end-of-game confirmation
inline constexpr Message phoneShake{"phoneShake"};  // none; no sender yet: a log line and a buzz
// Sent by the link host to the local rider's bike as it is activated, with the slot.
inline constexpr Message kapreBadl{"kapreBadl"};  // int slot; unhandled by design

// --- the level screens' panels and the engine demo --------------------------------------------
inline constexpr Message close{"close"};          // none; the panel's own buttons: hide it (ui::PanelSwitch: object panel)
inline constexpr Message toggleSlowMotion{"toggleSlowMotion"};  // none; the demo HUD's button

// clang-format on

}  // namespace rovanta::msg
