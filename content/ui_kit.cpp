/*
 * Builds screen pieces by adding engine UI components to scene objects and presetting their look.
 * Each function returns a reference to what it made, so a caller can adjust it afterwards. An
 * element supplies the object and its placement, and panel or label then adds what is seen.
 */
#include "content/ui_kit.h"

#include "engine/core/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"

namespace rovanta::ui {

engine::SceneObject& element(engine::SceneObject& parent, const std::string& name, engine::Vector2 anchor,
                             engine::Vector2 offset, engine::Vector2 size) {
    engine::SceneObject& o = parent.scene().create(name, &parent);
    o.addComponent<engine::RectTransform>().place(anchor, offset, size);
    return o;
}

engine::UiImage& panel(engine::SceneObject& o, engine::Color color) {
    auto& image = o.addComponent<engine::UiImage>();
    image.color = color;
    image.cornerRadius = palette::cornerLarge;
    image.borderWidth = 2;
    image.borderColor = palette::panelBorder;
    image.raycastTarget = false;
    return image;
}

// Here size is the font size; the box the text sits in belongs to the object passed in.
engine::UiText& label(engine::SceneObject& o, const std::string& text, float size, engine::Color color,
                      engine::HAlign align) {
    auto& t = o.addComponent<engine::UiText>();
    t.text = text;
    t.fontSize = size;
    t.bold = true;
    t.color = color;
    t.outline = true;
    t.outlineColor = palette::outline;
    t.wrap = false;
    t.alignH = align;
    return t;
}

engine::UiText& textAt(engine::SceneObject& parent, const std::string& name, engine::Vector2 anchor,
                       engine::Vector2 offset, engine::Vector2 size, const std::string& text, float fontSize,
                       engine::Color color, engine::HAlign align) {
    // The element has to exist first, as label only adds a component to it.
    return label(element(parent, name, anchor, offset, size), text, fontSize, color, align);
}

}  // namespace rovanta::ui
