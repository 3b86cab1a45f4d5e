// What the window shows while the world is built: the game's name on its own backdrop, drawn
// as the very first frame so the player sees the game at once.
#pragma once

namespace engine {
class Engine;
class Scene;
class SceneObject;
}  // namespace engine

namespace rovanta {

engine::SceneObject& buildLoadingView(engine::Scene& scene);

// Puts the frame drawn last (with the loading view in it) on screen now, before the long work
// it covers: the renderer would otherwise show it only as the next frame starts drawing.
void showDrawnLoadingView(engine::Engine& engine);

}  // namespace rovanta
