// The lap timer on the bars the rider sees in first person: a second display of the riding HUD's
// clock and lap, on the real race scene.
#include <gtest/gtest.h>

#include "bike/bike_control.h"
#include "engine/core/scene_object.h"
#include "engine/ui/ui_text.h"
#include "tests/support/game_scene_fixture.h"

namespace {

TEST(LapTimer, TheFirstPersonLapTimerCopiesTheHudsClockAndLapEachFrame) {
    testsupport::GameSceneFixture g({.track = 0, .laps = 3});
    g.start();
    g.seconds(6);  // through the countdown: the clock runs
    rovanta::BikeControl* bike = g.player();
    ASSERT_TRUE(bike);
    engine::SceneObject* body = bike->riderRig.bady.get();
    ASSERT_TRUE(body && body->activeInHierarchy()) << "the race starts in first person";
    engine::SceneObject* timer = body->find("lapTimer/screen");
    ASSERT_TRUE(timer);
    auto& taem = *timer->find("taem")->getComponent<engine::UiText>();
    auto& lap = *timer->find("lap")->getComponent<engine::UiText>();
    const rovanta::RaceScreens& hud = g.scene.screens;
    ASSERT_NE(hud.timeTxt->text, "00:00") << "the clock has run";
    EXPECT_EQ(taem.text, hud.timeTxt->text);
    EXPECT_EQ(lap.text, hud.lapText->text);
    hud.lapText->text = "LAP 2/3";
    g.frames(1);
    EXPECT_EQ(lap.text, "LAP 2/3") << "the next frame";
    EXPECT_EQ(taem.text, hud.timeTxt->text);
}

}  // namespace
