// The screens of a race on one canvas ("gpUIs"), in the riding HUD's look: the position board
// (top left), the player's place, lap and clock (top right), the countdown, the new-lap and
// finish banners, the results board, the game-over panel, the level result banner and the link
// race's result. Everything but the board and the place, lap and clock panel starts hidden.
//
//   gpUIs (Canvas)
//     board            position board rows row0..row7 (child 0 flag, child 1 label)
//     standing         pos, lapText, timeTxt, raceTime (the whole race so far)
//     counting         three, two, one, go
//     kachuKooma       track 1's opening ("GET READY")
//     bonusItem        the near-miss badge with its amount (bamtText)
//     nLap, tOver (eight children, one per place), scoreScreen (rows by place, the reward),
//     goPanel (with the reason), bwGame, mpGoObj
//     wrongWay
#pragma once

#include <array>

#include "engine/core/object_ref.h"

namespace engine {
class Scene;
class SceneObject;
class UiText;
}  // namespace engine

namespace rovanta {

struct RaceScreens {
    engine::ObjectRef canvas;
    engine::ObjectRef board;
    std::array<engine::ObjectRef, 8> boardRows;
    engine::UiText* pos = nullptr;
    engine::UiText* lapText = nullptr;
    engine::UiText* timeTxt = nullptr;
    engine::ObjectRef standing;          // the place, lap and clock panel
    engine::UiText* raceTime = nullptr;  // the race's time since the go, beside the lap
    engine::ObjectRef kachuKooma;        // track 1's opening
    engine::ObjectRef bonusItem;         // the near-miss badge
    engine::UiText* bamtText = nullptr;  // its amount
    engine::UiText* goWhy = nullptr;     // the game-over panel's reason
    engine::UiText* goReward = nullptr;  // the results board's reward line
    engine::ObjectRef counting, nLap, tOver, scoreScreen, goPanel, bwGame, mpGoObj;
    engine::ObjectRef wrongWay;  // "WRONG WAY", shown while the player rides against the route
    std::array<engine::ObjectRef, 8> goNaam, goKaam, goFlags, goFlagNames;
    engine::UiText* posInfoGO = nullptr;
};

// The game-over panel's buttons send "restartGame" and "gotoMenu" to `raceSetUp`.
RaceScreens buildRaceScreens(engine::Scene& scene, engine::SceneObject& raceSetUp);

}  // namespace rovanta
