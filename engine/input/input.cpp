/*
 * Gathers one frame's input and turns it into state the game can query until the next frame.
 * Scripted calls queue events in pending_; beginFrame clears the one-frame results, applies that
 * queue, then polls SDL, and both sources end in the same key, touch and app state handlers. After
 * that it reads the gamepads, moves the key-driven axes, reports touches and works out actions, in
 * an order that matters because actions need the fresh gamepad buttons. Scripted gamepad state is
 * stored apart from the physical gamepads and merged with them once a frame. The query methods
 * read these results, though axisRaw and the key part of an axis may ask SDL for a button
 * directly.
 */
#include "engine/input/input.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "engine/core/log.h"

namespace engine {

// An opened SDL gamepad. The struct has no destructor that closes the handle, so whoever drops an
// entry from gamepads_ must close its controller first.
struct Input::Gamepad {
    SDL_GameController* controller = nullptr;
    // SDL's id for this connection. Removal events carry it, while a device index can shift when
    // other gamepads come and go.
    std::int32_t instanceId = -1;
    std::string name;
    bool hasAccelerometer = false;
    bool hasGyroscope = false;
};

// An input event waiting for apply(). Which fields count depends on the kind, and the rest keep
// their defaults. The scripted setters fill it by position, so changing the field order changes
// what they mean.
struct Input::RawEvent {
    enum class Kind {
        key,
        padButton,
        padAxis,
        padConnect,
        padDisconnect,
        touchBegin,
        touchMove,
        touchEnd,
        mouseMove,
        mouseButton,
        text,
        backspace,
        enter,
        acceleration,
        appState
    };
    Kind kind;
    std::string text;  // key name, gamepad name, typed text
    int index = 0;     // button, axis, touch id
    float value = 0;
    // Down or held for keys and buttons, in the foreground for appState.
    bool flag = false;
    Vector2 position;
    // For acceleration; empty means that the scripted reading is withdrawn.
    std::optional<Vector3> vector;
};

namespace {

// Names are lower-cased here and in setKey, so a real and a scripted press of one key land on the
// same entry. The cast to unsigned char is needed because tolower is undefined for negative values
// other than EOF.
std::string lowerKeyName(SDL_Keycode code) {
    std::string name = SDL_GetKeyName(code);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // SDL writes these two as one word; a phone's back button is the game's escape.
    if (name == "pageup") return "page up";
    if (name == "pagedown") return "page down";
    if (name == "ac back") return "escape";
    return name;
}

// Past the dead zone the value is rescaled so it still starts from 0 and reaches 1.
float applyDeadZone(float v, float deadZone) {
    // With a dead zone of 0.2, -0.6 becomes -(0.6 - 0.2) / 0.8 = -0.5 and 0.2 becomes 0. For stick
    // values within -1 to 1, a dead zone of 1 returns before the division by zero.
    float a = std::fabs(v);
    if (a <= deadZone) return 0;
    return sign(v) * std::min(1.0f, (a - deadZone) / (1 - deadZone));
}

// The held left mouse button is reported as this touch. A scripted touch with the same id shares
// its entry in openTouches_.
constexpr int kMouseTouchId = 0;

}  // namespace

// The bindings come from the engine's config, so the config must be readable when this object is
// built. Gamepads stay closed until openGamepads is called.
Input::Input(Engine& engine) : engine_(engine) { reloadBindings(); }

// The controllers must be closed while their subsystem is still running, hence this order.
Input::~Input() {
    for (auto& pad : gamepads_) SDL_GameControllerClose(pad->controller);
    if (controllersOpen_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
}

// Can run again when the config changes. An axis keeps its current key value, since try_emplace
// leaves existing entries alone, but actions are built anew without their held state. Each name
// put in axes_ also gets a binding here; updateAxes and axis() rely on that and look it up without
// a check.
void Input::reloadBindings() {
    bindings_.clear();
    for (auto name : kAxisNames) {
        bindings_.emplace(std::string(name), readAxisBinding(engine_.config(), name));
        axes_.try_emplace(std::string(name));
    }
    bindings_.emplace(std::string(kTiltAxis), readAxisBinding(engine_.config(), kTiltAxis));
    axes_.try_emplace(std::string(kTiltAxis));
    actions_.clear();
    for (auto& binding : readActionBindings(engine_.config())) actions_.push_back({std::move(binding)});
    // buttonMap_ turns the game's button number into SDL's; readControllers and updateActions both
    // go through it.
    auto buttons = readGamepadButtons(engine_.config());
    std::copy(buttons.begin(), buttons.end(), buttonMap_.begin());
}

// Calling it again after success does nothing. After a failure controllersOpen_ stays false, so a
// later call tries again and the destructor has no subsystem to shut down.
bool Input::openGamepads() {
    if (controllersOpen_) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR) != 0) {
        log("input: no gamepads: {}", SDL_GetError());
        return false;
    }
    controllersOpen_ = true;
    // SDL reads this variable too, but only for the first init; adding the lines again is
    // harmless and also covers a variable set after SDL started.
    if (const char* extra = std::getenv("SDL_GAMECONTROLLERCONFIG")) {
        std::string_view text(extra);
        int added = 0;
        // Takes one line a turn. At the last line find returns npos, substr then takes the rest,
        // and the text becomes empty, which ends the loop. Blank lines are skipped.
        while (!text.empty()) {
            std::size_t end = text.find('\n');
            std::string line(text.substr(0, end));
            text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
            // SDL returns 1 for a new mapping, 0 for an updated one and -1 on error, so updates
            // count too.
            if (!line.empty() && SDL_GameControllerAddMapping(line.c_str()) >= 0) ++added;
        }
        log("input: {} gamepad mappings from SDL_GAMECONTROLLERCONFIG", added);
    }
    // Already-connected gamepads arrive as device-added events at the first poll.
    return true;
}

