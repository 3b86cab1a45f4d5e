// What the UI takes from the input module at the start of each frame: the pointers (the mouse
// and every touch), the typed text with backspace and enter, the editing keys of input fields,
// and the held input actions, which hold the buttons bound to them. The editing keys are input
// actions too ("uiBack" escape, "uiLeft", "uiRight"), so a gamepad drives the UI through the
// same bindings as the keyboard (input.actions in the config).
#pragma once

namespace engine {

class Input;
class UiSystem;

inline constexpr const char* kUiBackAction = "uiBack";
inline constexpr const char* kUiLeftAction = "uiLeft";
inline constexpr const char* kUiRightAction = "uiRight";

void feedUi(UiSystem& ui, const Input& input);

}  // namespace engine
