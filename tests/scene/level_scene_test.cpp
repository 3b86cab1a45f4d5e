// Track 2's level challenges in the game's one scene, headless: the level's set-up and HUD, the
// collision count, the judgement with its banner, unlock and cash, and what follows it in simple
// and VR mode.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "bike/bike_control.h"
#include "engine/ui/ui_binding.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"
#include "game/starting_cam_set.h"
#include "game/stored_keys.h"
#include "tests/support/game_scene_fixture.h"

namespace {

using namespace rovanta;
using testsupport::shown;

// Track 2 with its level stored, started from the menu in simple or VR mode.
struct Level : testsupport::GameSceneFixture {
    // The base stores track, level and mode before start presses the mode's menu button, so each
    // test begins inside the countdown.
    Level(int level, bool vr) : GameSceneFixture({.track = 2, .level = level, .vr = vr}) {
        start(vr ? "vrMode" : "sMode");
    }
    // Hides the fixture's own player, which returns a pointer that is null between races. This one
    // dereferences it unchecked, so call it only while a race is built.
    BikeControl& player() { return *GameSceneFixture::player(); }
    // Past the go signal; the player's bike stands where it started.
    void release() {
        // The go signal comes about 4 s after the start, so 4.1 s from the press is just past it;
        // waiting longer beforehand does no harm.
        seconds(4.1);
        // A failed ASSERT leaves only this helper, and the calling test still runs on.
        ASSERT_TRUE(player().rrace);
    }
    // The lap line's second crossing.
    void finish() { player().object().send("navaNavelaLaap"); }
    // Children of the result banner by index: 0 is shown for a pass, 1 for a failure, and 2 holds
    // the cash line read here.
    std::string reward() {
        auto* line = player().screens.bwGame->child(2);
        return line->getComponent<engine::UiText>()->text;
    }
};

// Walks one passed collision level from countdown to menu. The bike reference taken at the start
// stays usable throughout, because leaving the race switches the bike off without destroying it.
TEST(LevelFlow, SetUpHudAndCollisionsCountedOnlyWhileTheRaceRuns) {
    Level g(3, false);
    BikeControl& bike = g.player();
    EXPECT_TRUE(bike.challenge.poplu);
    EXPECT_FALSE(bike.challenge.twl);
    EXPECT_EQ(bike.challenge.givenTakkar, 2);
    EXPECT_TRUE(bike.canTakreer) << "no announcements through a level";
    // Stored levels count from 0 and the HUD from 1, so level 3 reads as objective 4.
    EXPECT_EQ(bike.levelScreens.objectiveNum->text, "Objective # : 4");
    EXPECT_EQ(bike.levelScreens.objectiveText->text, "Complete the lap\nwithout colliding more\nthan 2 Cars");
    bike.object().send("tPlusPlus");
    EXPECT_EQ(bike.takkarHappen, 0) << "before the release";
    EXPECT_FALSE(shown(bike.levelScreens.bwgUI));
    g.seconds(1);
    EXPECT_TRUE(shown(bike.levelScreens.objectives)) << "the objective through the countdown";

    g.release();
    EXPECT_FALSE(shown(bike.levelScreens.objectives));
    EXPECT_TRUE(shown(bike.levelScreens.bwgUI));
    bike.object().send("tPlusPlus");
    // A near-miss bonus of 25, held until the judgement and paid only with a pass.
    bike.object().send("nakhaTera", 25);
    g.frames(2);
    EXPECT_EQ(bike.takkarHappen, 1);
    EXPECT_EQ(bike.levelScreens.takkarText->text, "1 / 2");
    EXPECT_EQ(bike.levelScreens.ttiimmeeText->text, bike.screens.timeTxt->text);

    // Read before the finish, so that the payment is checked as a difference: 1500 for the level
    // plus the 25 bonus makes 1525.
    const int cash = keys::read(g.store, keys::rokra);
    g.finish();
    bike.object().send("tPlusPlus");
    EXPECT_EQ(bike.takkarHappen, 1) << "after the end";
    // No frame has run since the finish: judging, unlocking and paying all happen while the
    // message is handled. Only the banner, about 1 s later, and the panel, about 6 s after that,
    // wait for time to pass.
    EXPECT_TRUE(bike.challenge.levelJudged);
    EXPECT_FALSE(bike.challenge.aaaaaa);
    EXPECT_EQ(bike.reward, 1500 + 25);
    EXPECT_EQ(g.store.getInt(keys::aalvl(3)), 1);
    EXPECT_EQ(keys::read(g.store, keys::rokra), cash + 1525);
    EXPECT_FALSE(shown(bike.screens.bwGame));
    g.seconds(1.1);
    EXPECT_TRUE(shown(bike.screens.bwGame));
    EXPECT_TRUE(bike.screens.bwGame->child(0)->activeSelf());
    EXPECT_FALSE(bike.screens.bwGame->child(1)->activeSelf());
    EXPECT_EQ(g.reward(), "+ 1525Coins");
    g.seconds(6.1);
    EXPECT_FALSE(shown(bike.screens.bwGame));
    EXPECT_TRUE(shown(bike.levelScreens.winPanel)) << "simple mode: the passed panel";
    EXPECT_EQ(keys::read(g.store, keys::bwglvl), 3) << "simple mode does not advance by itself";
    EXPECT_FALSE(g.scene.camSet->meraSkootar) << "the race is switched off behind the panel";
    g.frames(1);
    auto& ui = *g.engine.system<engine::UiSystem>();
    const engine::SceneObject* play = g.engine.scene().find("menuKaAzab/mainPanel/play");
    const auto playRect = play ? ui.screenRect(*play) : std::nullopt;
    ASSERT_TRUE(playRect) << "the menu behind the panel";
    EXPECT_NE(ui.hitTest(playRect->center()), play) << "the panel keeps the pointer off the menu";

    auto* levels = bike.levelScreens.winPanel->find("box/menu")->getComponent<engine::UiButton>();
    // Runs the button's click bindings directly, without going through the pointer or hit testing.
    engine::invokeBindings(levels->onClick, "click");
    EXPECT_FALSE(shown(bike.levelScreens.winPanel));
    g.seconds(1.5);
    EXPECT_TRUE(shown(g.scene.camSet->mmUI));
}

TEST(LevelFlow, ATimeLevelPastItsLimitFailsAndPaysNothing) {
    Level g(2, false);
    g.release();
    BikeControl& bike = g.player();
    // Sets the race clock by hand in place of riding for over two minutes. No frame runs before
    // the finish, so the level is judged on exactly 130.02.
    bike.taem = 130.02f;
    g.finish();
    EXPECT_TRUE(bike.challenge.aaaaaa);
    EXPECT_EQ(bike.reward, 0);
    g.seconds(1.1);
    EXPECT_TRUE(bike.screens.bwGame->child(1)->activeSelf());
    // A failed level hides the cash line as well as the passed banner.
    EXPECT_FALSE(bike.screens.bwGame->child(2)->activeSelf());
    g.seconds(6.1);
    EXPECT_TRUE(shown(bike.screens.goPanel));
    EXPECT_EQ(bike.screens.goWhy->text, "Over the time limit");
    EXPECT_FALSE(shown(bike.levelScreens.winPanel));
    // The key must be absent, not merely zero: a failure writes nothing for the level.
    EXPECT_FALSE(g.store.has(keys::aalvl(2)));
    EXPECT_EQ(keys::read(g.store, keys::rokra), 0);
}

// Level 5 allows no collision: one fails it, and the game-over panel says why (after a time
// level's failure it said "You hit oncoming traffic" before).
TEST(LevelFlow, ACollisionTooManyFailsTheLevelAndThePanelNamesIt) {
    Level g(5, false);
    g.release();
    BikeControl& bike = g.player();
    bike.object().send("tPlusPlus");
    // The bonus is earned after the collision and before the finish, so a reward of 0 shows that
    // failing discards it.
    bike.object().send("nakhaTera", 40);
    g.finish();
    EXPECT_TRUE(bike.challenge.aaaaaa);
    EXPECT_EQ(bike.reward, 0) << "not even the near-miss bonus";
    // One wait spans both the banner and the delay before the panel.
    g.seconds(7.1);
    EXPECT_TRUE(shown(bike.screens.goPanel));
    EXPECT_EQ(bike.screens.goWhy->text, "Too many collisions");
    EXPECT_FALSE(g.store.has(keys::aalvl(5)));
    EXPECT_FALSE(shown(g.scene.screens.standing)) << "a level shows no place or lap";
}

// This ending bypasses the judgement: levelJudged stays false, yet the failed banner still
// appears. The panel is up by 5.1 s, sooner than the roughly 7 s after a finished lap.
TEST(LevelFlow, AForcedGameOverShowsTheFailedBannerAndNeitherUnlocksNorPays) {
    Level g(0, false);
    g.release();
    BikeControl& bike = g.player();
    bike.object().send("zbrdastiGameOver");
    g.seconds(1.1);
    EXPECT_TRUE(shown(bike.screens.bwGame));
    EXPECT_TRUE(bike.screens.bwGame->child(1)->activeSelf());
    EXPECT_FALSE(bike.screens.bwGame->child(0)->activeSelf());
    g.seconds(4);
    EXPECT_TRUE(shown(bike.screens.goPanel));
    EXPECT_EQ(bike.screens.goWhy->text, "You hit oncoming traffic");
    EXPECT_FALSE(bike.challenge.levelJudged);
    EXPECT_FALSE(g.store.has(keys::aalvl(0)));
    EXPECT_EQ(keys::read(g.store, keys::rokra), 0);
}

TEST(LevelFlow, InVrAPassedLevelStartsTheNextAndTheLastReturnsToTheLevelPanel) {
    {
        // The inner scope destroys this game before the next one is built, so two never exist at
        // once.
        Level g(4, true);
        g.release();
        g.finish();
        g.seconds(7.1);
        EXPECT_EQ(keys::read(g.store, keys::bwglvl), 5);
        // Must be an ASSERT, since the lines below dereference the new race's bike.
        ASSERT_TRUE(g.scene.camSet->meraSkootar) << "the next level starts at once";
        EXPECT_EQ(g.player().challenge.level, 5);
        EXPECT_FALSE(g.player().challenge.twl);
        EXPECT_FALSE(g.player().rrace) << "its countdown runs";
    }
    Level g(9, true);
    g.release();
    g.finish();
    // Confirms a pass, so that the return to the menu below comes from level 9 being the last and
    // not from a failure.
    EXPECT_FALSE(g.player().challenge.aaaaaa);
    g.seconds(7.1);
    // Still 9 here, as the level panel has not opened yet; it does so within the next 0.4 s.
    EXPECT_EQ(keys::read(g.store, keys::bwglvl), 9);
    EXPECT_FALSE(g.scene.camSet->meraSkootar) << "no level 10";
    g.seconds(0.4);
    EXPECT_TRUE(shown(g.scene.camSet->mmUI));
    // Back on the level panel, which resets the stored level until one is picked.
    EXPECT_TRUE(g.scene.menu.lvlPanel->activeInHierarchy());
    EXPECT_EQ(keys::read(g.store, keys::bwglvl), 0);
}

}  // namespace