// --- the frame ---------------------------------------------------------------------------------

void Input::beginFrame() {
    // These results last one frame and must go before new events arrive. Held keys, open touches
    // and the mouse position carry over.
    keysDown_.clear();
    keysUp_.clear();
    textTyped_.clear();
    backspaces_ = 0;
    enterPressed_ = false;
    mouseMotion_ = {};

    // The queue is moved out before it is applied, so an event queued meanwhile, for instance by
    // the app state hook, waits for the next frame and does not disturb the loop. The clear leaves
    // the moved-from vector surely empty.
    auto pending = std::move(pending_);
    pending_.clear();
    for (const auto& e : pending) apply(e);
    pollSdl();

    // updateActions needs padHeld_ from readControllers, so that runs earlier. The axes move in
    // real time and keep responding while the time scale is 0.
    readControllers();
    updateAxes(engine_.time().realDeltaTime);
    updateTouches();
    updateActions();
}

void Input::apply(const RawEvent& e) {
    using K = RawEvent::Kind;
    switch (e.kind) {
        case K::key:
            keyEvent(e.text, e.flag);
            break;
        case K::padButton:
            // Stored without a range check: setGamepadButton has already refused bad numbers.
            // readControllers turns this state into down and up.
            scriptedPad_[static_cast<std::size_t>(e.index)] = e.flag;
            break;
        case K::padAxis:
            scriptedAxes_[e.index] = e.value;
            break;
        case K::padConnect:
            scriptedPadName_ = e.text;
            break;
        case K::padDisconnect:
            scriptedPadName_.reset();
            // Letting go of everything makes readControllers report the held buttons as up, unless
            // a physical gamepad still holds them.
            scriptedPad_ = {};
            std::fill(std::begin(scriptedAxes_), std::end(scriptedAxes_), 0.0f);
            break;
        case K::touchBegin:
            touchEvent(e.index, e.position, 0);
            break;
        case K::touchMove:
            touchEvent(e.index, e.position, 1);
            break;
        case K::touchEnd:
            touchEvent(e.index, e.position, 2);
            break;
        case K::mouseMove:
            // Several moves in a frame add up. The first one has no earlier position to measure
            // from, so it counts as no motion.
            if (mouseSeen_) mouseMotion_ = mouseMotion_ + (e.position - mousePosition_);
            mouseSeen_ = true;
            mousePosition_ = e.position;
            if (mouseHeld_) touchEvent(kMouseTouchId, e.position, 1);
            break;
        case K::mouseButton:
            // A repeated state is ignored; otherwise a second press would start the touch over.
            if (e.flag == mouseHeld_) break;
            mouseHeld_ = e.flag;
            touchEvent(kMouseTouchId, mousePosition_, e.flag ? 0 : 2);
            break;
        case K::text:
            textTyped_ += e.text;
            break;
        case K::backspace:
            ++backspaces_;
            break;
        case K::enter:
            enterPressed_ = true;
            break;
        case K::acceleration:
            scriptedAcceleration_ = e.vector;
            break;
        case K::appState:
            appStateEvent(e.flag);
            break;
    }
}

