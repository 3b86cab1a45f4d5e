#include "engine/input/input_bindings.h"

#include <SDL.h>

#include <cctype>

#include "engine/core/config.h"
#include "engine/core/log.h"

namespace engine {

namespace {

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
};

const AxisDefaults* defaultsFor(std::string_view axis) {
    for (const auto& d : kDefaults) {
        if (d.name == axis) return &d;
    }
    return nullptr;
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::vector<std::string> splitList(std::string_view text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) comma = text.size();
        std::string_view part = text.substr(start, comma - start);
        while (!part.empty() && std::isspace(static_cast<unsigned char>(part.front()))) part.remove_prefix(1);
        while (!part.empty() && std::isspace(static_cast<unsigned char>(part.back()))) part.remove_suffix(1);
        if (!part.empty()) out.push_back(lower(part));
        start = comma + 1;
    }
    return out;
}

GamepadAxis gamepadAxisFromName(std::string_view name) {
    static constexpr std::pair<std::string_view, GamepadAxis> kNames[] = {
        {"leftx", GamepadAxis::leftX},           {"lefty", GamepadAxis::leftY},
        {"rightx", GamepadAxis::rightX},         {"righty", GamepadAxis::rightY},
        {"lefttrigger", GamepadAxis::triggerLeft}, {"righttrigger", GamepadAxis::triggerRight},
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
    for (const auto& name : splitList(text("buttons", d ? d->buttons : ""))) {
        int button = SDL_GameControllerGetButtonFromString(name.c_str());
        if (button == SDL_CONTROLLER_BUTTON_INVALID) {
            log("input: unknown gamepad button '{}' for axis {}", name, axis);
            continue;
        }
        b.buttons.push_back(button);
    }
    std::string pad = lower(text("gamepad", d ? d->gamepad : ""));
    if (!pad.empty()) {
        b.padInverted = pad.front() == '-';
        b.padAxis = gamepadAxisFromName(b.padInverted ? std::string_view(pad).substr(1) : pad);
        if (b.padAxis == GamepadAxis::none) log("input: unknown gamepad axis '{}' for axis {}", pad, axis);
    }
    b.sensitivity = std::max(0.0f, config.getFloat(key("sensitivity"), b.sensitivity));
    b.gravity = std::max(0.0f, config.getFloat(key("gravity"), b.gravity));
    b.snap = config.getBool(key("snap"), b.snap);
    b.deadZone = std::clamp(config.getFloat(key("deadZone"), b.deadZone), 0.0f, 0.99f);
    return b;
}

std::vector<int> readGamepadButtons(const Config& config) {
    static constexpr int kDefault[4] = {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B,
                                        SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_Y};
    std::vector<int> out(kDefault, kDefault + 4);
    auto names = splitList(config.getString("input.gamepad.buttons", "a,b,x,y"));
    for (std::size_t i = 0; i < names.size() && i < out.size(); ++i) {
        int button = SDL_GameControllerGetButtonFromString(names[i].c_str());
        if (button == SDL_CONTROLLER_BUTTON_INVALID) {
            log("input: unknown gamepad button '{}' for game button {}", names[i], i);
            continue;
        }
        out[i] = button;
    }
    return out;
}

}  // namespace engine
