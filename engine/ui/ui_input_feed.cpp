/*
 * Passes one frame of input to the UI in a fixed order: pointers, text and editing keys, held
 * actions, then navigation. Left, right and back are sent twice, as editing keys and as
 * navigation.
 */
#include "engine/ui/ui_input_feed.h"

#include <utility>

#include "engine/input/input.h"
#include "engine/ui/ui_system.h"

namespace engine {

void feedUi(UiSystem& ui, const Input& input) {
    std::vector<UiPointer> pointers;
    if (ui.takesScreenPointers()) {
        // An ended touch is still passed on, marked as not down, so the UI can see the lift.
        for (const Touch& t : input.touches()) pointers.push_back({t.id, t.position, t.phase != TouchPhase::ended});
    }
    // Called with an empty list too, when the UI takes no screen pointers.
    ui.setPointers(std::move(pointers));

    // Text goes before enter, so a submit in the same frame includes it.
    if (!input.textTyped().empty()) ui.typeText(input.textTyped());
    for (int i = 0; i < input.backspaces(); ++i) ui.pressKey(UiKey::backspace);
    if (input.enterPressed()) ui.pressKey(UiKey::enter);
    if (input.actionDown(kUiBackAction)) ui.pressKey(UiKey::escape);
    if (input.actionDown(kUiLeftAction)) ui.pressKey(UiKey::left);
    if (input.actionDown(kUiRightAction)) ui.pressKey(UiKey::right);

    ui.setHeldActions(input.heldActions());

    const std::pair<const char*, UiNav> keys[] = {{kUiUpAction, UiNav::up},         {kUiDownAction, UiNav::down},
                                                  {kUiLeftAction, UiNav::left},     {kUiRightAction, UiNav::right},
                                                  {kUiSubmitAction, UiNav::submit}, {kUiBackAction, UiNav::back}};
    for (const auto& [action, key] : keys) {
        if (input.actionDown(action)) ui.navigate(key);
    }
    ui.setNavigationStick(input.leftStick());
}

}  // namespace engine
