// The UI fed by the input module: keys hold buttons through the config's actions, the mouse
// presses them, and the editing keys come through actions too.
#include "engine/ui/ui_input_feed.h"

#include "engine/input/input.h"
#include "tests/engine/ui/ui_fixture.h"

using engine::Vector2;
using Calls = std::vector<std::string>;

namespace {

class UiFeedTest : public UiTest {
protected:
    void SetUp() override {
        engine.config().parse(
            "input.actions = accelerate, uiBack\n"
            "input.action.accelerate.keys = w, up\n"
            "input.action.uiBack.keys = escape\n",
            "test");
        input.reloadBindings();
        ui.readInputFrom(&input);
        b.action = "accelerate";
        b.onPress.push_back({target.ref(), "rrrr", {}});
        b.onRelease.push_back({target.ref(), "rroo", {}});
    }
    void TearDown() override { ui.readInputFrom(nullptr); }
    // Added after the UI, but the UI takes the input itself, at the start of its own frame.
    engine::Input& input = engine.addSystem<engine::Input>(engine);
    engine::UiButton& b = button("accelerate", {640, 360});
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(1.0f / 60);
    }
};

TEST_F(UiFeedTest, BoundKeysHoldTheButtonAndATapPressesItOnce) {
    input.setKey("up", true);
    frames(3);
    EXPECT_EQ(Calls{"rrrr"}, recorder.calls);
    input.setKey("up", false);
    frames(2);
    EXPECT_EQ((Calls{"rrrr", "rroo"}), recorder.calls);
    input.tapKey("w");  // down and up within one frame
    frames(3);
    EXPECT_EQ((Calls{"rrrr", "rroo", "rrrr", "rroo"}), recorder.calls);
}

TEST_F(UiFeedTest, TheMousePressesAndEscapeLeavesAField) {
    input.setMousePosition({640, 360});
    input.setMouseButton(true);
    frames(3);
    input.setMouseButton(false);
    frames(3);
    EXPECT_EQ((Calls{"rrrr", "rroo"}), recorder.calls);

    auto& o = element("name", {0, 0}, {300, 500}, {200, 60});
    o.addComponent<engine::UiImage>();
    auto& field = o.addComponent<engine::UiInputField>();
    ui.focus(&field);
    input.typeText("Ali");
    frames(2);
    EXPECT_EQ(field.text, "Ali");
    input.tapKey("escape");
    frames(2);
    EXPECT_EQ(ui.focusedField(), nullptr);
}

}  // namespace
