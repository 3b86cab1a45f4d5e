// The player's devices mapped onto what the game reads: keys, named axes, gamepad buttons 0-3,
// the connected gamepads, touches (the mouse's left button is one), device tilt and the mouse.
//
// Every device reaches the game through one queue of raw events: SDL's (polled in beginFrame
// when SDL's event subsystem is up, i.e. in windowed runs) and the scripted ones that tests and
// headless runs push with the set/press methods below. Scripted events take effect at the next
// frame's beginFrame, exactly like a real key press would.
//
// Key names are SDL's key names in lower case: "a", "left", "page up", "escape", "return",
// "space", "left shift", "backspace" (SDL's "PageUp" and "PageDown" read "page up" and
// "page down"; a phone's back button reads "escape").
// Positions (touches, mouse) are in window pixels from the top-left corner, like the UI's.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/input/input_bindings.h"

union SDL_Event;

namespace engine {

enum class TouchPhase { began, moved, stationary, ended };

struct Touch {
    int id = 0;        // 0 is the mouse; touch-screen fingers count from 1
    Vector2 position;  // pixels from the window's top-left corner
    TouchPhase phase = TouchPhase::began;
};

class Input : public System {
public:
    static constexpr int kGamepadButtons = 4;

    // Reads the bindings from the engine's config (defaults in input_bindings.h).
    explicit Input(Engine& engine);
    ~Input() override;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // Starts SDL's game controller and sensor subsystems (windowed runs): hot-plugged gamepads,
    // extra mappings from SDL_GAMECONTROLLERCONFIG. False when SDL refuses; input then stays
    // keyboard, mouse and scripted.
    bool openGamepads();
    void reloadBindings();

    void beginFrame() override;

    // --- keys --------------------------------------------------------------------------------
    bool key(std::string_view name) const;      // held
    bool keyDown(std::string_view name) const;  // pressed this frame
    bool keyUp(std::string_view name) const;    // released this frame
    bool anyKey() const { return !keysHeld_.empty(); }

    // --- named axes ("Horizontal", "Vertical", "Jump", "TriggerLeft", "TriggerRight") ---------
    // -1..1 (0..1 for one-sided axes). Keys ease towards their value; gamepad axes are raw
    // beyond the dead zone; the larger magnitude wins. 0 for an unknown axis.
    float axis(std::string_view name) const;
    // Without easing: keys give -1, 0 or 1.
    float axisRaw(std::string_view name) const;

    // --- actions (input.actions in the config; UI buttons are bound to them) ----------------
    bool action(std::string_view name) const;      // held
    bool actionDown(std::string_view name) const;  // pressed this frame
    bool actionUp(std::string_view name) const;    // released this frame
    // The names of the actions held this frame.
    std::vector<std::string> heldActions() const;

    // --- gamepads ------------------------------------------------------------------------------
    // Buttons 0-3 (mapped from the physical buttons by input.gamepad.buttons); any gamepad counts.
    bool gamepadButton(int button) const;
    bool gamepadButtonDown(int button) const;
    bool gamepadButtonUp(int button) const;
    Vector2 leftStick() const;  // raw, -1..1, x right, y up
    std::vector<std::string> joystickNames() const;
    // Rumbles every gamepad that can; strengths 0..1. False when none could.
    bool rumble(float lowFrequency, float highFrequency, int milliseconds);

    // --- touches, tilt, mouse -------------------------------------------------------------------
    const std::vector<Touch>& touches() const { return touches_; }
    // Device acceleration in g, like a phone's held in landscape: x > 0 tilted right, y = -1 at
    // rest (gravity), z changes when pitched. From a gamepad's accelerometer when it has one,
    // otherwise x eases with the tilt keys (input.axis.Tilt, the steering keys by default) as
    // if the player tipped a phone.
    Vector3 acceleration() const;
    bool gyroscopeAvailable() const;
    // A motion sensor behind acceleration() (a gamepad's or a scripted one), not the tilt keys.
    bool accelerometerAvailable() const { return scriptedAcceleration_ || padAcceleration_; }
    // The device's turn rate in degrees per second about its x (pitch, positive looking down),
    // y (yaw, positive to the right) and z (roll) axes, from a gamepad's gyroscope; zero without.
    Vector3 rotationRate() const;
    Vector2 mousePosition() const { return mousePosition_; }
    // Pixels the mouse moved this frame (x right, y down); none for its first reported position.
    Vector2 mouseMotion() const { return mouseMotion_; }

    // --- text fields ---------------------------------------------------------------------------
    const std::string& textTyped() const { return textTyped_; }  // UTF-8, this frame
    int backspaces() const { return backspaces_; }               // with key repeat
    bool enterPressed() const { return enterPressed_; }

