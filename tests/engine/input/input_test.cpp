/*
 * Feeds the input system the way a platform would, through scripted setters and through real SDL
 * events, and checks what game code then reads. The tests follow one rhythm: change input, run a
 * frame, read the result, because a change becomes visible only once a frame has taken it in.
 * Running one more frame without new input shows which answers last a single frame, such as
 * presses, releases and typed text, and which persist, such as held keys. The tests with easing
 * count frames, so their expected values depend on the fixed frame length.
 */
#include "engine/input/input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using engine::GamepadAxis;
using engine::Input;
using engine::TouchPhase;
using engine::Vector2;

// An engine with only the input system; frames of 0.1 s so easing steps are easy to count.
struct Rig {
    engine::Engine engine;
    Input* input = nullptr;
    // The config text is parsed before the system is added, so anything Input reads while it is
    // being built already sees it. An empty text leaves the defaults in force.
    explicit Rig(std::string_view config = {}) {
        engine.config().parse(config, "test");
        input = &engine.addSystem<Input>(engine);
    }
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) engine.runFrame(0.1f);
    }
};

TEST(InputBindings, ConfigOverridesDefaultsAndKeepsTheRest) {
    engine::Config c;
    c.parse(
        "input.axis.Horizontal.positive = L, Right Shift\n"
        "input.axis.Horizontal.gamepad = -rightx\n"
        "input.axis.Horizontal.deadZone = 0.5\n"
        "input.axis.Jump.gamepad = nonsense\n",
        "test");
    // Key names come out trimmed and in lower case. Only commas separate them, so the space inside
    // "Right Shift" survives.
    auto h = engine::readAxisBinding(c, "Horizontal");
    EXPECT_EQ(h.positiveKeys, (std::vector<std::string>{"l", "right shift"}));
    EXPECT_EQ(h.negativeKeys, (std::vector<std::string>{"left", "a"}));  // default kept
    // The leading minus in "-rightx" is not part of the name: it sets padInverted, and the rest
    // picks the axis.
    EXPECT_EQ(h.padAxis, GamepadAxis::rightX);
    EXPECT_TRUE(h.padInverted);
    EXPECT_FLOAT_EQ(h.deadZone, 0.5f);
    // An axis name that is not recognised reads as none instead of failing the parse.
    EXPECT_EQ(engine::readAxisBinding(c, "Jump").padAxis, GamepadAxis::none);
    auto v = engine::readAxisBinding(c, "Vertical");
    EXPECT_EQ(v.padAxis, GamepadAxis::leftY);
    EXPECT_TRUE(v.padInverted);  // SDL's stick y points down, the game's up
    // The blank item between the two commas is dropped, so stray commas never yield an empty key
    // name.
    EXPECT_EQ(engine::splitList(" a ,, B "), (std::vector<std::string>{"a", "b"}));
}

TEST(InputKeys, DownHeldUpOverFrames) {
    Rig r;
    // Set as "Page Up" and read as "page up": lookups do not depend on case.
    r.input->setKey("Page Up", true);
    r.frame();
    EXPECT_TRUE(r.input->keyDown("page up"));
    EXPECT_TRUE(r.input->key("page up"));
    EXPECT_FALSE(r.input->keyUp("page up"));
    // With no new event the press edge is gone after one frame, while the held state stays until
    // the release.
    r.frame();
    EXPECT_FALSE(r.input->keyDown("page up"));
    EXPECT_TRUE(r.input->key("page up"));
    r.input->setKey("page up", false);
    r.frame();
    EXPECT_TRUE(r.input->keyUp("page up"));
    EXPECT_FALSE(r.input->key("page up"));
    r.frame();
    EXPECT_FALSE(r.input->keyUp("page up"));

    // A tap inside one frame is seen both pressed and released, never held.
    r.input->tapKey("escape");
    r.frame();
    EXPECT_TRUE(r.input->keyDown("escape"));
    EXPECT_TRUE(r.input->keyUp("escape"));
    EXPECT_FALSE(r.input->key("escape"));
}

