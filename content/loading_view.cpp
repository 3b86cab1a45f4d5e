#include "content/loading_view.h"

#include "content/palette.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace rovanta {

namespace {

engine::UiText& line(engine::Scene& scene, engine::SceneObject& parent, const char* text, float size, float y,
                     engine::Color color) {
    engine::SceneObject& o = scene.create(text, &parent);
    o.addComponent<engine::RectTransform>().place({0.5f, 0.5f}, {0, y}, {1000, size * 1.6f});
    auto& t = o.addComponent<engine::UiText>();
    t.text = text;
    t.fontSize = size;
    t.bold = true;
    t.color = color;
    t.wrap = false;
    return t;
}

}  // namespace

engine::SceneObject& buildLoadingView(engine::Scene& scene) {
    engine::SceneObject& root = scene.create("loadingView");
    root.addComponent<engine::RectTransform>();
    root.addComponent<engine::Canvas>().sortOrder = 1000;
    engine::SceneObject& backdrop = scene.create("backdrop", &root);
    backdrop.addComponent<engine::RectTransform>().stretch();
    auto& image = backdrop.addComponent<engine::UiImage>();
    image.color = palette::panel;
    image.color.a = 1;
    line(scene, backdrop, "ROVANTA", 96, -30, palette::accent);
    line(scene, backdrop, "loading", palette::textBody, 60, palette::textMuted);
    return root;
}

}  // namespace rovanta
