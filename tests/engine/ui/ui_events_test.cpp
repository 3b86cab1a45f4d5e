#include "tests/engine/ui/ui_fixture.h"

using engine::Vector2;
using Calls = std::vector<std::string>;

namespace {
const Vector2 kCentre{640, 360};
const Vector2 kOutside{100, 100};
}  // namespace

// The on-screen throttle: press and release events bound by name, and a click with an argument.
TEST_F(UiTest, BoundEventsReachTheTargetsHandlersInOrder) {
    auto& b = button("accelerate", kCentre);
    b.onPress.push_back({target.ref(), "rrrr", {}});
    b.onRelease.push_back({target.ref(), "rroo", {}});
    b.onClick.push_back({target.ref(), "lap", 5});
    b.onClick.push_back({target.ref(), "naam", std::string("Ali")});
    int clicks = 0;
    b.clickListeners.push_back([&] { ++clicks; });

    frame({{0, kCentre, true}});
    EXPECT_EQ(Calls{"rrrr"}, recorder.calls);
    EXPECT_EQ(engine::ButtonState::pressed, b.state());
    frame({{0, kCentre, true}});
    EXPECT_EQ(Calls{"rrrr"}, recorder.calls) << "holding does not press again";
    frame({{0, kCentre, false}});
    EXPECT_EQ((Calls{"rrrr", "rroo", "lap 5", "naam Ali"}), recorder.calls);
    EXPECT_EQ(1, clicks);
    EXPECT_EQ(engine::ButtonState::hovered, b.state()) << "the mouse still rests on it";
    frame({{0, kOutside, false}});
    EXPECT_EQ(engine::ButtonState::normal, b.state());
}

TEST_F(UiTest, ReleasingOutsideCancelsTheClickButStillReleases) {
    auto& b = button("brake", kCentre);
    b.onPress.push_back({target.ref(), "rrrr", {}});
    b.onRelease.push_back({target.ref(), "rroo", {}});
    b.onClick.push_back({target.ref(), "go", {}});

    frame({{0, kCentre, true}});
    frame({{0, kOutside, true}});
    EXPECT_EQ(engine::ButtonState::hovered, b.state()) << "held, but the finger slid off";
    frame({{0, kOutside, false}});
    EXPECT_EQ((Calls{"rrrr", "rroo"}), recorder.calls);

    // Sliding back on before lifting clicks after all.
    recorder.calls.clear();
    frame({{0, kCentre, true}});
    frame({{0, kOutside, true}});
    frame({{0, kCentre, true}});
    frame({{0, kCentre, false}});
    EXPECT_EQ((Calls{"rrrr", "rroo", "go"}), recorder.calls);

    // Pressing outside and lifting on the button is no click either.
    recorder.calls.clear();
    frame({{0, kOutside, true}});
    frame({{0, kCentre, false}});
    EXPECT_TRUE(recorder.calls.empty());
}

TEST_F(UiTest, OnePointerHoldsOneButton) {
    auto& throttle = button("throttle", {300, 600});
    auto& brake = button("brake", {980, 600});
    throttle.onPress.push_back({target.ref(), "rrrr", {}});
    throttle.onRelease.push_back({target.ref(), "rroo", {}});
    brake.onPress.push_back({target.ref(), "lap", 1});
    brake.onRelease.push_back({target.ref(), "lap", 2});

    // Two thumbs on two buttons, both held at once.
    frame({{1, {300, 600}, true}, {2, {980, 600}, true}});
    EXPECT_EQ((Calls{"rrrr", "lap 1"}), recorder.calls);
    // A third finger on the held throttle does nothing, and its lifting releases nothing.
    frame({{1, {300, 600}, true}, {2, {980, 600}, true}, {3, {310, 600}, true}});
    frame({{1, {300, 600}, true}, {2, {980, 600}, true}, {3, {310, 600}, false}});
    EXPECT_EQ((Calls{"rrrr", "lap 1"}), recorder.calls);
    // A touch that ends drops out of the list: that lifts it where it was last seen.
    frame({{2, {980, 600}, true}});
    EXPECT_EQ((Calls{"rrrr", "lap 1", "rroo"}), recorder.calls);
    frame({});
    EXPECT_EQ((Calls{"rrrr", "lap 1", "rroo", "lap 2"}), recorder.calls);
    EXPECT_FALSE(throttle.held());
    EXPECT_FALSE(brake.held());
}

