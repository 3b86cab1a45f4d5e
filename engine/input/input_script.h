// Scripted device events from a text file, fed to the input module as the devices would be, so
// a headless or windowed run can be ridden exactly the same way twice. One event per line:
//
//   <seconds> press <key>       a key by its config name: up, left, a, left shift, space ...
//   <seconds> release <key>
//   <seconds> press pad.<b>     a physical gamepad button bound in input.gamepad.buttons (a b x y)
//   <seconds> release pad.<b>
//   <seconds> axis <a> <value>  a gamepad axis (leftx lefty rightx righty lefttrigger
//                               righttrigger), -1..1 (SDL's y points down)
//   <seconds> tilt <x>          the device tilt sideways in g, -1..1; "tilt off" gives it back
//                               to the keys
//
// Seconds are game time from the start of the run and never go backwards. Blank lines and lines
// starting with '#' are skipped. A gamepad event connects a scripted gamepad first.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/system.h"

namespace engine {

class Config;
class Engine;

struct InputEvent {
    enum class Kind { press, release, padPress, padRelease, padAxis, tilt, tiltOff };
    double time = 0;
    Kind kind = Kind::press;
    std::string key;  // press, release
    int index = 0;    // game button 0-3, or the GamepadAxis
    float value = 0;  // axis, tilt
};

struct InputScriptError {
    int line = 0;
    std::string problem;
};

// Parses a whole script; the gamepad's button names are read through the config's bindings.
std::variant<std::vector<InputEvent>, InputScriptError> parseInputScript(std::string_view text, const Config& config);

// Plays a parsed script into the engine's Input when each event's time has come. Add it before
// the input module, so that an event due at the start of a frame is seen in that frame.
class InputScriptPlayer : public System {
public:
    InputScriptPlayer(Engine& engine, std::vector<InputEvent> events);
    void beginFrame() override;
    bool finished() const { return next_ >= events_.size(); }

private:
    Engine& engine_;
    std::vector<InputEvent> events_;
    std::size_t next_ = 0;
    bool padConnected_ = false;
};

}  // namespace engine
