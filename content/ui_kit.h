// The small pieces the game's screens are built from, in the palette's look: an element placed
// on its parent, a panel, a label, a label in an element of its own.
#pragma once

#include <string>

#include "content/palette.h"
#include "engine/core/math.h"
#include "engine/ui/ui_text.h"

namespace engine {
class SceneObject;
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

}  // namespace rovanta::ui