void Input::appStateEvent(bool foreground) {
    // Losing the focus and then being minimised calls the hook once, as the second event changes
    // nothing.
    if (foreground == foreground_) return;
    foreground_ = foreground;
    if (appStateHook_) appStateHook_(foreground);
}

void Input::keyEvent(const std::string& name, bool down) {
    if (down) {
        // insert reports whether the key was new, so a second press without a release gives no new
        // down. A press and release in one frame leaves the key in both keysDown_ and keysUp_ but
        // not in keysHeld_.
        if (keysHeld_.insert(name).second) keysDown_.insert(name);
    } else if (auto it = keysHeld_.find(name); it != keysHeld_.end()) {
        keysHeld_.erase(it);
        keysUp_.insert(name);
    }
}

// kind: 0 began, 1 moved, 2 ended.
void Input::touchEvent(int id, Vector2 p, int kind) {
    // Beginning a touch whose id is still open replaces the old one, which then gets no ended
    // phase.
    if (kind == 0) {
        openTouches_[id] = OpenTouch{p, p, true, false, false};
        return;
    }
    auto it = openTouches_.find(id);
    // A move or end without a beginning is ignored.
    if (it == openTouches_.end()) return;
    OpenTouch& t = it->second;
    t.position = p;
    // A touch that begins and ends within one frame is still seen beginning: it ends next frame.
    if (kind == 2) (t.began ? t.endPending : t.ended) = true;
}

// Reports one phase per open touch and frame. A tap that begins and ends within frame 1 is
// reported as began in frame 1; its pending end turns into ended, which frame 2 reports before
// erasing the entry.
void Input::updateTouches() {
    touches_.clear();
    for (auto it = openTouches_.begin(); it != openTouches_.end();) {
        OpenTouch& t = it->second;
        // The order sets the priority: beginning and ending win over movement. Movement compares
        // with the last reported position, so a finger that moves and returns within a frame is
        // stationary.
        TouchPhase phase = t.began                           ? TouchPhase::began
                           : t.ended                         ? TouchPhase::ended
                           : !(t.position == t.lastReported) ? TouchPhase::moved
                                                             : TouchPhase::stationary;
        touches_.push_back({it->first, t.position, phase});
        t.began = false;
        t.lastReported = t.position;
        if (phase == TouchPhase::ended) {
            it = openTouches_.erase(it);
            continue;
        }
        // This must follow the choice of phase, or the end would already show up in the current
        // frame.
        if (t.endPending) {
            t.endPending = false;
            t.ended = true;
        }
        ++it;
    }
}

// --- SDL -----------------------------------------------------------------------------------------

