// The race's pause on the game's real scene, headless: Escape, the start button and the window's
// focus pause a race against computer riders on every track and resume it where it was; the
// pause screen's restart and menu; the ads asked on the way; the driving buttons reaching the
// bike of the race through the race set-up.
#include <gtest/gtest.h>

#include <string>

#include "bike/bike_control.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_system.h"
#include "frontend/on_screen_controls.h"
#include "game/stored_keys.h"
#include "tests/support/game_scene_fixture.h"
#include "tests/support/message_log.h"

namespace {

using namespace rovanta;
using testsupport::MessageLog;
using testsupport::shown;

// The game's gamepad button 1, the east button.
constexpr int kPadEast = 1;

// A race of the game's scene, with a stand-in ads controller that notes what it is asked.
struct Game : testsupport::GameSceneFixture {
    MessageLog& ads;

    explicit Game(int track, bool vr = false)
        : GameSceneFixture({.track = track, .laps = 3, .vr = vr}), ads(testsupport::hearAds(engine.scene())) {}

    onScreenControls& controls() { return *scene.rig->getComponent<onScreenControls>(); }
    engine::Input& input() { return *engine.system<engine::Input>(); }
    float clock() { return player()->taem; }
    engine::Vector3 bikePosition() { return camSet().meraSkootar->position(); }

