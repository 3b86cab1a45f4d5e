// The small pieces the game's screens are built from, in the palette's look: an element placed
// on its parent, a panel, a label, a label in an element of its own, a menu button and a
// driving button.
#pragma once

#include <string>

#include "content/palette.h"
#include "engine/core/math.h"
#include "engine/ui/ui_text.h"

namespace engine {
class SceneObject;
class UiButton;
class UiImage;
}  // namespace engine

namespace rovanta::ui {

// A child with a RectTransform anchored at one point of the parent (see RectTransform::place).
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

}  // namespace rovanta::ui
