// What the window shows while the world is built: the game's name on its own backdrop, drawn
// as the very first frame so the player sees the game at once.
#pragma once

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace rovanta {

engine::SceneObject& buildLoadingView(engine::Scene& scene);

}  // namespace rovanta
