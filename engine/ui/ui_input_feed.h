// What the UI takes from the input module at the start of each frame: the pointers (the mouse
// and every touch), the typed text with backspace and enter, the editing keys of input fields,
// the held input actions, which hold the buttons bound to them, and the focus's navigation keys.
// The editing and navigation keys are input actions too ("uiBack" escape and the east button,
// "uiLeft", "uiRight", "uiUp", "uiDown" the arrows and the d-pad, "uiSubmit" Enter and the south
// button), so a gamepad drives the UI through the same bindings as the keyboard (input.actions
// in the config); the gamepad's left stick walks the focus as well.
#pragma once

namespace engine {

class Input;
class UiSystem;

inline constexpr const char* kUiBackAction = "uiBack";
inline constexpr const char* kUiLeftAction = "uiLeft";
inline constexpr const char* kUiRightAction = "uiRight";
inline constexpr const char* kUiUpAction = "uiUp";
inline constexpr const char* kUiDownAction = "uiDown";
inline constexpr const char* kUiSubmitAction = "uiSubmit";

void feedUi(UiSystem& ui, const Input& input);

}  // namespace engine