void Input::pollSdl() {
    // Without SDL's event system there is nothing to poll, and scripted input still works.
    if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // The hook sees the event first but cannot hold it back from the input state.
        if (eventHook_) eventHook_(e);
        handleSdl(e);
    }
}

void Input::handleSdl(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            engine_.quit();
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            bool down = e.type == SDL_KEYDOWN;
            // Backspace and enter are taken before the repeat check, so holding backspace keeps
            // counting. Key state below ignores repeats.
            if (down && e.key.keysym.sym == SDLK_BACKSPACE) ++backspaces_;
            if (down && (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER)) {
                enterPressed_ = true;
            }
            if (!e.key.repeat) keyEvent(lowerKeyName(e.key.keysym.sym), down);
            break;
        }
        case SDL_TEXTINPUT:
            textTyped_ += e.text.text;
            break;
        // Touch screens also send mouse events marked SDL_TOUCH_MOUSEID: skip them, or every
        // finger would count twice.
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            apply({RawEvent::Kind::mouseMove,
                   {},
                   0,
                   0,
                   false,
                   Vector2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            // apply() starts or ends the touch at mousePosition_, so the click's own position must
            // be stored first.
            mousePosition_ = Vector2(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            apply({RawEvent::Kind::mouseButton, {}, 0, 0, e.type == SDL_MOUSEBUTTONDOWN});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as fractions of the window: 0.5 across a window 800 wide
            // is x = 400. If the window is not found, the size stays 0 and so does the position.
            int w = 0, h = 0;
            if (SDL_Window* window = SDL_GetWindowFromID(e.tfinger.windowID)) SDL_GetWindowSize(window, &w, &h);
            Vector2 p(e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h));
            auto finger = static_cast<std::int64_t>(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) {
                // A finger put down gets a fresh id, so its new touch does not overwrite an
                // earlier one that has yet to be reported as ended.
                int id = nextFingerId_++;
                fingerIds_[finger] = id;
                touchEvent(id, p, 0);
                break;
            }
            auto it = fingerIds_.find(finger);
            // A finger whose press was not seen has no id, and its moves are dropped.
            if (it == fingerIds_.end()) break;
            touchEvent(it->second, p, e.type == SDL_FINGERUP ? 2 : 1);
            if (e.type == SDL_FINGERUP) fingerIds_.erase(it);
            break;
        }
        // Losing the focus and minimising both put the game in the background (a phone's app
        // switched away from); either may come without the other.
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    appStateEvent(false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    appStateEvent(true);
                    break;
                default:
                    break;
            }
            break;
        // Here SDL's "which" is a device index; in the removal event below it is an instance id.
        case SDL_CONTROLLERDEVICEADDED:
            openController(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            closeController(e.cdevice.which);
            break;
        default:
            break;
    }
}

void Input::openController(int deviceIndex) {
    SDL_GameController* gc = SDL_GameControllerOpen(deviceIndex);
    if (!gc) {
        log("input: gamepad {} does not open: {}", deviceIndex, SDL_GetError());
        return;
    }
    std::int32_t id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
    for (auto& pad : gamepads_) {
        if (pad->instanceId == id) {  // already open (added at init and again as an event)
            // SDL counts opens of the same device, so this gives back the extra one and the stored
            // handle stays valid.
            SDL_GameControllerClose(gc);
            return;
        }
    }
    auto pad = std::make_unique<Gamepad>();
    pad->controller = gc;
    pad->instanceId = id;
    const char* name = SDL_GameControllerName(gc);
    // SDL may have no name for a device and then returns null, which a std::string must not be
    // built from.
    pad->name = name ? name : "Gamepad";
    pad->hasAccelerometer = SDL_GameControllerHasSensor(gc, SDL_SENSOR_ACCEL);
    pad->hasGyroscope = SDL_GameControllerHasSensor(gc, SDL_SENSOR_GYRO);
    // SDL delivers no sensor data until the sensor is switched on.
    if (pad->hasAccelerometer) SDL_GameControllerSetSensorEnabled(gc, SDL_SENSOR_ACCEL, SDL_TRUE);
    if (pad->hasGyroscope) SDL_GameControllerSetSensorEnabled(gc, SDL_SENSOR_GYRO, SDL_TRUE);
    log("input: gamepad connected: {}{}", pad->name, pad->hasAccelerometer ? " (accelerometer)" : "");
    gamepads_.push_back(std::move(pad));
}

