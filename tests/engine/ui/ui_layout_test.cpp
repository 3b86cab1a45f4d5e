/*
 * Checks where elements land on the screen and which of them a pointer or a ray hits. The layout
 * tests build elements, choose a screen size or a transform, and compare the pixel rectangle the
 * UI reports with one worked out by hand, y counting down from the top. An element that is hidden
 * has no rectangle at all, which is why results come as optionals. The hit tests place overlapping
 * elements and switch parts of them off to see who takes the point, and the last one replaces
 * screen pixels with rays into a canvas standing in the world.
 */
#include <cmath>

#include "tests/engine/ui/ui_fixture.h"

using engine::Rect;
using engine::Vector2;

namespace {

// The ASSERT leaves this helper alone, not the test that called it. It keeps the lines below from
// reading an empty optional, and the test goes on to its next element.
void expectRect(const Rect& want, const std::optional<Rect>& got, const char* what) {
    ASSERT_TRUE(got.has_value()) << what;
    EXPECT_NEAR(want.x, got->x, 0.01f) << what;
    EXPECT_NEAR(want.y, got->y, 0.01f) << what;
    EXPECT_NEAR(want.width, got->width, 0.01f) << what;
    EXPECT_NEAR(want.height, got->height, 0.01f) << what;
}

}  // namespace

// The same layout at the reference size, at full HD, on an ultra-wide and on a portrait-ish
// window: corner-anchored elements keep their margins (scaled), stretched ones fill the rest.
TEST_F(UiTest, AnchorsHoldAtEveryScreenSizeAndAspect) {
    // Anchored at the top right and measured from its own top-right corner: at 1280 wide it covers
    // x 1060..1260 and y 20..100.
    auto& corner = element("corner", {1, 0}, {-20, 20}, {200, 80});
    auto& stretched = engine.scene().create("stretched", &canvasObject);
    // The margins are left, top, right and bottom, so the width loses 10 + 30 and the height 20 +
    // 40.
    stretched.addComponent<engine::UiRect>().stretch(10, 20, 30, 40);
    auto& centred = element("centred", {0.5f, 0.5f}, {0, 0}, {300, 100});
    // Anchored to the bottom-left of its (stretched) parent.
    auto& child = element("child", {0, 1}, {5, -5}, {50, 50}, &stretched);

    struct Case {
        int w, h;
        float match;
        float scale;
    };
    // The blend is done on logarithms. On the 21:9 screen the ratios are 2 for width and 1.5 for
    // height, and halfway between them is the square root of 3, about 1.73, not 1.75. The last
    // case would give about 1.19 at 0.5; matched to height it gives 1.42.
    const Case cases[] = {
        {1280, 720, 0.5f, 1.0f},
        {1920, 1080, 0.5f, 1.5f},
        {2560, 1080, 0.5f, std::exp2(0.5f * (1.0f + std::log2(1.5f)))},  // 21:9 blends width and height
        {1280, 1024, 1.0f, 1024.0f / 720.0f},                            // matched to height only
    };
    for (const Case& c : cases) {
        canvas.matchWidthOrHeight = c.match;
        ui.setScreenSize(c.w, c.h);
        float s = c.scale;
        float W = static_cast<float>(c.w), H = static_cast<float>(c.h);
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        EXPECT_NEAR(s, canvas.scaleFactor(c.w, c.h), 1e-4f);
        expectRect({W - 220 * s, 20 * s, 200 * s, 80 * s}, ui.screenRect(corner), "corner");
        expectRect({10 * s, 20 * s, W - 40 * s, H - 60 * s}, ui.screenRect(stretched), "stretched");
        expectRect({W / 2 - 150 * s, H / 2 - 50 * s, 300 * s, 100 * s}, ui.screenRect(centred), "centred");
        // The parent's bottom-left corner is at {10, H - 40} before scaling. The child stands 5 in
        // and 5 up from it and is 50 high, so at 1280x720 it starts at {15, 625}.
        expectRect({15 * s, H - 40 * s - 55 * s, 50 * s, 50 * s}, ui.screenRect(child), "child");
    }
}

TEST_F(UiTest, RotationAndScaleTurnAboutThePivotAndCarryToChildren) {
    // A tachometer needle: 100 long, pivot at its left end, turned a quarter counter-clockwise.
    auto& needle = element("needle", {0.5f, 0.5f}, {0, 0}, {100, 10});
    // Changing the pivot after placing leaves the anchored position alone, so the needle's left
    // end now sits on the screen's middle, {640, 360}, and everything below turns and grows from
    // there.
    needle.getComponent<engine::UiRect>()->pivot = {0, 0.5f};
    needle.setLocalEulerAngles({0, 0, 90});
    auto& tip = element("tip", {1, 0.5f}, {0, 0}, {10, 10}, &needle);
    // Turned upright, the needle runs from y 360 up to 260 and its thickness of 10 spreads over x
    // 635..645. The rectangle is the one around the turned shape.
    expectRect({635, 260, 10, 100}, ui.screenRect(needle), "needle points up");
    expectRect({635, 260, 10, 10}, ui.screenRect(tip), "tip at the top");

    needle.setLocalEulerAngles({0, 0, 0});
    needle.setLocalScale({2, 1, 1});
    expectRect({640, 355, 200, 10}, ui.screenRect(needle), "scaled from the pivot");
}

TEST_F(UiTest, HiddenElementsAreNotLaidOut) {
    auto& panel = element("panel", {0.5f, 0.5f}, {0, 0}, {400, 300});
    auto& inner = element("inner", {0.5f, 0.5f}, {0, 0}, {10, 10}, &panel);
    panel.setActive(false);
    EXPECT_FALSE(ui.screenRect(inner).has_value());
    panel.setActive(true);
    EXPECT_TRUE(ui.screenRect(inner).has_value());
    // The panel is active again here; its canvas being off is enough to take it out of the layout.
    canvas.setEnabled(false);
    EXPECT_FALSE(ui.screenRect(panel).has_value());
}

