// The level challenge's screens on the race canvas, in the race screens' look: the objective
// panel shown before the start, the level HUD (clock and collision counter, top centre) and
// the level-passed panel of simple mode, on a canvas of its own above the menu ("winUi"),
// which its buttons close. All start hidden.
//
//   objectives   objectiveNum, objectiveText
//   bwgUI        clock (ttiimmeeText), collisions (takkarText)
//   winUi / winPanel   title, buttons replay and levels
#pragma once

#include "engine/core/object_ref.h"

namespace engine {
class SceneObject;
class UiText;
}  // namespace engine

namespace rovanta {

struct LevelScreens {
    engine::ObjectRef objectives, bwgUI, winPanel;
    engine::UiText* objectiveNum = nullptr;
    engine::UiText* objectiveText = nullptr;
    engine::UiText* ttiimmeeText = nullptr;
    engine::UiText* takkarText = nullptr;
};

// Built on `canvas` (the race screens'); the passed panel's buttons send "restartGame" and "gotoMenu" to `raceSetUp`.
LevelScreens buildLevelScreens(engine::SceneObject& canvas, engine::SceneObject& raceSetUp);

}  // namespace rovanta
