// The keyboard and gamepad focus, fed by the input module with the shipped bindings: the arrows
// and the stick walk a grid of buttons, Enter and the south button tap the focused one, Escape
// and the east button tap the back button, and none of it happens over the driving buttons.
#include <algorithm>

#include "engine/input/input.h"
#include "tests/engine/ui/ui_fixture.h"

using engine::Vector2;
using Calls = std::vector<std::string>;

namespace {

// Joins the input module to the UI, so keys and sticks go the same way as in play. The tap
// declared here takes a key name and hides the fixture's pointer tap, which would need UiTest:: in
// front of it.
class FocusTest : public UiTest {
protected:
    void SetUp() override { ui.readInputFrom(&input); }
    // The UI is given a pointer to the input module, so it is unhooked while the engine still owns
    // both.
    void TearDown() override { ui.readInputFrom(nullptr); }
    engine::Input& input = engine.addSystem<engine::Input>(engine);

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(1.0f / 60);
    }
    // Two frames follow the key, so that both its press and its release have been handled before
    // the test looks.
    void tap(const char* key) {
        input.tapKey(key);
        frames(2);
    }
    std::string focused() const {
        engine::UiButton* b = ui.focusedButton();
        return b ? b->object().name() : "none";
    }
    // Three columns by two rows, each button sending "lap" with its number (row * 3 + column).
    void grid() {
        // Columns stand at x 440, 640 and 840, rows at y 300 and 420. Button 4 is column 1 of row
        // 1, at {640, 420}.
        for (int k = 0; k < 6; ++k) {
            auto& b = button("b" + std::to_string(k), {440.0f + 200 * (k % 3), 300.0f + 120 * (k / 3)}, {160, 80});
            b.onClick.push_back({target.ref(), "lap", engine::Value(k)});
        }
    }
    // Compares colours exactly, so a count means something just for a colour that nothing else on
    // the canvas draws with.
    std::size_t vertices(engine::Color c) {
        auto v = paintVertices();
        return static_cast<std::size_t>(std::count_if(v.begin(), v.end(), [&](auto& x) { return x.color == c; }));
    }
};

TEST_F(FocusTest, TheArrowsWalkToTheNearestButtonThatWayAndEnterTapsIt) {
    grid();
    struct Step {
        const char* key;
        const char* focused;
        const char* why;
    };
    // Each row starts from the focus the row before it left, so rows can't be moved or dropped
    // alone.
    const Step steps[] = {
        {"down", "b0", "the first press gives the first button the focus, without moving it"},
        {"right", "b1", ""},
        {"right", "b2", ""},
        {"right", "b2", "nothing further right: it stays"},
        {"down", "b5", ""},
        {"left", "b4", ""},
        {"up", "b1", "straight up, not to the nearer-by-centre diagonal"},
        {"left", "b0", ""},
    };
    for (const Step& s : steps) {
        tap(s.key);
        EXPECT_EQ(s.focused, focused()) << "after " << s.key << ": " << s.why;
    }
    EXPECT_TRUE(recorder.calls.empty()) << "walking presses nothing";
    // The walk ended on b0, so one step right puts b1 under Enter and the log gets its number.
    tap("right");
    tap("return");
    EXPECT_EQ(Calls{"lap 1"}, recorder.calls);

    canvasObject.find("b1")->setActive(false);
    // The focus is looked at after a frame, which gives the UI its turn to drop a button that went
    // inactive.
    frames(1);
    EXPECT_EQ("none", focused()) << "a hidden button loses the focus";
    tap("return");
    EXPECT_EQ(Calls{"lap 1"}, recorder.calls) << "Enter with nothing focused does nothing";
}

TEST_F(FocusTest, TheGamepadsStickWalksOncePerPushAndItsSouthButtonTaps) {
    grid();
    input.connectScriptedGamepad("pad");
    input.setGamepadAxis(engine::GamepadAxis::leftX, 0.9f);
    // Nothing has the focus yet, so the push gives it to b0. If a held stick repeated, ten frames
    // would have carried it on to b1 or further.
    frames(10);
    EXPECT_EQ("b0", focused()) << "held over, it walked once";
    // The stick has to come back to the middle before another push counts; the second one then
    // moves from b0 to b1.
    input.setGamepadAxis(engine::GamepadAxis::leftX, 0);
    frames(2);
    input.setGamepadAxis(engine::GamepadAxis::leftX, 0.9f);
    frames(2);
    // leftX is still 0.9 here. The larger leftY takes over as the direction, and that change
    // counts as a new push: b1 to b4, one row down.
    input.setGamepadAxis(engine::GamepadAxis::leftY, 0.95f);  // SDL's y points down
    frames(2);
    EXPECT_EQ("b4", focused()) << "right, then down as the stick turned";
    input.setGamepadButton(0, true);  // the south button (A)
    frames(3);
    input.setGamepadButton(0, false);
    frames(1);
    EXPECT_EQ(Calls{"lap 4"}, recorder.calls) << "tapped once, though held";
}

