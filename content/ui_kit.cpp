#include "content/ui_kit.h"

#include "engine/core/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_button.h"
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
    return label(element(parent, name, anchor, offset, size), text, fontSize, color, align);
}

namespace {

// A caption filling its button.
engine::UiText& caption(engine::SceneObject& button, const std::string& text, float size, engine::Color color) {
    engine::SceneObject& o = button.scene().create("caption", &button);
    o.addComponent<engine::RectTransform>().stretch();
    return label(o, text, size, color);
}

}  // namespace

engine::UiButton& button(engine::SceneObject& parent, const std::string& name, engine::Vector2 anchor,
                         engine::Vector2 offset, engine::Vector2 size, const std::string& text, engine::Color face) {
    engine::SceneObject& o = element(parent, name, anchor, offset, size);
    auto& image = o.addComponent<engine::UiImage>();
    image.color = face;
    image.cornerRadius = palette::cornerSmall;
    auto& b = o.addComponent<engine::UiButton>();
    b.normalTint = palette::tintNormal;
    b.hoverTint = palette::tintHover;
    b.pressedTint = palette::tintPressed;
    b.disabledTint = palette::tintDisabled;
    b.focusColor = palette::accent;
    caption(o, text, palette::textBody, face == palette::accent ? palette::textOnAccent : palette::text);
    return b;
}

engine::UiButton& drivingButton(engine::SceneObject& parent, const std::string& name, engine::Vector2 anchor,
                                engine::Vector2 offset, float diameter, const std::string& text, engine::Color colour) {
    engine::SceneObject& o = element(parent, name, anchor, offset, {diameter, diameter});
    auto& face = o.addComponent<engine::UiImage>();
    face.color = engine::Color(colour.r, colour.g, colour.b, 0.55f);
    face.cornerRadius = diameter / 2;
    face.borderWidth = 4;
    face.borderColor = engine::Color(1, 1, 1, 0.7f);
    auto& b = o.addComponent<engine::UiButton>();
    b.action = name;
    b.focusable = false;
    caption(o, text, palette::textSmall, palette::text);
    return b;
}

}  // namespace rovanta::ui
