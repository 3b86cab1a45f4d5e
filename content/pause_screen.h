// The race's pause: the pause button on the race screens and the pause screen over everything
// of the race, on a canvas of its own with the cover of the way back to the menu.
//
//   gpUIs/pause      the round pause button ("II"), also held by the gamepad's start button
//                    (the input action "pause"); it sends "kuchHua"
//   pauseUi (Canvas)
//     pauseScreen    a backdrop and the panel: resume ("resume", also the back key),
//                    restart ("restartGame"), menu ("menu")
//     loading        the cover of the way back to the menu
#pragma once

#include "engine/core/object_ref.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace rovanta {

struct PauseScreen {
    engine::ObjectRef canvas;
    engine::ObjectRef pauseScreen;  // hidden until a pause
    engine::ObjectRef loading;      // hidden
    engine::ObjectRef pauseButton;
};

// Every button sends to `raceSetUp`; the pause button goes on the race screens' canvas.
PauseScreen buildPauseScreen(engine::Scene& scene, engine::SceneObject& raceScreens, engine::SceneObject& raceSetUp);

}  // namespace rovanta