TEST_F(FocusTest, TheBackKeyTapsTheBackButtonOnTopAndADialogKeepsTheFocusInside) {
    grid();
    button("back", {100, 60}).onClick.push_back({target.ref(), "naam", std::string("page")});
    canvasObject.find("back")->getComponent<engine::UiButton>()->backKey = true;
    tap("escape");
    EXPECT_EQ(Calls{"naam page"}, recorder.calls);

    // A dialog over the grid: a backdrop that takes the pointer, and its own back button.
    auto& dialog = element("dialog", {0, 0}, {0, 0}, {0, 0});
    // The element was made with no size; stretched, it fills the canvas. Being created after the
    // grid, it also lies over it.
    dialog.getComponent<engine::UiRect>()->stretch();
    dialog.addComponent<engine::UiImage>().color = engine::Color(0, 0, 0, 0.5f);
    auto& no = button("no", {640, 600}, {200, 80}, &dialog);
    no.backKey = true;
    no.onClick.push_back({target.ref(), "go", {}});
    // The grid and the page's back button are still active, but the backdrop covers them. The
    // first arrow can therefore land on "no" alone, and the next one finds nowhere to go.
    tap("left");
    EXPECT_EQ("no", focused()) << "the buttons under the backdrop are out of reach";
    tap("up");
    EXPECT_EQ("no", focused());
    input.connectScriptedGamepad("pad");
    // Two active buttons have backKey set now. The one on top answers, so the log gains "go" and
    // not a second "naam page".
    input.setGamepadButton(1, true);  // the east button (B)
    frames(1);
    input.setGamepadButton(1, false);
    frames(1);
    EXPECT_EQ((Calls{"naam page", "go"}), recorder.calls) << "the dialog's back button, not the page's";
}

TEST_F(FocusTest, OverTheDrivingButtonsTheKeysAreTheRidersAlone) {
    auto& gas = button("accelerate", {1100, 600}, {150, 150});
    // The action ties the button to the bound keys, and focusable = false keeps it out of the
    // arrows' walk. Both are needed for a driving button, since up is bound to accelerate and is
    // an arrow too.
    gas.action = "accelerate";
    gas.focusable = false;
    gas.onPress.push_back({target.ref(), "rrrr", {}});
    gas.onRelease.push_back({target.ref(), "rroo", {}});
    // Of the six keys, up alone leaves a trace: one press and one release. The other five find
    // nothing to focus, tap or go back to.
    for (const char* key : {"up", "down", "left", "right", "return", "escape"}) tap(key);
    EXPECT_EQ("none", focused());
    EXPECT_EQ((Calls{"rrrr", "rroo"}), recorder.calls) << "up held the GAS button as before, and only that";

    // A menu button shows while the rider holds up: holding walks nothing, and the rider keeps GAS.
    recorder.calls.clear();
    // The key is down before the menu button exists. A held key must not count as a fresh press
    // once there is something to focus, or the rider would land on restart in mid-ride.
    input.setKey("up", true);
    frames(2);
    auto& restart = button("restart", {640, 360});
    restart.onClick.push_back({target.ref(), "go", {}});
    frames(5);
    EXPECT_EQ("none", focused());
    EXPECT_EQ(Calls{"rrrr"}, recorder.calls);
    EXPECT_TRUE(gas.held());
}

TEST_F(FocusTest, TheFocusIsARingOutsideTheButtonAndAFieldKeepsTheArrows) {
    auto& b = button("b", {640, 360});
    b.focusColor = engine::Color(0, 1, 0, 1);
    // Nothing is drawn in this colour before the focus comes, so each such vertex found below
    // belongs to the ring.
    EXPECT_EQ(0u, vertices(b.focusColor));
    tap("down");
    ASSERT_EQ("b", focused());
    auto v = paintVertices();
    // The bounds start inside out, so the first ring vertex sets both. With no ring drawn they
    // stay as they are and both checks below fail.
    float left = 1e9f, right = -1e9f;
    for (const auto& x : v) {
        if (x.color == b.focusColor) left = std::min(left, x.position.x), right = std::max(right, x.position.x);
    }
    // The face is 200 wide around x 640, so it spans 540..740 and the ring has to pass both edges.
    EXPECT_LT(left, 540) << "outside the face's left edge";
    EXPECT_GT(right, 740);

    auto& o = element("name", {0, 0}, {300, 600}, {200, 60});
    auto& field = o.addComponent<engine::UiInputField>();
    auto& other = button("other", {900, 360});
    other.onClick.push_back({target.ref(), "go", {}});
    // A field's focus is separate from a button's: b keeps its own while the field takes the keys.
    // Had right moved on to other, return would have logged "go".
    ui.focus(&field);
    tap("right");
    tap("return");
    EXPECT_EQ("b", focused()) << "the arrows move the caret of the field being typed in";
    EXPECT_TRUE(recorder.calls.empty());
}

}  // namespace