    // The race started, through its countdown (track 1 opens with a fly-by first).
    void toTheGo() {
        start();
        for (int i = 0; i < 20 * 60 && !player()->rrace; ++i) frames(1);
        ASSERT_TRUE(player()->rrace);
    }
    // ... and ridden with the throttle held for two seconds.
    void rideAway() {
        toTheGo();
        input().setKey("w", true);
        seconds(2);
        ASSERT_TRUE(player()->rrace);
    }
    // Down for a frame, up the next (the bike hears the release, the pause screen the press).
    void escape() {
        input().setKey("escape", true);
        frames(1);
        input().setKey("escape", false);
        frames(1);
    }
    // The mouse pressed and let go over a shown element at this path.
    void click(const std::string& path) {
        const engine::SceneObject* o = engine.scene().find(path);
        ASSERT_TRUE(o) << path;
        const auto rect = engine.system<engine::UiSystem>()->screenRect(*o);
        ASSERT_TRUE(rect) << path << " is not shown";
        input().setMousePosition(rect->center());
        input().setMouseButton(true);
        frames(2);
        input().setMouseButton(false);
        frames(1);
    }
    bool paused() { return controls().isgp && engine.time().timeScale == 0 && shown(controls().pauseScreen); }
    bool running() { return !controls().isgp && engine.time().timeScale == 1 && !shown(controls().pauseScreen); }
};

TEST(Pause, EscapeStopsTheClockAndTheBikeAndEscapeAgainGoesOnWhereItWas) {
    for (int track : {0, 1, 2}) {
        SCOPED_TRACE(track);
        Game g(track);
        g.rideAway();
        g.escape();
        ASSERT_TRUE(g.paused());
        const float clock = g.clock();
        const engine::Vector3 at = g.bikePosition();
        g.seconds(3);
        EXPECT_EQ(g.clock(), clock) << "the race clock stands";
        EXPECT_EQ(g.bikePosition(), at) << "so does the bike";
        EXPECT_TRUE(g.paused());

        // The back key's press taps the pause screen's resume; its release is the same keystroke.
        g.escape();
        ASSERT_TRUE(g.running());
        EXPECT_NEAR(g.clock(), clock, 0.05f) << "the frame of the key's release ran";
        g.seconds(1);
        EXPECT_TRUE(g.running()) << "the release did not pause again";
        EXPECT_NEAR(g.clock(), clock + 1, 0.1f);
        EXPECT_GT(engine::distance(g.bikePosition(), at), 1.0f) << "the bike rides on";
    }
}

// The gamepad's start button holds the pause button through the input action "pause"; the
// scripted gamepad presses only the game's buttons 0 to 3, so here a finger and the east button.
TEST(Pause, AFingerOnThePauseButtonPausesAndTheEastButtonOrAClickResumes) {
    Game g(0);
    g.rideAway();
    const auto* pause = g.engine.scene().find("gpUIs/pause");
    ASSERT_TRUE(pause);
    EXPECT_EQ(pause->getComponent<engine::UiButton>()->action, "pause");
    const auto rect = g.engine.system<engine::UiSystem>()->screenRect(*pause);
    ASSERT_TRUE(rect);
    g.input().beginTouch(1, rect->center());
    g.frames(2);
    g.input().endTouch(1);
    g.frames(1);
    ASSERT_TRUE(g.paused()) << "a touch on the pause button";

    g.input().connectScriptedGamepad("pad");
    g.frames(1);
    g.input().setGamepadButton(kPadEast, true);
    g.frames(1);
    g.input().setGamepadButton(kPadEast, false);
    g.frames(1);
    EXPECT_TRUE(g.running()) << "the east button is the pause screen's back key";

    g.click("gpUIs/pause");
    ASSERT_TRUE(g.paused());
    g.click("pauseUi/pauseScreen/panel/resume");
    EXPECT_TRUE(g.running());
}

TEST(Pause, EscapeAtTheMenuOrBeforeAnyRaceDoesNotPause) {
    Game g(0);
    g.frames(2);
    g.escape();
    EXPECT_TRUE(g.running());
    g.engine.noteFocusLost();
    g.frames(1);
    EXPECT_TRUE(g.running());
}

TEST(Pause, PauseAndResumeAskTheAdsInOrderInSimpleModeAndNoneInVr) {
    {
        Game g(1);
        g.rideAway();
        g.ads.calls.clear();
        g.escape();
        EXPECT_EQ(g.ads.said(), "HideBannerAd ShowBigBannerAd ");
        g.ads.calls.clear();
        g.escape();
        EXPECT_EQ(g.ads.said(), "HideBigBannerAd ShowInterstitialAd ShowBannerAd ");
    }
    Game g(1, true);
    g.start("vrMode");
    g.seconds(5);
    g.ads.calls.clear();
    g.controls().pause();
    g.controls().resume();
    EXPECT_EQ(g.ads.said(), "");
}

TEST(Pause, TheMasterVolumeIsSilentWhilePausedAndClicksStayAudibleOnlyWithTheSoundOn) {
    for (int sond : {0, 1}) {
        Game g(0);
        keys::write(g.store, keys::sond, sond);
        g.rideAway();
        g.escape();
        auto* audio = g.engine.system<engine::AudioSystem>();
        EXPECT_EQ(audio->listenerVolume(), 0.0f);
        ASSERT_TRUE(g.controls().btnSfx);
        EXPECT_EQ(g.controls().btnSfx->ignoresListenerGain, sond == 0) << sond;
        g.escape();
        EXPECT_EQ(audio->listenerVolume(), sond ? 0.0f : 1.0f);
    }
}

TEST(Pause, RestartFromThePauseScreenRebuildsTheRaceRunning) {
    for (int track : {0, 1, 2}) {
        SCOPED_TRACE(track);
        Game g(track);
        g.rideAway();
        g.escape();
        g.click("pauseUi/pauseScreen/panel/restart");
        EXPECT_FALSE(g.controls().isgp);
        EXPECT_FALSE(shown(g.controls().pauseScreen));
        g.seconds(1.2);  // the ad pause, in real time
        ASSERT_TRUE(g.player()) << "a new race";
        EXPECT_TRUE(g.running());
        EXPECT_FALSE(g.player()->rrace) << "from its countdown";
        EXPECT_LT(engine::distance(g.bikePosition(), g.player()->asliPos), 1.0f) << "on its start";
        for (int i = 0; i < 20 * 60 && !g.player()->rrace; ++i) g.frames(1);
        EXPECT_TRUE(g.player()->rrace) << "the countdown ran";
    }
}

TEST(Pause, MenuFromThePauseScreenLandsOnTheTrackOrTheLevelPanel) {
    const char* panels[3] = {"bahali2", "bahali2", "bahali1"};
    for (int track : {0, 1, 2}) {
        SCOPED_TRACE(track);
        Game g(track);
        auto& menu = g.scene.menu.root->addComponent<MessageLog>("bahali1", "bahali2");
        g.rideAway();
        g.escape();
        g.ads.calls.clear();
        g.click("pauseUi/pauseScreen/panel/menu");
        EXPECT_TRUE(shown(g.controls().loading));
        EXPECT_TRUE(g.controls().isgp) << "paused through the interstitial";
        g.seconds(1);
        EXPECT_FALSE(shown(g.controls().loading));
        EXPECT_TRUE(g.running());
        EXPECT_TRUE(shown(g.camSet().mmUI));
        EXPECT_FALSE(g.player()) << "the race is torn down";
        EXPECT_EQ(menu.said(), std::string(panels[track]) + " ");
        // The pause's own asks; the level panel then hides the big banner again as it opens.
        EXPECT_EQ(g.ads.said().rfind("ShowBannerAd ShowInterstitialAd HideBigBannerAd ", 0), 0u) << g.ads.said();
    }
}

TEST(Pause, InVrTheWayToTheMenuSkipsTheWait) {
    Game g(0, true);
    g.start("vrMode");
    g.seconds(5);
    g.controls().pause();
    g.controls().menu();
    g.frames(1);
    EXPECT_TRUE(shown(g.camSet().mmUI));
    EXPECT_TRUE(g.running());
}

TEST(Pause, TheDrivingButtonsReachTheBikeOfTheRaceOnEveryTrack) {
    for (int track : {0, 1, 2}) {
        SCOPED_TRACE(track);
        Game g(track);
        g.toTheGo();  // the riding HUD shows at the go signal
        EXPECT_EQ(g.controls().meraSkootar.get(), g.scene.bikes[static_cast<std::size_t>(track)]);
        BikeControl& bike = *g.player();
        // Each driving button's key holds it as a finger would: its press and release relays.
        const struct {
            const char* key;
            const bool* held;
        } buttons[] = {{"w", &bike.riderInput.suthan}, {"s", &bike.riderInput.tambi}, {"left shift", &bike.shift}};
        for (const auto& b : buttons) {
            g.input().setKey(b.key, true);
            g.frames(1);
            EXPECT_TRUE(*b.held) << b.key;
            g.input().setKey(b.key, false);
            g.frames(1);
            EXPECT_FALSE(*b.held) << b.key;
        }
        const bool fpc = bike.riderInput.fpc;
        g.input().setKey("c", true);
        g.frames(1);
        g.input().setKey("c", false);
        g.frames(1);
        EXPECT_NE(bike.riderInput.fpc, fpc) << "the camera button";
        for (engine::SceneObject* other : g.scene.bikes) {
            if (other == &bike.object()) continue;
            EXPECT_FALSE(other->getComponent<BikeControl>()->riderInput.suthan);
        }
    }
}

TEST(Pause, LosingTheFocusPausesARaceButNotALinkRaceNorWhenTurnedOff) {
    {
        Game g(1);
        g.rideAway();
        g.engine.noteFocusLost();
        g.frames(1);
        EXPECT_TRUE(g.paused());
    }
    {
        Game g(1);
        g.controls().pauseOnFocusLoss = false;
        g.rideAway();
        g.engine.noteFocusLost();
        g.frames(1);
        EXPECT_TRUE(g.running());
    }
    // A race against the riders, then the controller app's race on the same bike.
    Game g(0);
    g.rideAway();
    g.scene.rig->send("disableAi");
    g.frames(1);
    g.scene.rig->send("fullMultiplayer");
    g.scene.bikes[0]->setActive(true);
    g.seconds(1);
    g.engine.noteFocusLost();
    g.frames(1);
    EXPECT_TRUE(g.running()) << "a link race is never paused";
    g.escape();
    EXPECT_TRUE(g.running());
}

}  // namespace
