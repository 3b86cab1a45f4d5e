// The screens of a race on one canvas ("gpUIs"), in the riding HUD's look: the position board
// (top left), the player's place, lap and clock (top right), the countdown, the new-lap and
// finish banners, the results board, the game-over panel, the level result banner and the link
// race's result. Everything but the board and the place, lap and clock panel starts hidden.
//
//   gpUIs (Canvas)
//     board            position board rows row0..row7 (child 0 flag, child 1 label)
//     standing         pos, lapText, timeTxt
//     counting         three, two, one, go
//     nLap, tOver (a child per place), scoreScreen (rows by place), goPanel, bwGame, mpGoObj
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
    engine::ObjectRef counting, nLap, tOver, scoreScreen, goPanel, bwGame, mpGoObj;
    engine::ObjectRef wrongWay;  // "WRONG WAY", shown while the player rides against the route
    std::array<engine::ObjectRef, 8> goNaam, goKaam, goFlags, goFlagNames;
    engine::UiText* posInfoGO = nullptr;
};

// The game-over panel's buttons send "restartGame" and "gotoMenu" to `raceSetUp`.
RaceScreens buildRaceScreens(engine::Scene& scene, engine::SceneObject& raceSetUp);

}  // namespace rovanta