TEST(InputAxes, KeysEaseInFallBackAndSnap) {
    Rig r;  // sensitivity and gravity 3 per second: 0.3 per 0.1 s frame
    r.input->setKey("right", true);
    r.frame();
    EXPECT_NEAR(r.input->axis("Horizontal"), 0.3f, 1e-5);
    EXPECT_FLOAT_EQ(r.input->axisRaw("Horizontal"), 1.0f);
    // Five more steps of 0.3 would reach 1.8; the value stops at exactly 1.
    r.frame(5);
    EXPECT_FLOAT_EQ(r.input->axis("Horizontal"), 1.0f);
    r.input->setKey("right", false);
    // On release the value falls by gravity, 1 - 0.3 = 0.7, instead of dropping to 0 at once.
    r.frame();
    EXPECT_NEAR(r.input->axis("Horizontal"), 0.7f, 1e-5);
    // Pressing the other way starts from 0 rather than sweeping back through.
    r.input->setKey("a", true);
    // From 0.7, a plain ease would give 0.4 here. Resetting to 0 first gives 0 - 0.3 = -0.3.
    r.frame();
    EXPECT_NEAR(r.input->axis("Horizontal"), -0.3f, 1e-5);
    // Both ways at once cancel.
    r.input->setKey("d", true);
    // The raw value is now 0, so -0.3 falls back to rest within a frame or so; the spare frames
    // show that it stays there and does not overshoot.
    r.frame(4);
    EXPECT_FLOAT_EQ(r.input->axis("Horizontal"), 0.0f);
    // An unknown axis name reads as 0, so callers need no check of their own.
    EXPECT_FLOAT_EQ(r.input->axis("NoSuchAxis"), 0.0f);
}

TEST(InputAxes, GamepadIsRawPastTheDeadZoneAndTheLargerSourceWins) {
    Rig r("input.axis.Horizontal.deadZone = 0.2\n");
    struct Case {
        float stick;
        float expected;
    };
    // What lies past the dead zone is stretched to the full range: (0.6 - 0.2) / (1 - 0.2) = 0.5,
    // while 0.2 itself still gives 0. Going from 0 to 0.5 in one frame also shows there is no
    // easing, which would allow only 0.3.
    for (Case c : {Case{0.1f, 0}, Case{0.2f, 0}, Case{0.6f, 0.5f}, Case{-1, -1}}) {
        r.input->setGamepadAxis(GamepadAxis::leftX, c.stick);
        r.frame();
        EXPECT_NEAR(r.input->axis("Horizontal"), c.expected, 1e-5) << "stick " << c.stick;
    }
    r.input->setGamepadAxis(GamepadAxis::leftY, -0.9f);  // pushed up
    r.input->setGamepadAxis(GamepadAxis::leftX, 0.4f);
    r.input->setGamepadAxis(GamepadAxis::triggerRight, 1);
    r.input->setKey("left", true);
    // The key needs four frames to ease to full: 0.3, 0.6, 0.9, 1. The stick gives just (0.4 -
    // 0.2) / 0.8 = 0.25 the other way, so the key has the larger magnitude. The two are not added,
    // which would give -0.75.
    r.frame(5);
    EXPECT_GT(r.input->axis("Vertical"), 0.8f);
    EXPECT_FLOAT_EQ(r.input->axis("Horizontal"), -1.0f);  // full key beats a part-way stick
    EXPECT_FLOAT_EQ(r.input->axis("TriggerRight"), 1.0f);
    EXPECT_FLOAT_EQ(r.input->axis("TriggerLeft"), 0.0f);
    // The stick vector has y pointing up as well, and keeps the pushed 0.9 without the stretching
    // applied to axes.
    EXPECT_NEAR(r.input->leftStick().y, 0.9f, 1e-5);
}

TEST(InputGamepad, ButtonsAndNames) {
    Rig r;
    EXPECT_TRUE(r.input->joystickNames().empty());
    r.input->connectScriptedGamepad("Test Pad");
    r.input->setGamepadButton(2, true);
    r.input->setGamepadButton(7, true);  // no such game button: ignored
    r.frame();
    EXPECT_EQ(r.input->joystickNames(), (std::vector<std::string>{"Test Pad"}));
    EXPECT_TRUE(r.input->gamepadButtonDown(2));
    EXPECT_TRUE(r.input->gamepadButton(2));
    EXPECT_FALSE(r.input->gamepadButton(0));
    // Indexes outside the known buttons answer false, so a caller may ask about any number.
    EXPECT_FALSE(r.input->gamepadButton(-1));
    EXPECT_FALSE(r.input->gamepadButton(7));
    r.frame();
    EXPECT_FALSE(r.input->gamepadButtonDown(2));
    EXPECT_TRUE(r.input->gamepadButton(2));
    r.input->disconnectScriptedGamepad();  // unplugging releases what it held
    r.frame();
    EXPECT_TRUE(r.input->gamepadButtonUp(2));
    EXPECT_TRUE(r.input->joystickNames().empty());
}

// Reduces the touch list to id and phase, in list order. Comparing the whole result also catches a
// touch that should not be there.
std::vector<std::pair<int, TouchPhase>> phases(const Input& in) {
    std::vector<std::pair<int, TouchPhase>> out;
    for (const auto& t : in.touches()) out.emplace_back(t.id, t.phase);
    return out;
}

