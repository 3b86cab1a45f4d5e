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

// The axes the game reads.
inline constexpr std::string_view kAxisNames[] = {"Horizontal", "Vertical", "Jump", "TriggerLeft",
                                                  "TriggerRight"};

AxisBinding readAxisBinding(const Config& config, std::string_view axis);
// SDL_GameControllerButton of each game button 0-3 (A, B, X, Y by default).
std::vector<int> readGamepadButtons(const Config& config);
GamepadAxis gamepadAxisFromName(std::string_view name);
// "a, b ,c" -> {"a","b","c"}, lower-cased, empty parts dropped.
std::vector<std::string> splitList(std::string_view text);

}  // namespace engine
