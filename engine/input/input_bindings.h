// How named axes and gamepad buttons are bound to devices, read from the config:
//
//   input.axis.<Name>.negative    = keys that push towards -1        (comma separated)
//   input.axis.<Name>.positive    = keys that push towards +1
//   input.axis.<Name>.gamepad     = a gamepad axis: leftx lefty rightx righty lefttrigger
//                                   righttrigger; a leading '-' flips it (SDL's y points down)
//   input.axis.<Name>.buttons     = gamepad buttons (a b x y ...) that push towards +1
//   input.axis.<Name>.sensitivity = units per second the key value moves towards its target
//   input.axis.<Name>.gravity     = units per second it falls back to 0 with no key held
//   input.axis.<Name>.snap        = true: pressing the opposite way starts from 0
//   input.axis.<Name>.deadZone    = gamepad values below this read 0; above, rescaled to 0..1
//   input.gamepad.buttons         = the physical buttons of game buttons 0,1,2,3
//   input.axis.Tilt.*             = the keys that tilt the device when no sensor does (eased
//                                   like the axes; read through Input::acceleration)
//
// Actions are named digital inputs the UI's buttons can be bound to (UiButton::action), so a
// key or a gamepad button presses an on-screen button as a finger would:
//   input.actions                 = the action names (comma separated, case kept)
//   input.action.<Name>.keys      = keys that hold the action
//   input.action.<Name>.buttons   = gamepad buttons (a b x y start back ...) that hold it
// A config that names no actions gets the default ones (input_bindings.cpp, as in
// data/config.ini); one that names them gets exactly those.
//
// A key missing from the config takes the default below, so a bare config still plays.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Config;

enum class GamepadAxis { none = -1, leftX = 0, leftY, rightX, rightY, triggerLeft, triggerRight };

struct AxisBinding {
    std::vector<std::string> negativeKeys;
    std::vector<std::string> positiveKeys;
    std::vector<int> buttons;  // SDL_GameControllerButton values
    GamepadAxis padAxis = GamepadAxis::none;
    bool padInverted = false;
    float sensitivity = 3;
    float gravity = 3;
    bool snap = true;
    float deadZone = 0.19f;
};

// The axes the game reads, and the keys' stand-in for tilting the device.
inline constexpr std::string_view kAxisNames[] = {"Horizontal", "Vertical", "Jump", "TriggerLeft", "TriggerRight"};
inline constexpr std::string_view kTiltAxis = "Tilt";

struct ActionBinding {
    std::string name;
    std::vector<std::string> keys;
    std::vector<int> buttons;  // SDL_GameControllerButton values
};

AxisBinding readAxisBinding(const Config& config, std::string_view axis);
// Every action named in input.actions, in that order.
std::vector<ActionBinding> readActionBindings(const Config& config);
// SDL_GameControllerButton of each game button 0-3 (A, B, X, Y by default).
std::vector<int> readGamepadButtons(const Config& config);
GamepadAxis gamepadAxisFromName(std::string_view name);
// "a, b ,c" -> {"a","b","c"}, lower-cased, empty parts dropped.
std::vector<std::string> splitList(std::string_view text);

}  // namespace engine