void Input::closeController(std::int32_t instanceId) {
    auto it =
        std::find_if(gamepads_.begin(), gamepads_.end(), [&](const auto& p) { return p->instanceId == instanceId; });
    // A gamepad that failed to open is not in the list, so its removal ends here.
    if (it == gamepads_.end()) return;
    log("input: gamepad disconnected: {}", (*it)->name);
    SDL_GameControllerClose((*it)->controller);
    gamepads_.erase(it);
}

void Input::readControllers() {
    // Starts from the scripted gamepad and lays the physical ones over it: a button is held if one
    // of them holds it, and an axis takes the strongest deflection. For the sensors the first
    // gamepad that delivers a reading wins.
    std::array<bool, kGamepadButtons> held = scriptedPad_;
    std::copy(std::begin(scriptedAxes_), std::end(scriptedAxes_), std::begin(padAxes_));
    padAcceleration_.reset();
    padGyro_ = false;
    padRotationRate_.reset();
    for (auto& pad : gamepads_) {
        for (int b = 0; b < kGamepadButtons; ++b) {
            auto button = static_cast<SDL_GameControllerButton>(buttonMap_[static_cast<std::size_t>(b)]);
            if (SDL_GameControllerGetButton(pad->controller, button)) held[static_cast<std::size_t>(b)] = true;
        }
        for (int a = 0; a < 6; ++a) {
            // SDL's range is -32768 to 32767, so full left would come out just beyond -1 without
            // the clamp.
            float v =
                clamp(SDL_GameControllerGetAxis(pad->controller, static_cast<SDL_GameControllerAxis>(a)) / 32767.0f,
                      -1.0f, 1.0f);
            // A scripted 0.3 and a physical -0.5 give -0.5; on a tie the earlier source stays.
            if (std::fabs(v) > std::fabs(padAxes_[a])) padAxes_[a] = v;
        }
        padGyro_ = padGyro_ || pad->hasGyroscope;
        float data[3];
        if (!padAcceleration_ && pad->hasAccelerometer &&
            SDL_GameControllerGetSensorData(pad->controller, SDL_SENSOR_ACCEL, data, 3) == 0) {
            // The sensor reports the push against gravity; a phone's reading points along gravity.
            padAcceleration_ = Vector3(data[0], data[1], data[2]) * (-1.0f / SDL_STANDARD_GRAVITY);
        }
        if (!padRotationRate_ && pad->hasGyroscope &&
            SDL_GameControllerGetSensorData(pad->controller, SDL_SENSOR_GYRO, data, 3) == 0) {
            // Radians per second, right-handed about SDL's axes (pitch up, yaw left, roll left
            // positive): ours are degrees, pitch down and yaw right positive.
            padRotationRate_ = Vector3(-data[0], -data[1], -data[2]) * kRad2Deg;
        }
    }
    for (std::size_t b = 0; b < held.size(); ++b) {
        // Both edges compare with last frame's padHeld_, so it is overwritten last.
        padDown_[b] = held[b] && !padHeld_[b];
        padUp_[b] = !held[b] && padHeld_[b];
        padHeld_[b] = held[b];
    }
}

// --- axes ----------------------------------------------------------------------------------------