TEST(InputTouches, PhasesOverFramesAndTheMouseIsTouchZero) {
    using P = std::vector<std::pair<int, TouchPhase>>;
    Rig r;
    r.input->beginTouch(3, {10, 20});
    r.frame();
    EXPECT_EQ(phases(*r.input), (P{{3, TouchPhase::began}}));
    r.frame();
    EXPECT_EQ(phases(*r.input), (P{{3, TouchPhase::stationary}}));
    r.input->moveTouch(3, {15, 20});
    r.frame();
    EXPECT_EQ(phases(*r.input), (P{{3, TouchPhase::moved}}));
    EXPECT_EQ(r.input->touches()[0].position, Vector2(15, 20));
    // An ended touch stays listed for one frame so that game code can see the end, and is removed
    // in the next.
    r.input->endTouch(3);
    r.frame();
    EXPECT_EQ(phases(*r.input), (P{{3, TouchPhase::ended}}));
    r.frame();
    EXPECT_TRUE(r.input->touches().empty());

    // A quick tap inside one frame still begins, then ends the next frame, where it was.
    r.input->beginTouch(4, {1, 1});
    r.input->moveTouch(4, {2, 2});
    r.input->endTouch(4);
    r.frame();
    EXPECT_EQ(phases(*r.input), (P{{4, TouchPhase::began}}));
    r.frame();
    EXPECT_EQ(phases(*r.input), (P{{4, TouchPhase::ended}}));
    EXPECT_EQ(r.input->touches()[0].position, Vector2(2, 2));

    r.input->setMousePosition({100, 50});
    r.input->setMouseButton(true);
    r.frame();
    ASSERT_EQ(r.input->touches().size(), 1u);
    EXPECT_EQ(r.input->touches()[0].id, 0);
    EXPECT_EQ(r.input->touches()[0].position, Vector2(100, 50));
    // Moved and released within the same frame: ended is the phase reported, not moved, yet the
    // position is the latest one.
    r.input->setMousePosition({110, 50});
    r.input->setMouseButton(false);
    r.frame();
    EXPECT_EQ(phases(*r.input), (P{{0, TouchPhase::ended}}));
    EXPECT_EQ(r.input->touches()[0].position, Vector2(110, 50));
    EXPECT_EQ(r.input->mousePosition(), Vector2(110, 50));
}

TEST(InputTilt, KeysEaseTheTiltAtOneGAndAScriptedReadingWins) {
    Rig r;
    // Read before any frame has run: the resting value is already there.
    auto a = r.input->acceleration();
    EXPECT_FLOAT_EQ(a.x, 0);
    EXPECT_FLOAT_EQ(a.y, -1);
    r.input->setKey("right", true);
    // Two eased steps give x = 0.6. The length stays 1, so the other components shrink to make
    // room: sqrt(1 - 0.36) = 0.8.
    r.frame(2);
    a = r.input->acceleration();
    EXPECT_NEAR(a.x, 0.6f, 1e-5);
    EXPECT_NEAR(a.length(), 1.0f, 1e-5);
    r.input->setAcceleration(engine::Vector3(-0.5f, -0.5f, 0.7f));
    r.frame();
    EXPECT_EQ(r.input->acceleration(), engine::Vector3(-0.5f, -0.5f, 0.7f));
    // Clearing the reading hands control back to the keys. "right" was held all along and its
    // easing went on unseen: 0.6, then 0.9 under the scripted reading, then 1 here. Had it paused,
    // this frame would show 0.9.
    r.input->setAcceleration(std::nullopt);
    r.frame();
    EXPECT_NEAR(r.input->acceleration().x, 1.0f, 1e-5);
    EXPECT_FALSE(r.input->gyroscopeAvailable());
}

TEST(InputText, TypedTextLastsOneFrame) {
    Rig r;
    r.input->typeText("Ali ");
    // The two bytes are one character in UTF-8, and must come through unsplit.
    r.input->typeText("\xc3\xa9");
    r.input->pressBackspace();
    r.input->pressBackspace();
    r.input->pressEnter();
    r.frame();
    // Backspaces are counted, not applied: the text is still whole after two of them, and the
    // reader has to do the deleting.
    EXPECT_EQ(r.input->textTyped(), "Ali \xc3\xa9");
    EXPECT_EQ(r.input->backspaces(), 2);
    EXPECT_TRUE(r.input->enterPressed());
    r.frame();
    EXPECT_EQ(r.input->textTyped(), "");
    EXPECT_EQ(r.input->backspaces(), 0);
    EXPECT_FALSE(r.input->enterPressed());
}

