/*
 * Parses a text script of timed input events and replays it through Input's scripted setters.
 * parseInputScript checks the whole text up front and returns either the full event list or the
 * first error with its line number. InputScriptPlayer then walks that list with one forward
 * cursor, handing over in each beginFrame the events whose time has come. The cursor relies on
 * times that do not decrease, which the parser enforces. What the player hands over is queued, and
 * Input applies it in its own next beginFrame.
 */
#include "engine/input/input_script.h"

#include <SDL_gamecontroller.h>
#include <SDL_keyboard.h>

#include <charconv>
#include <cmath>

#include "engine/core/config.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"

namespace engine {

namespace {

// Dropping '\r' lets files with CRLF line ends parse the same. The result is a view into the
// caller's text and lives only as long as that text.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Splits off the first word of s.
std::string_view word(std::string_view& s) {
    s = trim(s);
    std::size_t end = s.find_first_of(" \t");
    std::string_view w = s.substr(0, end);
    // What remains is trimmed too, so a caller can use it whole: "press  left shift" returns
    // "press" and leaves "left shift".
    s = end == std::string_view::npos ? std::string_view{} : trim(s.substr(end));
    return w;
}

// The whole word must be a number: "1.5s" fails because parsing stops at the 's'. from_chars reads
// "inf" and "nan" without error, so isfinite turns them away.
std::optional<double> number(std::string_view w) {
    double v = 0;
    auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    if (ec != std::errc() || end != w.data() + w.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// A key name as the config writes them: SDL's names in lower case, with "page up" and
// "page down" as two words.
bool isKeyName(const std::string& key) {
    // SDL spells these "PageUp" and "PageDown", so its lookup would not find the two-word forms.
    // It ignores case, which is why lower-cased names work for the rest.
    if (key == "page up" || key == "page down") return true;
    return SDL_GetKeyFromName(key.c_str()) != SDLK_UNKNOWN;
}

// The problem as one printable line: a byte of the file that is not printable ASCII shows as '?'.
std::string printable(std::string text) {
    for (char& c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) c = '?';
    }
    return text;
}

// The game button (0-3) bound to a physical gamepad button name, or -1.
int gameButton(std::string_view physical, const Config& config) {
    // The copy supplies the terminating null that SDL's C string parameter needs and a view does
    // not promise.
    int sdl = SDL_GameControllerGetButtonFromString(std::string(physical).c_str());
    if (sdl == SDL_CONTROLLER_BUTTON_INVALID) return -1;
    auto map = readGamepadButtons(config);
    // Searches the button map backwards, from physical button to game button: with the default
    // a,b,x,y, "x" gives 2. If two game buttons share a physical one, the lower index wins. A real
    // button outside the map, such as "start" by default, gives -1.
    for (std::size_t i = 0; i < map.size(); ++i) {
        if (map[i] == sdl) return static_cast<int>(i);
    }
    return -1;
}

// One non-empty, non-comment line; the problem in words when it is malformed.
std::variant<InputEvent, std::string> parseLine(std::string_view line, const Config& config) {
    InputEvent e;
    std::string_view rest = line;
    std::string_view timeWord = word(rest);
    auto t = number(timeWord);
    if (!t) return "'" + std::string(timeWord) + "' is not a time in seconds";
    if (*t < 0) return "a time cannot be negative";
    e.time = *t;
    std::string verb = lower(word(rest));
    if (verb == "press" || verb == "release") {
        // The rest of the line is the key, not just one word, because key names may contain
        // spaces: "0.5 press Left Shift" gives "left shift".
        std::string key = lower(rest);
        if (key.empty()) return verb + " needs a key or pad.<button>";
        bool down = verb == "press";
        if (key.starts_with("pad.")) {
            // The index is the game button 0-3, already mapped through the config, since
            // setGamepadButton takes that and not SDL's number.
            e.index = gameButton(std::string_view(key).substr(4), config);
            if (e.index < 0) return "'" + key + "' is not a gamepad button bound to the game (input.gamepad.buttons)";
            e.kind = down ? InputEvent::Kind::padPress : InputEvent::Kind::padRelease;
        } else {
            if (!isKeyName(key)) return "'" + key + "' is not a key name";
            e.key = key;
            e.kind = down ? InputEvent::Kind::press : InputEvent::Kind::release;
        }
        return e;
    }
    if (verb == "axis") {
        std::string name = lower(word(rest));
        GamepadAxis axis = gamepadAxisFromName(name);
        if (axis == GamepadAxis::none)
            return "'" + name + "' is not a gamepad axis (leftx lefty rightx righty lefttrigger righttrigger)";
        // All remaining text has to form the number, so a stray word after the value is an error.
        auto v = number(rest);
        if (!v || std::fabs(*v) > 1) return "axis " + name + " needs a value from -1 to 1";
        e.kind = InputEvent::Kind::padAxis;
        // For this kind, index carries the GamepadAxis value, which the player casts back; for
        // button events the same field is a game button.
        e.index = static_cast<int>(axis);
        e.value = static_cast<float>(*v);
        return e;
    }
    if (verb == "tilt") {
        // "off" needs its own kind because a tilt of 0 still overrides the other tilt sources with
        // a level device.
        if (lower(rest) == "off") {
            e.kind = InputEvent::Kind::tiltOff;
            return e;
        }
        auto v = number(rest);
        if (!v || std::fabs(*v) > 1) return "tilt needs a value from -1 to 1 (g) or 'off'";
        e.kind = InputEvent::Kind::tilt;
        e.value = static_cast<float>(*v);
        return e;
    }
    if (verb.empty()) return "a time needs an event after it";
    return "'" + verb + "' is not an event (press, release, axis, tilt)";
}

}  // namespace

std::variant<std::vector<InputEvent>, InputScriptError> parseInputScript(std::string_view text, const Config& config) {
    std::vector<InputEvent> events;
    int number = 0;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Counted before blank and comment lines are skipped, so an error's number, starting from
        // 1, matches the line in the file.
        ++number;
        if (line.empty() || line.front() == '#') continue;
        auto parsed = parseLine(line, config);
        if (auto* problem = std::get_if<std::string>(&parsed)) return InputScriptError{number, printable(*problem)};
        auto& e = std::get<InputEvent>(parsed);
        // Equal times are allowed and keep their file order, so several events can share one
        // moment.
        if (!events.empty() && e.time < events.back().time) {
            return InputScriptError{number, "times must not go backwards"};
        }
        events.push_back(std::move(e));
    }
    return events;
}

// The events must be in time order, as parseInputScript returns them: one placed after a later
// event would wait behind it.
InputScriptPlayer::InputScriptPlayer(Engine& engine, std::vector<InputEvent> events)
    : engine_(engine), events_(std::move(events)) {}

void InputScriptPlayer::beginFrame() {
    auto* input = engine_.system<Input>();
    // Returning before the cursor moves keeps due events for a later frame in which Input exists.
    if (!input) return;
    // The small margin absorbs rounding in the clock: at 0.0999999 an event set for 0.1 is due,
    // not a frame late.
    const double now = engine_.time().time + 1e-6;
    // After a long frame, all overdue events go out in this one call, in script order.
    for (; next_ < events_.size() && events_[next_].time <= now; ++next_) {
        const InputEvent& e = events_[next_];
        using K = InputEvent::Kind;
        bool pad = e.kind == K::padPress || e.kind == K::padRelease || e.kind == K::padAxis;
        // The gamepad is connected just before the first pad event, so a script of keys and tilt
        // alone adds none to joystickNames().
        if (pad && !padConnected_) {
            input->connectScriptedGamepad("Scripted gamepad");
            padConnected_ = true;
        }
        switch (e.kind) {
            case K::press:
                input->setKey(e.key, true);
                break;
            case K::release:
                input->setKey(e.key, false);
                break;
            case K::padPress:
                input->setGamepadButton(e.index, true);
                break;
            case K::padRelease:
                input->setGamepadButton(e.index, false);
                break;
            case K::padAxis:
                input->setGamepadAxis(static_cast<GamepadAxis>(e.index), e.value);
                break;
            case K::tilt:
                // The script gives only the sideways part; y = -1 is gravity at rest, so "tilt
                // 0.3" becomes (0.3, -1, 0).
                input->setAcceleration(Vector3{e.value, -1, 0});
                break;
            case K::tiltOff:
                // Clearing the override hands tilt back to a gamepad's sensor or the tilt keys.
                input->setAcceleration(std::nullopt);
                break;
        }
    }
}

}  // namespace engine