    // --- the app's state ------------------------------------------------------------------------
    // False while the window is minimised or has lost the focus: the game is in the background.
    bool inForeground() const { return foreground_; }
    // Called in beginFrame at each change of inForeground().
    void setAppStateHook(std::function<void(bool foreground)> hook) { appStateHook_ = std::move(hook); }

    // Every SDL event beginFrame polls, before it is handled here (the window listens to it).
    void setEventHook(std::function<void(const SDL_Event&)> hook) { eventHook_ = std::move(hook); }

    // --- scripted source (tests, headless runs); effective at the next beginFrame ------------
    void setKey(std::string_view name, bool held);
    void tapKey(std::string_view name);  // down and up within one frame
    void setGamepadButton(int button, bool held);
    // A scripted gamepad (named, so joystickNames() lists it) with raw axis values.
    void connectScriptedGamepad(std::string name);
    void disconnectScriptedGamepad();
    void setGamepadAxis(GamepadAxis axis, float value);
    void beginTouch(int id, Vector2 position);
    void moveTouch(int id, Vector2 position);
    void endTouch(int id);
    void setMousePosition(Vector2 position);
    void setMouseButton(bool held);
    // Replaces the keyboard tilt until cleared with std::nullopt.
    void setAcceleration(std::optional<Vector3> acceleration);
    void setGyroscopeAvailable(bool available) { scriptedGyro_ = available; }
    // Replaces the gamepads' gyroscope until cleared with std::nullopt (degrees per second).
    void setRotationRate(std::optional<Vector3> rate) { scriptedRotationRate_ = rate; }
    void typeText(std::string utf8);
    void pressBackspace();
    void pressEnter();
    // The game goes to the background (false) or comes back, as the window would say.
    void setForeground(bool foreground);

private:
    struct Gamepad;
    struct RawEvent;
    struct AxisState {
        float keyValue = 0;  // eased
    };
    struct OpenTouch {
        Vector2 position;
        Vector2 lastReported;
        bool began = false;  // not yet reported
        bool ended = false;
        bool endPending = false;  // ended in the frame it began: reported ended next frame
    };

    void apply(const RawEvent& e);
    void pollSdl();
    void handleSdl(const SDL_Event& e);
    void openController(int deviceIndex);
    void closeController(std::int32_t instanceId);
    void readControllers();
    void updateAxes(float dt);
    void updateTouches();
    void updateActions();
    float keyAxis(const AxisBinding& b) const;
    float padAxis(const AxisBinding& b) const;
    void keyEvent(const std::string& name, bool down);
    void touchEvent(int id, Vector2 p, int kind);
    void appStateEvent(bool foreground);

    Engine& engine_;
    std::map<std::string, AxisBinding, std::less<>> bindings_;
    std::array<int, kGamepadButtons> buttonMap_{};  // SDL_GameControllerButton per game button
    std::map<std::string, AxisState, std::less<>> axes_;

    std::set<std::string, std::less<>> keysHeld_, keysDown_, keysUp_;
    struct ActionState {
        ActionBinding binding;
        bool held = false, down = false, up = false;
    };
    std::vector<ActionState> actions_;
    const ActionState* findAction(std::string_view name) const;

    std::array<bool, kGamepadButtons> padHeld_{}, padDown_{}, padUp_{};
    std::array<bool, kGamepadButtons> scriptedPad_{};
    float padAxes_[6] = {};  // by GamepadAxis, the largest magnitude over the gamepads
    std::vector<std::unique_ptr<Gamepad>> gamepads_;
    std::optional<std::string> scriptedPadName_;
    float scriptedAxes_[6] = {};

    std::map<int, OpenTouch> openTouches_;
    std::map<std::int64_t, int> fingerIds_;  // SDL finger id -> our id
    int nextFingerId_ = 1;
    std::vector<Touch> touches_;
    Vector2 mousePosition_;
    Vector2 mouseMotion_;
    bool mouseSeen_ = false;
    bool mouseHeld_ = false;

    float keyTilt_ = 0;
    std::optional<Vector3> scriptedAcceleration_;
    std::optional<Vector3> padAcceleration_;
    bool scriptedGyro_ = false;
    bool padGyro_ = false;
    std::optional<Vector3> scriptedRotationRate_;
    std::optional<Vector3> padRotationRate_;

    std::string textTyped_;
    int backspaces_ = 0;
    bool enterPressed_ = false;

    std::vector<RawEvent> pending_;
    std::function<void(const SDL_Event&)> eventHook_;
    bool foreground_ = true;
    std::function<void(bool)> appStateHook_;
    bool controllersOpen_ = false;
};

}  // namespace engine