float Input::keyAxis(const AxisBinding& b) const {
    // Several keys for one direction count once, and opposite keys cancel out: two positive keys
    // and a negative one give 1 - 1 = 0.
    float v = 0;
    for (const auto& k : b.positiveKeys) {
        if (key(k)) {
            v += 1;
            break;
        }
    }
    for (const auto& k : b.negativeKeys) {
        if (key(k)) {
            v -= 1;
            break;
        }
    }
    for (int button : b.buttons) {
        for (auto& pad : gamepads_) {
            if (SDL_GameControllerGetButton(pad->controller, static_cast<SDL_GameControllerButton>(button))) {
                // A button pushes the axis to 1 even against a negative key. These are SDL's
                // button numbers, so buttonMap_ is not involved.
                return std::max(v, 1.0f);
            }
        }
    }
    return v;
}

float Input::padAxis(const AxisBinding& b) const {
    // "none" has no place in padAxes_ and must be ruled out before it is used as an index.
    if (b.padAxis == GamepadAxis::none) return 0;
    float v = padAxes_[static_cast<int>(b.padAxis)];
    return applyDeadZone(b.padInverted ? -v : v, b.deadZone);
}

// Moves each axis's key value towards its target at a steady rate. With sensitivity 3 and frames
// of 0.02 s it gains 0.06 a frame and reaches 1 in the 17th. Without a key, or with opposite keys
// held, it falls back to 0 at the rate of gravity.
void Input::updateAxes(float dt) {
    for (auto& [name, state] : axes_) {
        const AxisBinding& b = bindings_.at(name);
        float target = keyAxis(b);
        float& v = state.keyValue;
        if (target != 0) {
            // With snap, reversing drops the old direction at once: from 0.5 towards -1 it
            // restarts at 0 instead of first running down.
            if (b.snap && v * target < 0) v = 0;
            v = moveTowards(v, target, b.sensitivity * dt);
        } else {
            v = moveTowards(v, 0, b.gravity * dt);
        }
    }
    auto tilt = axes_.find(kTiltAxis);
    // Kept for acceleration(), which tilts the device by keys when no sensor or script provides a
    // reading.
    keyTilt_ = tilt != axes_.end() ? tilt->second.keyValue : 0;
}

void Input::updateActions() {
    for (ActionState& a : actions_) {
        // A key pressed and let go within one frame still holds the action for that frame.
        bool held = std::any_of(a.binding.keys.begin(), a.binding.keys.end(),
                                [&](const auto& k) { return key(k) || keyDown(k); });
        for (auto& pad : gamepads_) {
            for (int button : a.binding.buttons) {
                held =
                    held || SDL_GameControllerGetButton(pad->controller, static_cast<SDL_GameControllerButton>(button));
            }
        }
        // The game's buttons 0-3 hold the actions of their physical buttons also on a scripted gamepad.
        for (std::size_t b = 0; b < padHeld_.size(); ++b) {
            const auto& buttons = a.binding.buttons;
            held = held || (padHeld_[b] && std::find(buttons.begin(), buttons.end(), buttonMap_[b]) != buttons.end());
        }
        // Both edges need the previous held value, so it is replaced last. A key tapped within one
        // frame gives down in that frame and up in the next.
        a.down = held && !a.held;
        a.up = !held && a.held;
        a.held = held;
    }
}

// Returns null for an unknown name, which the queries below report as not held. The pointer is
// good until reloadBindings rebuilds the list.
const Input::ActionState* Input::findAction(std::string_view name) const {
    for (const ActionState& a : actions_) {
        if (a.binding.name == name) return &a;
    }
    return nullptr;
}

bool Input::action(std::string_view name) const {
    const ActionState* a = findAction(name);
    return a && a->held;
}

bool Input::actionDown(std::string_view name) const {
    const ActionState* a = findAction(name);
    return a && a->down;
}

bool Input::actionUp(std::string_view name) const {
    const ActionState* a = findAction(name);
    return a && a->up;
}