TEST_F(UiTest, UnusableOrHiddenButtonsDoNotClick) {
    auto& b = button("share", kCentre);
    b.onPress.push_back({target.ref(), "rrrr", {}});
    b.onRelease.push_back({target.ref(), "rroo", {}});
    b.onClick.push_back({target.ref(), "go", {}});

    b.interactable = false;
    tap(kCentre);
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_EQ(engine::ButtonState::disabled, b.state());

    // Made unusable while held: the release still goes out, the click does not.
    b.interactable = true;
    frame({{0, kCentre, true}});
    b.interactable = false;
    frame({{0, kCentre, false}});
    EXPECT_EQ((Calls{"rrrr", "rroo"}), recorder.calls);

    // Its panel hidden while held: the release still goes out, no click on a button that is gone.
    recorder.calls.clear();
    b.interactable = true;
    b.clickListeners.push_back([] { ADD_FAILURE() << "clicked while hidden"; });
    frame({{0, kCentre, true}});
    b.object().setActive(false);
    frame({{0, kCentre, false}});
    EXPECT_EQ((Calls{"rrrr", "rroo"}), recorder.calls);
}

TEST_F(UiTest, BindingsToMissingTargetsAreSkipped) {
    auto& b = button("more games", kCentre);
    auto& gone = engine.scene().create("gone");
    b.onClick.push_back({gone.ref(), "go", {}});
    b.onClick.push_back({target.ref(), "go", {}});
    b.onClick.push_back({target.ref(), "nobodyHandlesThis", {}});
    gone.destroy();
    engine.runFrame(1.0f / 60);
    tap(kCentre);
    EXPECT_EQ(Calls{"go"}, recorder.calls);
}

// A key or a gamepad button holds an on-screen button through its input action.
TEST_F(UiTest, AnInputActionHoldsItsButtonAsAFingerWould) {
    auto& b = button("accelerate", kCentre);
    b.action = "accelerate";
    b.onPress.push_back({target.ref(), "rrrr", {}});
    b.onRelease.push_back({target.ref(), "rroo", {}});
    b.onClick.push_back({target.ref(), "go", {}});

    ui.setHeldActions({"brake", "accelerate"});
    frame({});
    EXPECT_EQ(Calls{"rrrr"}, recorder.calls);
    EXPECT_EQ(engine::ButtonState::pressed, b.state());
    frame({});
    EXPECT_EQ(Calls{"rrrr"}, recorder.calls) << "holding does not press again";
    ui.setHeldActions({});
    frame({});
    EXPECT_EQ((Calls{"rrrr", "rroo", "go"}), recorder.calls);
    EXPECT_EQ(engine::ButtonState::normal, b.state());
}

TEST_F(UiTest, AnActionLetsGoOfAHiddenButtonAndPressesNoUnusableOne) {
    auto& b = button("accelerate", kCentre);
    b.action = "accelerate";
    b.onPress.push_back({target.ref(), "rrrr", {}});
    b.onRelease.push_back({target.ref(), "rroo", {}});
    b.onClick.push_back({target.ref(), "go", {}});
    ui.setHeldActions({"accelerate"});
    frame({});
    b.object().setActive(false);
    frame({});
    ui.setHeldActions({});
    frame({});
    EXPECT_EQ((Calls{"rrrr", "rroo"}), recorder.calls) << "released, but a hidden button does not click";

    b.object().setActive(true);
    b.interactable = false;
    ui.setHeldActions({"accelerate"});
    frame({});
    EXPECT_EQ((Calls{"rrrr", "rroo"}), recorder.calls);
}
