// A pressable control over its rectangle. A pointer pressing it sends the press bindings;
// lifting that pointer sends the release bindings, then the click bindings and listeners when
// the pointer is still over the button and it is still interactable. One pointer holds a button
// at a time; other pointers pass over it without effect until it is let go.
//
// An input action (Input::action, named in the config's input.actions) can hold it too, as a
// finger would: the action's press sends the press bindings, its release the release and the
// click bindings.
//
// Its look (a tint per state) is multiplied into its own image and text and its children's.
//
// A focusable button can take the keyboard and gamepad focus (see UiSystem::navigate): a menu's
// buttons do; buttons a rider holds (the driving buttons) do not. The back key presses a shown
// button marked `backKey`, focusable or not.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/ui_binding.h"

namespace engine {

enum class ButtonState { normal, hovered, pressed, disabled };

class UiButton : public Component {
public:
    bool interactable = true;
    Color normalTint = Color(1, 1, 1, 1);
    Color hoverTint = Color(0.9f, 0.9f, 0.9f, 1);
    Color pressedTint = Color(0.74f, 0.74f, 0.74f, 1);
    Color disabledTint = Color(0.62f, 0.62f, 0.62f, 0.5f);
    std::string action;  // an input action that holds it; empty: none
    bool focusable = true;
    Color focusColor = Color::white();  // the ring round it while it has the focus
    bool backKey = false;

    std::vector<UiBinding> onPress;
    std::vector<UiBinding> onRelease;
    std::vector<UiBinding> onClick;
    std::vector<std::function<void()>> clickListeners;  // for engine code

    // Runs the click bindings and listeners as a click would (also when not interactable).
    void click();
    void press();
    void release();

    ButtonState state() const;
    Color tint() const;
    bool held() const { return held_ || actionHeld_; }

    void onDisable() override;

private:
    friend class UiSystem;
    bool held_ = false;        // a pointer holds it down
    bool heldOver_ = false;    // that pointer is over it
    bool hovered_ = false;     // a free pointer is over it
    bool actionHeld_ = false;  // its input action holds it down
};

}  // namespace engine
