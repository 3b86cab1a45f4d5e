// The small pieces the game's screens are built from, in the palette's look: an element placed
// on its parent, a panel, a label, a label in an element of its own, a menu button and a
// driving button; the menus' tick marks, tabs, dialogs and the panel switch their buttons open
// and close panels with.
#pragma once

#include <string>

#include "content/messages.h"
#include "content/palette.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/ui_text.h"

namespace engine {
class SceneObject;
class UiButton;
class UiImage;
}  // namespace engine

namespace rovanta::ui {

// A child with a UiRect anchored at one point of the parent (see UiRect::place).
engine::SceneObject& element(engine::SceneObject& parent, const std::string& name, engine::Vector2 anchor,
                             engine::Vector2 offset, engine::Vector2 size);
// A rounded panel with the palette's border; it does not catch the pointer.
engine::UiImage& panel(engine::SceneObject& o, engine::Color color = palette::panel);
// Bold outlined text on one line.
engine::UiText& label(engine::SceneObject& o, const std::string& text, float size, engine::Color color = palette::text,
                      engine::HAlign align = engine::HAlign::center);
// A label filling an element of its own.
engine::UiText& textAt(engine::SceneObject& parent, const std::string& name, engine::Vector2 anchor,
                       engine::Vector2 offset, engine::Vector2 size, const std::string& text, float fontSize,
                       engine::Color color = palette::text, engine::HAlign align = engine::HAlign::center);

// A menu button on an element of its own: a rounded face (palette::accent for the screen's main
// action, palette::secondary for the others, palette::danger or palette::positive where the
// action says so), the palette's state tints and a bold caption, dark on the accent and light on
// the other faces. It takes the keyboard and gamepad focus, ringed in the accent. What it does
// goes into its onClick.
engine::UiButton& button(engine::SceneObject& parent, const std::string& name, engine::Vector2 anchor,
                         engine::Vector2 offset, engine::Vector2 size, const std::string& caption,
                         engine::Color face = palette::accent);
// A round, see-through button a rider holds (GAS, BRAKE ...), held also by the input action of
// its own name as by a finger (keys and gamepad buttons, see data/config.ini). It never takes
// the focus, so the keys that hold it are never taken for a menu walk. Its relays go into its
// onPress and onRelease.
engine::UiButton& drivingButton(engine::SceneObject& parent, const std::string& name, engine::Vector2 anchor,
                                engine::Vector2 offset, float diameter, const std::string& caption,
                                engine::Color colour);

// A menu button's face and focus ring with no caption: what it shows is its own children.
engine::UiButton& plainButton(engine::SceneObject& parent, const std::string& name, engine::Vector2 anchor,
                              engine::Vector2 offset, engine::Vector2 size, engine::Color face = palette::secondary);
// A tick: a round badge with a check mark, shown by whoever owns it when its item is chosen.
engine::SceneObject& tick(engine::SceneObject& parent, const std::string& name, engine::Vector2 anchor,
                          engine::Vector2 offset, float size = 34, engine::Color colour = palette::positive);
// A small rounded tag with a word ("OWNED", "1000"), a marker on an item.
engine::SceneObject& tag(engine::SceneObject& parent, const std::string& name, engine::Vector2 anchor,
                         engine::Vector2 offset, engine::Vector2 size, const std::string& text, engine::Color colour);
// A tab of a row of tabs: a flat button with a highlight bar along its foot (child
// "highlight"), shown while its page is.
struct Tab {
    engine::UiButton* button = nullptr;
    engine::SceneObject* highlight = nullptr;
};
Tab tab(engine::SceneObject& parent, const std::string& name, engine::Vector2 anchor, engine::Vector2 offset,
        engine::Vector2 size, const std::string& caption);
// A dialog over the whole screen: a backdrop that keeps the pointer and the focus off what lies
// below, and a panel in the middle with a title. Returns the panel; the dialog is its parent.
engine::SceneObject& dialog(engine::SceneObject& parent, const std::string& name, engine::Vector2 size,
                            const std::string& title, engine::Color titleColour = palette::accent);

// Shows ("open") and hides ("close") the panel a button names. It sits on an object that is
// always shown while its buttons are (a screen's root): a message never reaches a hidden object,
// so a hidden panel cannot be told to show itself.
class PanelSwitch : public engine::Behaviour<PanelSwitch> {
public:
    static void describe(engine::Handlers<PanelSwitch>& h) {
        h.on(msg::open, &PanelSwitch::open).on(msg::close, &PanelSwitch::close);
    }
    void open(engine::SceneObject* panel);
    void close(engine::SceneObject* panel);
};

}  // namespace rovanta::ui
