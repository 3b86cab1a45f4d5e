/*
 * Builds an opaque title card on a canvas of its own and can push the last drawn frame to the
 * window at once.
 */
#include "content/loading_view.h"

#include "content/palette.h"
#include "content/ui_kit.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"

namespace rovanta {

engine::SceneObject& buildLoadingView(engine::Scene& scene) {
    engine::SceneObject& root = scene.create("loadingView");
    root.addComponent<engine::UiRect>();
    // Sorts above the menu's canvas (2) and the level-passed one (3).
    root.addComponent<engine::Canvas>().sortOrder = 1000;
    engine::SceneObject& backdrop = scene.create("backdrop", &root);
    backdrop.addComponent<engine::UiRect>().stretch();
    auto& image = backdrop.addComponent<engine::UiImage>();
    image.color = palette::panel;
    // Full alpha, whatever the palette's panel colour carries, so nothing shows through.
    image.color.a = 1;
    ui::textAt(backdrop, "title", {0.5f, 0.5f}, {0, -30}, {1000, 150}, "ROVANTA", 96, palette::accent);
    ui::textAt(backdrop, "loading", {0.5f, 0.5f}, {0, 60}, {1000, 45}, "loading", palette::textBody,
               palette::textMuted);
    return root;
}

void showDrawnLoadingView(engine::Engine& engine) {
    // Does nothing when the engine has no renderer.
    if (auto* renderer = engine.system<engine::Renderer>()) renderer->present();
}

}  // namespace rovanta