TEST_F(UiTest, HitTestFindsTheTopmostInteractableControl) {
    auto& below = button("below", {640, 360});
    auto& above = button("above", {660, 360});  // later sibling: drawn on top
    // The lower button covers x 540..740 and the upper one 560..760, so 650 is in both and 545 in
    // the lower one alone.
    const Vector2 overlap{650, 360}, onlyBelow{545, 360};

    EXPECT_EQ(&above.object(), ui.hitTest(overlap));
    EXPECT_EQ(&below.object(), ui.hitTest(onlyBelow));
    EXPECT_EQ(nullptr, ui.hitTest({10, 10}));

    above.object().setActive(false);
    EXPECT_EQ(&below.object(), ui.hitTest(overlap)) << "an inactive button is not there";
    above.object().setActive(true);
    above.setEnabled(false);
    // The image has to stop taking hits as well: with just the button component off, the picture
    // would still cover the button below.
    above.object().getComponent<engine::UiImage>()->raycastTarget = false;
    EXPECT_EQ(&below.object(), ui.hitTest(overlap)) << "a disabled button component is not there";
    above.setEnabled(true);
    // The image is still out of play, so it is the button itself that takes the hit here. It stays
    // unusable for the rest of the test, which uses the point it doesn't cover.
    above.interactable = false;
    EXPECT_EQ(nullptr, ui.hitTest(overlap)) << "a button that is not usable takes the hit and does nothing";

    // A label on a button passes the hit to its button; a dialog's backdrop blocks what is below.
    auto& label = element("label", {0.5f, 0.5f}, {0, 0}, {200, 80}, &below.object());
    // The label is as large as its button, so the point lies on the text and the hit goes up to
    // the parent.
    label.addComponent<engine::UiText>().text = "Play";
    EXPECT_EQ(&below.object(), ui.hitTest(onlyBelow));
    // Added last and stretched over the canvas, so it lies on top of both buttons until its image
    // stops taking hits.
    auto& backdrop = engine.scene().create("backdrop", &canvasObject);
    backdrop.addComponent<engine::UiRect>().stretch();
    auto& shade = backdrop.addComponent<engine::UiImage>();
    EXPECT_EQ(nullptr, ui.hitTest(onlyBelow));
    shade.raycastTarget = false;
    EXPECT_EQ(&below.object(), ui.hitTest(onlyBelow));
}

TEST_F(UiTest, CanvasSortOrderDecidesWhichCanvasIsOnTop) {
    auto& onFirst = button("onFirst", {640, 360});
    auto& second = engine.scene().create("Canvas2");
    auto& canvas2 = second.addComponent<engine::Canvas>();
    auto& onSecond = button("onSecond", {640, 360}, {200, 80}, &second);
    // Both canvases have the same sort order at this point, and the one created later wins.
    EXPECT_EQ(&onSecond.object(), ui.hitTest({640, 360}));
    canvas2.sortOrder = -1;
    EXPECT_EQ(&onFirst.object(), ui.hitTest({640, 360}));
}

TEST_F(UiTest, WorldCanvasIgnoresScreenPointersAndTakesRays) {
    canvas.setEnabled(false);
    auto& world = engine.scene().create("WorldCanvas");
    // 400 by 300 canvas units; the scale of 0.01 set below turns a unit into a centimetre.
    world.addComponent<engine::UiRect>().sizeDelta = {400, 300};
    world.addComponent<engine::Canvas>().mode = engine::CanvasMode::world;
    world.setPosition({0, 0, 5});
    world.setLocalScale({0.01f, 0.01f, 0.01f});  // 4 m x 3 m
    // Canvas units 0..100 x 0..80 from the canvas's top-left: world x -2..-1, y 1.5..0.7.
    auto& gazeButton = button("gaze", {50, 40}, {100, 80}, &world);
    gazeButton.onClick.push_back({target.ref(), "go", {}});

    // The button's canvas coordinates as screen pixels hit nothing: world canvases ignore them.
    EXPECT_EQ(nullptr, ui.hitTest({50, 40}));
    tap({50, 40});
    EXPECT_TRUE(recorder.calls.empty());

    const engine::Vector3 eye{0, 0, 0};
    // The button's middle, {50, 40} in canvas units, is 0.5 m right of and 0.4 m below the
    // canvas's top-left corner at {-2, 1.5}. The ray's direction is that point minus the eye and
    // isn't brought to length 1.
    engine::Vector3 atButton = engine::Vector3{-1.5f, 1.1f, 5} - eye;
    ui.setRayPointers({{7, eye, atButton, true}});
    engine.runFrame(1.0f / 60);
    // The same id, 7, in both frames makes this the release of the press before it, which
    // completes the click.
    ui.setRayPointers({{7, eye, atButton, false}});
    engine.runFrame(1.0f / 60);
    EXPECT_EQ(std::vector<std::string>{"go"}, recorder.calls);

    // Looking away from the canvas, or at its empty part, presses nothing.
    ui.setRayPointers({{7, eye, {0, 0, -1}, true}});
    engine.runFrame(1.0f / 60);
    // This ray meets the canvas at x 0.5, y -0.4, which is {250, 190} in canvas units and well
    // outside the button.
    ui.setRayPointers({{7, eye, {0.5f, -0.4f, 5}, true}});
    engine.runFrame(1.0f / 60);
    ui.setRayPointers({});
    engine.runFrame(1.0f / 60);
    // Still the one click from before.
    EXPECT_EQ(1u, recorder.calls.size());
}