// SDL's own events, pushed into its queue without a window.
class InputSdl : public ::testing::Test {
protected:
    // SDL's event subsystem is enough for the queue. SDL counts init calls, so each needs its
    // matching quit in TearDown.
    void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }
    // SDL copies the event into its queue, so the address of a parameter will do. A result of 1
    // means queued; 0 would mean filtered out.
    static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }
    static SDL_Event keyEvent(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat;
        return e;
    }
};

TEST_F(InputSdl, EventsReachKeysTouchesTextTheHookAndQuit) {
    Rig r;
    int hooked = 0;
    r.input->setEventHook([&](const SDL_Event&) { ++hooked; });

    push(keyEvent(SDL_KEYDOWN, SDLK_PAGEUP));
    push(keyEvent(SDL_KEYDOWN, SDLK_BACKSPACE));
    push(keyEvent(SDL_KEYDOWN, SDLK_BACKSPACE, 1));  // key repeat: another backspace, no new press
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "z", sizeof text.text.text);
    push(text);
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.x = 40;
    click.button.y = 30;
    push(click);
    SDL_Event fromTouch = click;  // the copy SDL makes of a finger: not a second touch
    fromTouch.button.which = SDL_TOUCH_MOUSEID;
    push(fromTouch);
    // A single frame drains the whole queue.
    r.frame();

    // Three key events, one text and two clicks: the hook sees even the finger's copy, which makes
    // no touch.
    EXPECT_EQ(hooked, 6);
    EXPECT_TRUE(r.input->keyDown("page up"));
    EXPECT_TRUE(r.input->keyDown("backspace"));
    EXPECT_EQ(r.input->backspaces(), 2);
    EXPECT_EQ(r.input->textTyped(), "z");
    ASSERT_EQ(r.input->touches().size(), 1u);
    EXPECT_EQ(r.input->touches()[0].position, Vector2(40, 30));
    EXPECT_FALSE(r.engine.quitRequested());

    push(keyEvent(SDL_KEYUP, SDLK_PAGEUP));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    r.frame();
    EXPECT_TRUE(r.input->keyUp("page up"));
    EXPECT_TRUE(r.engine.quitRequested());
}

TEST(InputGamepadMappings, ExtraMappingsComeFromTheEnvironment) {
    const char* guid = "03000000aaaa0000bbbb000000000000";
    std::string mapping = std::string(guid) + ",Rovanta Test Pad,a:b0,b:b1,x:b2,y:b3,leftx:a0,lefty:a1,";
    // Set before the gamepads are opened, since SDL picks up this variable when its controller
    // subsystem starts.
    setenv("SDL_GAMECONTROLLERCONFIG", mapping.c_str(), 1);
    {
        engine::Engine e;
        auto& input = e.addSystem<Input>(e);
        if (!input.openGamepads()) GTEST_SKIP() << "no game controller subsystem here";
        // SDL allocates the returned string and the caller owns it, hence SDL_free below.
        char* found = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(guid));
        ASSERT_NE(found, nullptr);
        EXPECT_NE(std::string(found).find("Rovanta Test Pad"), std::string::npos);
        SDL_free(found);
    }
    unsetenv("SDL_GAMECONTROLLERCONFIG");
}

}  // namespace

namespace {

TEST(InputActions, KeysHoldThemATapCountsAndDefaultsStandWithoutAList) {
    Rig r(
        "input.actions = accelerate, Back\n"
        "input.action.accelerate.keys = w, Up\n"
        "input.action.Back.keys = escape\n");
    r.input->setKey("up", true);
    r.frame();
    EXPECT_TRUE(r.input->action("accelerate"));
    EXPECT_TRUE(r.input->actionDown("accelerate"));
    EXPECT_EQ(r.input->heldActions(), std::vector<std::string>{"accelerate"});
    r.input->setKey("up", false);
    r.frame();
    EXPECT_TRUE(r.input->actionUp("accelerate"));
    // For a tap, key() stays false but action() is true for that frame, so the release edge
    // arrives one frame later.
    r.input->tapKey("escape");
    r.frame();
    EXPECT_TRUE(r.input->action("Back")) << "a tap within one frame still holds it for that frame";
    r.frame();
    EXPECT_TRUE(r.input->actionUp("Back"));
    EXPECT_FALSE(r.input->action("camera")) << "a named list replaces the defaults";

    // With no "input.actions" entry the built-in actions apply, among them "camera" on the c key.
    Rig bare;
    bare.input->setKey("c", true);
    bare.frame();
    EXPECT_TRUE(bare.input->action("camera"));
}

}  // namespace