std::vector<std::string> Input::heldActions() const {
    std::vector<std::string> out;
    for (const ActionState& a : actions_) {
        if (a.held) out.push_back(a.binding.name);
    }
    return out;
}

// The smoothed key value or the stick, whichever is further from 0; keys win a tie. With keys at
// 0.3 and the stick at -0.4 the result is -0.4. An unknown axis reads 0.
float Input::axis(std::string_view name) const {
    auto it = axes_.find(name);
    if (it == axes_.end()) return 0;
    float keys = it->second.keyValue;
    float pad = padAxis(bindings_.find(name)->second);
    return std::fabs(pad) > std::fabs(keys) ? pad : keys;
}

// Like axis(), but keys count as -1, 0 or 1 at once, without the gradual rise and fall. The stick
// still passes through its dead zone.
float Input::axisRaw(std::string_view name) const {
    auto it = bindings_.find(name);
    if (it == bindings_.end()) return 0;
    float keys = keyAxis(it->second);
    float pad = padAxis(it->second);
    return std::fabs(pad) > std::fabs(keys) ? pad : keys;
}

// --- queries -------------------------------------------------------------------------------------

bool Input::key(std::string_view name) const { return keysHeld_.find(name) != keysHeld_.end(); }
// Names must be in the stored form, lower case and with SDL's spelling adjusted, such as "page
// up".
bool Input::keyDown(std::string_view name) const { return keysDown_.find(name) != keysDown_.end(); }
bool Input::keyUp(std::string_view name) const { return keysUp_.find(name) != keysUp_.end(); }

namespace {
// Keeps a bad number from indexing outside the button arrays; the queries answer false for it.
bool validButton(int b) { return b >= 0 && b < Input::kGamepadButtons; }
}  // namespace

bool Input::gamepadButton(int b) const { return validButton(b) && padHeld_[static_cast<std::size_t>(b)]; }
bool Input::gamepadButtonDown(int b) const { return validButton(b) && padDown_[static_cast<std::size_t>(b)]; }
bool Input::gamepadButtonUp(int b) const { return validButton(b) && padUp_[static_cast<std::size_t>(b)]; }

// SDL's y axis grows downwards, so it is negated to make up positive. No dead zone is applied
// here.
Vector2 Input::leftStick() const {
    return {padAxes_[static_cast<int>(GamepadAxis::leftX)], -padAxes_[static_cast<int>(GamepadAxis::leftY)]};
}

std::vector<std::string> Input::joystickNames() const {
    std::vector<std::string> names;
    for (auto& pad : gamepads_) names.push_back(pad->name);
    if (scriptedPadName_) names.push_back(*scriptedPadName_);
    return names;
}

bool Input::rumble(float low, float high, int milliseconds) {
    // Limits the strength to 0..1 before scaling to SDL's 16 bits: 0.5 becomes 32767, and 2
    // becomes 65535 instead of overflowing.
    auto strength = [](float s) { return static_cast<Uint16>(clamp01(s) * 65535.0f); };
    bool any = false;
    for (auto& pad : gamepads_) {
        // The loop goes on after a success so the other gamepads rumble too; the result is true if
        // at least one accepted.
        if (SDL_GameControllerRumble(pad->controller, strength(low), strength(high),
                                     static_cast<Uint32>(std::max(0, milliseconds))) == 0) {
            any = true;
        }
    }
    return any;
}

Vector3 Input::acceleration() const {
    // A scripted reading comes first, then a gamepad's sensor, then the tilt made from keys.
    if (scriptedAcceleration_) return *scriptedAcceleration_;
    if (padAcceleration_) return *padAcceleration_;
    // Rolling a device held upright keeps 1 g, shared between x and y.
    float x = clamp(keyTilt_, -1.0f, 1.0f);
    // A tilt of 0.6 gives (0.6, -0.8, 0), which has length 1; no tilt gives (0, -1, 0). The clamp
    // above keeps the root's argument from going negative.
    return {x, -std::sqrt(1 - x * x), 0};
}

