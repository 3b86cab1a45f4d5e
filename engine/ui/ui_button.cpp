/*
 * Sends a button's events to its bindings and code listeners, and works out its look on demand:
 * tint() maps whatever state() derives from the interaction flags, so no look is stored.
 */
#include "engine/ui/ui_button.h"

#include "engine/core/scene_object.h"

namespace engine {

void UiButton::click() {
    invokeBindings(onClick, "click");
    // Copied so that a listener may add or remove listeners during the loop.
    auto listeners = clickListeners;
    for (auto& f : listeners) {
        if (f) f();
    }
}

void UiButton::press() { invokeBindings(onPress, "press"); }
void UiButton::release() { invokeBindings(onRelease, "release"); }

ButtonState UiButton::state() const {
    if (!interactable) return ButtonState::disabled;
    // A pointer that slides off while holding drops the look to hovered; an action hold has no
    // position and stays pressed.
    if ((held_ && heldOver_) || actionHeld_) return ButtonState::pressed;
    if (hovered_ || held_) return ButtonState::hovered;
    return ButtonState::normal;
}

Color UiButton::tint() const {
    switch (state()) {
        case ButtonState::disabled:
            return disabledTint;
        case ButtonState::pressed:
            return pressedTint;
        case ButtonState::hovered:
            return hoverTint;
        case ButtonState::normal:
            break;
    }
    return normalTint;
}

void UiButton::onDisable() {
    // A hidden button forgets its looks; the UI system still sends the release when the
    // holding pointer lifts.
    hovered_ = false;
    heldOver_ = false;
}

}  // namespace engine
