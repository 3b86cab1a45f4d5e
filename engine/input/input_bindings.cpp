/*
 * Turns config text into the binding structs that say which keys, gamepad buttons and gamepad axes
 * drive an axis, an action or a game button. Each reader asks the config for its fields, supplies
 * built-in defaults, and sends configured and default text through the same list and name parsers.
 * A gamepad name that is not recognised is logged and left unbound, and reading goes on with the
 * rest. The functions keep no state between calls, so they can be run again on a changed config.
 */
#include "engine/input/input_bindings.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "engine/core/config.h"
#include "engine/core/log.h"

namespace engine {

namespace {

// The fields hold text in the config's own format, so a default is parsed just like a configured
// value; the flip of "-lefty", for instance, is part of the text.
struct AxisDefaults {
    std::string_view name, negative, positive, gamepad, buttons;
};

// Keep in step with data/config.ini.
constexpr AxisDefaults kDefaults[] = {
    {"Horizontal", "left,a", "right,d", "leftx", ""},
    {"Vertical", "down,s", "up,w", "-lefty", ""},
    {"Jump", "", "space", "", ""},
    {"TriggerLeft", "", "", "lefttrigger", ""},
    {"TriggerRight", "", "", "righttrigger", ""},
    {"Tilt", "left,a", "right,d", "", ""},
};

struct ActionDefaults {
    std::string_view name, keys, buttons;
};

// Used when the config names no actions at all. Keep in step with data/config.ini.
constexpr ActionDefaults kActionDefaults[] = {
    {"accelerate", "w,up", ""}, {"brake", "s,down", ""},      {"nitro", "left shift,right shift", ""},
    {"footBrake", "r", ""},     {"camera", "c", "back"},      {"pause", "", "start"},
    {"uiBack", "escape", "b"},  {"uiLeft", "left", "dpleft"}, {"uiRight", "right", "dpright"},
    {"uiUp", "up", "dpup"},     {"uiDown", "down", "dpdown"}, {"uiSubmit", "return,keypad enter", "a"},
};

// Null for an axis outside the table; readAxisBinding then falls back on empty text, which binds
// nothing.
const AxisDefaults* defaultsFor(std::string_view axis) {
    for (const auto& d : kDefaults) {
        if (d.name == axis) return &d;
    }
    return nullptr;
}

std::string lower(std::string_view s) {
    std::string out(s);
    // tolower is undefined for negative values other than EOF, so a byte above 0x7f, as in a UTF-8
    // name, must pass through unsigned char first.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// An unknown name shortens the result instead of leaving a gap, so positions in the result need
// not match those in the list. The what argument only labels the log line.
std::vector<int> gamepadButtons(std::string_view list, std::string_view what) {
    std::vector<int> out;
    for (const auto& name : splitList(list)) {
        int button = SDL_GameControllerGetButtonFromString(name.c_str());
        if (button == SDL_CONTROLLER_BUTTON_INVALID) {
            log("input: unknown gamepad button '{}' for {}", name, what);
            continue;
        }
        out.push_back(button);
    }
    return out;
}

}  // namespace

std::vector<std::string> splitList(std::string_view text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    // With <=, text ending in a comma gets one more pass: "a," yields "a", then an empty part that
    // is dropped. Empty text also takes one pass and gives an empty list.
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        // With no comma left, the part runs to the end of the text and start becomes size + 1,
        // which ends the loop.
        if (comma == std::string_view::npos) comma = text.size();
        std::string_view part = text.substr(start, comma - start);
        while (!part.empty() && std::isspace(static_cast<unsigned char>(part.front()))) part.remove_prefix(1);
        while (!part.empty() && std::isspace(static_cast<unsigned char>(part.back()))) part.remove_suffix(1);
        if (!part.empty()) out.push_back(lower(part));
        start = comma + 1;
    }
    return out;
}

// The match is exact, so callers lower-case the name and strip a leading '-' first.
GamepadAxis gamepadAxisFromName(std::string_view name) {
    static constexpr std::pair<std::string_view, GamepadAxis> kNames[] = {
        {"leftx", GamepadAxis::leftX},
        {"lefty", GamepadAxis::leftY},
        {"rightx", GamepadAxis::rightX},
        {"righty", GamepadAxis::rightY},
        {"lefttrigger", GamepadAxis::triggerLeft},
        {"righttrigger", GamepadAxis::triggerRight},
    };
    for (auto [n, a] : kNames) {
        if (n == name) return a;
    }
    return GamepadAxis::none;
}

AxisBinding readAxisBinding(const Config& config, std::string_view axis) {
    const AxisDefaults* d = defaultsFor(axis);
    auto key = [&](std::string_view field) { return fmt::format("input.axis.{}.{}", axis, field); };
    auto text = [&](std::string_view field, std::string_view fallback) {
        return config.getString(key(field), fallback);
    };
    AxisBinding b;
    b.negativeKeys = splitList(text("negative", d ? d->negative : ""));
    b.positiveKeys = splitList(text("positive", d ? d->positive : ""));
    b.buttons = gamepadButtons(text("buttons", d ? d->buttons : ""), fmt::format("axis {}", axis));
    std::string pad = lower(text("gamepad", d ? d->gamepad : ""));
    if (!pad.empty()) {
        b.padInverted = pad.front() == '-';
        // "-lefty" sets padInverted and looks up "lefty"; the view points into pad, which outlives
        // the call.
        b.padAxis = gamepadAxisFromName(b.padInverted ? std::string_view(pad).substr(1) : pad);
        if (b.padAxis == GamepadAxis::none) log("input: unknown gamepad axis '{}' for axis {}", pad, axis);
    }
    // The struct's own initial values serve as the fallbacks here and below, so those defaults
    // live in one place, the header. A negative rate becomes 0.
    b.sensitivity = std::max(0.0f, config.getFloat(key("sensitivity"), b.sensitivity));
    b.gravity = std::max(0.0f, config.getFloat(key("gravity"), b.gravity));
    b.snap = config.getBool(key("snap"), b.snap);
    // The cap at 0.99 keeps 1 - deadZone above zero, leaving a span to rescale to 0..1.
    b.deadZone = std::clamp(config.getFloat(key("deadZone"), b.deadZone), 0.0f, 0.99f);
    return b;
}

std::vector<ActionBinding> readActionBindings(const Config& config) {
    std::vector<ActionBinding> out;
    // The defaults are all or nothing: once the key exists, none of them is mixed in.
    if (!config.has("input.actions")) {
        for (const ActionDefaults& d : kActionDefaults) {
            out.push_back(
                {std::string(d.name), splitList(d.keys), gamepadButtons(d.buttons, fmt::format("action {}", d.name))});
        }
        return out;
    }
    // Names keep their case (they are the game's words); keys and buttons are lower-cased.
    std::string names = config.getString("input.actions");
    for (std::size_t start = 0; start <= names.size();) {
        std::size_t comma = std::min(names.find(',', start), names.size());
        std::string name = names.substr(start, comma - start);
        start = comma + 1;
        // For " nitro " this leaves "nitro ", and the next line cuts from index 5. An all-blank
        // name is emptied here; the next search then gives npos, and npos + 1 wraps to 0, a valid
        // position.
        name.erase(0, name.find_first_not_of(" \t"));
        name.erase(name.find_last_not_of(" \t") + 1);
        // start has already moved past the comma, so skipping an empty name cannot stall the loop.
        if (name.empty()) continue;
        ActionBinding a;
        a.name = name;
        // No table default is passed, so an action that shares a default's name does not inherit
        // its keys or buttons.
        a.keys = splitList(config.getString(fmt::format("input.action.{}.keys", name)));
        a.buttons = gamepadButtons(config.getString(fmt::format("input.action.{}.buttons", name)),
                                   fmt::format("action {}", name));
        out.push_back(std::move(a));
    }
    return out;
}

// The result has four entries whatever the config says. Names replace the defaults from the front,
// so "x,y" gives X, Y, X, Y; names past the fourth are ignored.
std::vector<int> readGamepadButtons(const Config& config) {
    static constexpr int kDefault[4] = {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_X,
                                        SDL_CONTROLLER_BUTTON_Y};
    std::vector<int> out(kDefault, kDefault + 4);
    auto names = splitList(config.getString("input.gamepad.buttons", "a,b,x,y"));
    for (std::size_t i = 0; i < names.size() && i < out.size(); ++i) {
        int button = SDL_GameControllerGetButtonFromString(names[i].c_str());
        if (button == SDL_CONTROLLER_BUTTON_INVALID) {
            log("input: unknown gamepad button '{}' for game button {}", names[i], i);
            // The slot keeps its default, and later names keep their positions.
            continue;
        }
        out[i] = button;
    }
    return out;
}

}  // namespace engine