bool Input::gyroscopeAvailable() const { return scriptedGyro_ || padGyro_; }

Vector3 Input::rotationRate() const {
    if (scriptedRotationRate_) return *scriptedRotationRate_;
    return padRotationRate_.value_or(Vector3::zero());
}

// --- scripted source -----------------------------------------------------------------------------

void Input::setKey(std::string_view name, bool held) {
    // Takes effect at the next beginFrame, as do the other scripted setters that queue an event.
    RawEvent e{RawEvent::Kind::key, std::string(name)};
    for (char& c : e.text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    e.flag = held;
    pending_.push_back(std::move(e));
}

// Both events are applied in the same frame: keyDown and keyUp are true, key is false, and a bound
// action is held for that frame.
void Input::tapKey(std::string_view name) {
    setKey(name, true);
    setKey(name, false);
}

void Input::setGamepadButton(int button, bool held) {
    // apply() uses the number as an index without checking it, so a bad one must stop here.
    if (!validButton(button)) return;
    pending_.push_back({RawEvent::Kind::padButton, {}, button, 0, held});
}

void Input::connectScriptedGamepad(std::string name) {
    pending_.push_back({RawEvent::Kind::padConnect, std::move(name)});
}

void Input::disconnectScriptedGamepad() { pending_.push_back({RawEvent::Kind::padDisconnect}); }

void Input::setGamepadAxis(GamepadAxis axis, float value) {
    // "none" would index outside scriptedAxes_ when applied.
    if (axis == GamepadAxis::none) return;
    pending_.push_back({RawEvent::Kind::padAxis, {}, static_cast<int>(axis), clamp(value, -1.0f, 1.0f)});
}

void Input::beginTouch(int id, Vector2 p) { pending_.push_back({RawEvent::Kind::touchBegin, {}, id, 0, false, p}); }
void Input::moveTouch(int id, Vector2 p) { pending_.push_back({RawEvent::Kind::touchMove, {}, id, 0, false, p}); }
void Input::endTouch(int id) {
    // Starts from the position known so far, then takes the last queued one for this id. With a
    // begin at (10, 20) and a move to (30, 40) still queued, the touch ends at (30, 40). For an
    // unknown id the position is a default one, and touchEvent drops the event.
    auto it = openTouches_.find(id);
    Vector2 p = it != openTouches_.end() ? it->second.position : Vector2{};
    // A move queued in the same frame comes first, so end where that move put the finger.
    for (const auto& e : pending_) {
        if (e.kind == RawEvent::Kind::touchMove || e.kind == RawEvent::Kind::touchBegin) {
            if (e.index == id) p = e.position;
        }
    }
    pending_.push_back({RawEvent::Kind::touchEnd, {}, id, 0, false, p});
}
void Input::setMousePosition(Vector2 p) { pending_.push_back({RawEvent::Kind::mouseMove, {}, 0, 0, false, p}); }
void Input::setMouseButton(bool held) { pending_.push_back({RawEvent::Kind::mouseButton, {}, 0, 0, held}); }
// An empty value ends the override, and acceleration() falls back to the sensor or the keys.
void Input::setAcceleration(std::optional<Vector3> a) {
    RawEvent e{RawEvent::Kind::acceleration};
    e.vector = a;
    pending_.push_back(std::move(e));
}
void Input::typeText(std::string utf8) { pending_.push_back({RawEvent::Kind::text, std::move(utf8)}); }
void Input::pressBackspace() { pending_.push_back({RawEvent::Kind::backspace}); }
void Input::pressEnter() { pending_.push_back({RawEvent::Kind::enter}); }
// Goes through the same check as the window events, so the hook runs at the next beginFrame and
// only if the state changes.
void Input::setForeground(bool foreground) { pending_.push_back({RawEvent::Kind::appState, {}, 0, 0, foreground}); }

}  // namespace engine
