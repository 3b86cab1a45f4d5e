// Scripted device input: the parser's verdict on good and malformed lines, and events reaching
// the game through the input module exactly as the devices' do (easing, bindings, gamepad).
#include "engine/input/input_script.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "engine/core/config.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"

namespace {

using engine::InputEvent;
using engine::InputScriptError;

// The comment line and the blank line yield no events, so the ten lines of script give eight.
TEST(InputScript, ParsesEveryKindOfEvent) {
    engine::Config config;
    auto parsed = engine::parseInputScript(
        "# warm-up\n\n0.0 press up\n5 press left shift\n6.5 release LEFT SHIFT\n8 axis leftx -0.6\n"
        "9 press pad.a\n9.5 release pad.y\n10 tilt 0.3\n11 tilt off\n",
        config);
    // The parser returns either the events or an error; stopping here on an error keeps the
    // std::get below from throwing.
    ASSERT_TRUE(std::holds_alternative<std::vector<InputEvent>>(parsed));
    const auto& e = std::get<std::vector<InputEvent>>(parsed);
    ASSERT_EQ(e.size(), 8u);
    EXPECT_EQ(e[0].kind, InputEvent::Kind::press);
    EXPECT_EQ(e[0].key, "up");
    // A key's name runs to the end of the line, spaces included, and is folded to lower case, so
    // LEFT SHIFT releases the same key that left shift pressed.
    EXPECT_EQ(e[1].key, "left shift");
    EXPECT_EQ(e[2].kind, InputEvent::Kind::release);
    EXPECT_EQ(e[2].key, "left shift");
    EXPECT_EQ(e[3].kind, InputEvent::Kind::padAxis);
    EXPECT_FLOAT_EQ(e[3].value, -0.6f);
    EXPECT_EQ(e[4].kind, InputEvent::Kind::padPress);
    EXPECT_EQ(e[4].index, 0);  // a is game button 0 with the shipped bindings
    EXPECT_EQ(e[5].index, 3);
    EXPECT_EQ(e[6].kind, InputEvent::Kind::tilt);
    EXPECT_EQ(e[7].kind, InputEvent::Kind::tiltOff);
    EXPECT_DOUBLE_EQ(e[7].time, 11);
}

TEST(InputScript, AMalformedLineNamesItsLineAndProblem) {
    engine::Config config;
    struct Case {
        const char* text;
        int line;
        const char* problem;  // part of the message
    } cases[] = {
        {"0 press up\nsoon press left\n", 2, "not a time"},
        {"-1 press up\n", 1, "negative"},
        {"0 push up\n", 1, "not an event"},
        {"0 press\n", 1, "needs a key"},
        {"0 press pad.start\n", 1, "not a gamepad button"},
        {"0 axis leftz 0.5\n", 1, "not a gamepad axis"},
        {"0 axis leftx 1.5\n", 1, "from -1 to 1"},
        {"0 tilt sideways\n", 1, "tilt needs"},
        {"5 press up\n\n# later\n4 release up\n", 4, "backwards"},
        {"1e999 press up\n", 1, "not a time"},
        {"3\n", 1, "needs an event"},
        {"0 press upp\n", 1, "'upp' is not a key name"},
        {"0 press \x01\x1b[31mred\n", 1, "'??[31mred' is not"},  // a terminal's control bytes never reach it
    };
    for (const Case& c : cases) {
        auto parsed = engine::parseInputScript(c.text, config);
        auto* error = std::get_if<InputScriptError>(&parsed);
        ASSERT_NE(error, nullptr) << c.text;
        EXPECT_EQ(error->line, c.line) << c.text;
        EXPECT_NE(error->problem.find(c.problem), std::string::npos) << c.text << " -> " << error->problem;
    }
}

TEST(InputScript, EventsArriveThroughTheInputModuleOnTime) {
    engine::Engine engine(1);
    auto events = std::get<std::vector<InputEvent>>(engine::parseInputScript(
        "0.5 press right\n1 release right\n1 press pad.b\n1 axis lefttrigger 1\n", engine.config()));
    auto& player = engine.addSystem<engine::InputScriptPlayer>(engine, std::move(events));
    auto& input = engine.addSystem<engine::Input>(engine);
    float before = 0, eased = 0;
    for (int frame = 0; frame < 60; ++frame) {
        engine.runFrame(1.0f / 60.0f);
        if (frame == 29) before = input.axis("Horizontal");
        if (frame == 33) eased = input.axis("Horizontal");
    }
    EXPECT_EQ(before, 0.0f);  // due at 0.5 s: not yet in the frame that starts at 29/60 s
    EXPECT_GT(eased, 0.0f);   // the key eases the axis up as a held key does
    EXPECT_LT(eased, 1.0f);
    engine.runFrame(1.0f / 60.0f);
    EXPECT_EQ(input.axisRaw("Horizontal"), 0.0f);
    EXPECT_TRUE(input.gamepadButton(1));
    EXPECT_FLOAT_EQ(input.axis("TriggerLeft"), 1.0f);
    EXPECT_FALSE(input.joystickNames().empty());
    EXPECT_TRUE(player.finished());
}

}  // namespace
