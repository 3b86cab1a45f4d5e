/*
 * Builds screen pieces as scene objects under a given parent and styles them from the palette.
 * Larger pieces are put together from smaller ones: element makes the placed child, label its
 * text, and button, tab and dialog stack on those. The builders keep no state of their own; they
 * hand back references or pointers so the caller can wire up actions, adjust the look or hide the
 * piece. PanelSwitch is the part that works while a screen is up, turning open and close messages
 * into shown and hidden panels.
 */
#include "content/ui_kit.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"

namespace rovanta::ui {

engine::SceneObject& element(engine::SceneObject& parent, const std::string& name, engine::Vector2 anchor,
                             engine::Vector2 offset, engine::Vector2 size) {
    engine::SceneObject& o = parent.scene().create(name, &parent);
    o.addComponent<engine::UiRect>().place(anchor, offset, size);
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

// Adds the text alone; place and size come from the rect the caller has given the object. Callers
// change the returned text where the common look does not fit, as tick and tag do by switching the
// outline off.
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
    o.addComponent<engine::UiRect>().stretch();
    return label(o, text, size, color);
}

}  // namespace

engine::UiButton& plainButton(engine::SceneObject& parent, const std::string& name, engine::Vector2 anchor,
                              engine::Vector2 offset, engine::Vector2 size, engine::Color face) {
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
    return b;
}

engine::UiButton& button(engine::SceneObject& parent, const std::string& name, engine::Vector2 anchor,
                         engine::Vector2 offset, engine::Vector2 size, const std::string& text, engine::Color face) {
    // Only the height limits the caption: a button 40 high gets at most 18. label turns wrapping
    // off, so a long text needs a wider button, not a second line.
    engine::UiButton& b = plainButton(parent, name, anchor, offset, size, face);
    // A caption sized to its button, so a short button keeps its text inside.
    const float textSize = std::min(palette::textBody, size.y * 0.45f);
    // Dark text on the accent face reads without an outline; one round it only thickens the letters.
    const bool onAccent = face == palette::accent;
    // A face even a shade away from the accent counts as another face and gets light, outlined
    // text.
    caption(b.object(), text, textSize, onAccent ? palette::textOnAccent : palette::text).outline = !onAccent;
    return b;
}

engine::UiButton& drivingButton(engine::SceneObject& parent, const std::string& name, engine::Vector2 anchor,
                                engine::Vector2 offset, float diameter, const std::string& text, engine::Color colour) {
    engine::SceneObject& o = element(parent, name, anchor, offset, {diameter, diameter});
    auto& face = o.addComponent<engine::UiImage>();
    // The alpha of the colour passed in is dropped for a fixed 0.55.
    face.color = engine::Color(colour.r, colour.g, colour.b, 0.55f);
    // Half the diameter as corner radius turns the square into a circle: 120 across gives 60.
    face.cornerRadius = diameter / 2;
    face.borderWidth = 4;
    face.borderColor = engine::Color(1, 1, 1, 0.7f);
    auto& b = o.addComponent<engine::UiButton>();
    // The object's name doubles as the input action, so renaming the button also changes what
    // holds it.
    b.action = name;
    b.focusable = false;
    caption(o, text, palette::textSmall, palette::text);
    return b;
}

engine::SceneObject& tick(engine::SceneObject& parent, const std::string& name, engine::Vector2 anchor,
                          engine::Vector2 offset, float size, engine::Color colour) {
    engine::SceneObject& o = element(parent, name, anchor, offset, {size, size});
    auto& badge = o.addComponent<engine::UiImage>();
    badge.color = colour;
    badge.cornerRadius = size / 2;
    badge.borderWidth = 2;
    badge.borderColor = palette::text;
    // The badge lets the pointer through, so it does not block presses on the item it marks.
    badge.raycastTarget = false;
    engine::SceneObject& mark = o.scene().create("mark", &o);
    mark.addComponent<engine::UiRect>().stretch();
    // At the default size of 34 the mark's font size is 23.8. It is a child of the badge, so
    // hiding the returned object hides both.
    label(mark, "\u2713", size * 0.7f, palette::text).outline = false;
    return o;
}

engine::SceneObject& tag(engine::SceneObject& parent, const std::string& name, engine::Vector2 anchor,
                         engine::Vector2 offset, engine::Vector2 size, const std::string& text, engine::Color colour) {
    engine::SceneObject& o = element(parent, name, anchor, offset, size);
    auto& plate = o.addComponent<engine::UiImage>();
    plate.color = colour;
    // The round ends and the text both follow the height: 30 high gives a radius of 15 and text of
    // 18.6.
    plate.cornerRadius = size.y / 2;
    plate.raycastTarget = false;
    engine::SceneObject& t = o.scene().create("text", &o);
    t.addComponent<engine::UiRect>().stretch();
    label(t, text, size.y * 0.62f, colour == palette::accent ? palette::textOnAccent : palette::text).outline = false;
    return o;
}

Tab tab(engine::SceneObject& parent, const std::string& name, engine::Vector2 anchor, engine::Vector2 offset,
        engine::Vector2 size, const std::string& text) {
    Tab t;
    t.button = &button(parent, name, anchor, offset, size, text, palette::panelRaised);
    // The bar sits at the button's foot and is 16 narrower than it: 200 wide gives 184. It is not
    // hidden here, so the caller decides which tab of a row shows its bar.
    engine::SceneObject& bar = element(t.button->object(), "highlight", {0.5f, 1}, {0, 0}, {size.x - 16, 6});
    auto& image = bar.addComponent<engine::UiImage>();
    image.color = palette::accent;
    image.cornerRadius = 3;
    image.raycastTarget = false;
    t.highlight = &bar;
    return t;
}

engine::SceneObject& dialog(engine::SceneObject& parent, const std::string& name, engine::Vector2 size,
                            const std::string& title, engine::Color titleColour) {
    // The stretched root carries the backdrop and the box is its child, so hiding the root takes
    // both away. Hiding just the returned box would leave the backdrop catching the pointer.
    engine::SceneObject& root = parent.scene().create(name, &parent);
    root.addComponent<engine::UiRect>().stretch();
    auto& dim = root.addComponent<engine::UiImage>();
    dim.color = palette::backdrop;  // catches the pointer: nothing below is pressed through it
    engine::SceneObject& box = element(root, "box", {0.5f, 0.5f}, {0, 0}, size);
    panel(box, palette::panelRaised);
    textAt(box, "title", {0.5f, 0}, {0, 22}, {size.x - 40, 50}, title, palette::textHeading, titleColour);
    return box;
}

void PanelSwitch::open(engine::SceneObject* panel) {
    // A null panel is ignored, here and in close. Neither touches other panels, so changing from
    // one to another takes a close and an open.
    if (panel) panel->setActive(true);
}
void PanelSwitch::close(engine::SceneObject* panel) {
    if (panel) panel->setActive(false);
}

}  // namespace rovanta::ui
