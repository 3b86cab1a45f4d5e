// The game's one scene run headless: the menu on the first frame, races built and torn down by
// the race set-up, and the race as the player's bike lives it: countdown, clock, laps, the
// results board and the reward.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/report.h"
#include "bike/bike_control.h"
#include "bike/race_rules.h"
#include "content/countries.h"
#include "content/race_screens.h"
#include "content/sounds.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/ui/ui_binding.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/omni.h"
#include "game/starting_cam_set.h"
#include "game/stored_keys.h"
#include "tests/support/game_scene_fixture.h"

namespace {

using namespace rovanta;
using testsupport::shown;
using testsupport::text;

// A race of the game's scene as the menu leaves it stored: the track, the lap setting, the mode.
struct Game : testsupport::GameSceneFixture {
    explicit Game(int track, int laps = 3, bool vr = false)
        : GameSceneFixture({.track = track, .laps = laps, .vr = vr}) {}
};

TEST(RaceSetUp, TheFirstFrameShowsTheMenuWhateverWasStored) {
    for (int track : {0, 1, 2, 7}) {
        Game g(track);
        keys::write(g.store, keys::vMode, 1);
        g.frames(1);
        EXPECT_TRUE(shown(g.camSet().mmUI)) << track;
        EXPECT_TRUE(shown(g.camSet().pappuGarage));
        for (auto* ref : {&g.camSet().track1, &g.camSet().track2, &g.camSet().track3, &g.camSet().gpUIs})
            EXPECT_FALSE(shown(*ref)) << track;
        for (auto* bike : g.scene.bikes) EXPECT_FALSE(bike->activeInHierarchy());
        EXPECT_FALSE(g.camSet().meraSkootar);
    }
}

TEST(RaceSetUp, ARaceShowsItsTrackBikeAndRivalsAndTheMenuComesBack) {
    Game g(1);
    g.start();
    EXPECT_FALSE(shown(g.camSet().mmUI));
    EXPECT_TRUE(shown(g.camSet().track2));
    EXPECT_FALSE(shown(g.camSet().track1));
    EXPECT_EQ(g.camSet().meraSkootar.get(), g.scene.bikes[1]);
    ASSERT_TRUE(g.camSet().PfullAiMahol);
    EXPECT_EQ(g.camSet().PfullAiMahol->parent(), g.camSet().track2.get());
    for (int k = 1; k < 8; ++k) {
        EXPECT_GE(omni::mulk[k], 0);
        EXPECT_LE(omni::mulk[k], 62);
        const auto& row = riderNames()[static_cast<std::size_t>(omni::mulk[k])];
        EXPECT_NE(std::find(row.begin(), row.begin() + 18, omni::naamKiList[k]), row.begin() + 18)
            << omni::naamKiList[k] << ": one of the first 18 names of its country";
        EXPECT_TRUE(omni::chanday[k]);
    }
    EXPECT_EQ(g.scene.rig->parent(), g.camSet().ppp2.get());
    EXPECT_EQ(keys::read(g.store, keys::fstart), 1);

    g.scene.rig->send("disableAi");
    g.frames(1);
    EXPECT_TRUE(shown(g.camSet().mmUI));
    EXPECT_FALSE(shown(g.camSet().track2));
    EXPECT_FALSE(g.camSet().PfullAiMahol);
    EXPECT_EQ(g.engine.scene().find("aiBike1"), nullptr);
    EXPECT_EQ(g.scene.rig->parent(), nullptr);
}

TEST(RaceSetUp, ATrack2RaceHasNoComputerRiders) {
    Game g(2);
    g.start();
    EXPECT_TRUE(shown(g.camSet().track3));
    EXPECT_EQ(g.camSet().meraSkootar.get(), g.scene.bikes[2]);
    EXPECT_FALSE(g.camSet().PfullAiMahol);
    EXPECT_EQ(g.engine.scene().find("aiBike1"), nullptr);
}

TEST(RaceSetUp, AStoredTrackOutsideTheRangeMovesTheRigAndHidesTheMenuButShowsNoTrack) {
    Game g(5);
    g.start();
    EXPECT_FALSE(shown(g.camSet().mmUI));
    for (auto* ref : {&g.camSet().track1, &g.camSet().track2, &g.camSet().track3}) EXPECT_FALSE(shown(*ref));
    for (auto* bike : g.scene.bikes) EXPECT_FALSE(bike->activeInHierarchy());
    EXPECT_EQ(g.scene.rig->localPosition(), startingCamSet::kSeat);
}

TEST(RaceSetUp, RestartIsImmediateInVrAndWaitsForTheAdPauseInSimpleMode) {
    {
        Game g(0, 3, true);
        g.start("vrMode");
        g.scene.rig->send("restartGame");
        EXPECT_TRUE(g.camSet().meraSkootar);
        EXPECT_TRUE(shown(g.camSet().vrCam));
    }
    Game g(0);
    g.start();
    g.scene.rig->send("restartGame");
    EXPECT_FALSE(g.camSet().meraSkootar);
    g.frames(1);
    EXPECT_TRUE(shown(g.camSet().loading));
    g.seconds(0.8);
    EXPECT_FALSE(g.camSet().meraSkootar) << "still in the ad pause";
    g.seconds(0.4);
    EXPECT_TRUE(g.camSet().meraSkootar);
    EXPECT_FALSE(shown(g.camSet().loading));
}

TEST(RaceFlow, CountdownThenReleaseOfThePlayerAndHalfASecondLaterTheRiders) {
    Game g(0);
    g.start();
    BikeControl& bike = *g.player();
    auto* rider = g.engine.scene().find("aiBike3")->getComponent<BikeControl>();
    const engine::ObjectRef& counting = bike.screens.counting;
    EXPECT_TRUE(shown(counting));
    g.seconds(1.1);
    EXPECT_TRUE(counting->child(0)->activeSelf());  // three
    g.seconds(2);
    EXPECT_TRUE(counting->child(2)->activeSelf());  // one
    EXPECT_FALSE(bike.rrace);
    g.seconds(1);
    EXPECT_TRUE(counting->child(3)->activeSelf());  // go
    EXPECT_TRUE(bike.rrace);
    EXPECT_TRUE(omni::waqaiRace);
    EXPECT_FALSE(rider->rrace);
    g.seconds(0.55);
    EXPECT_TRUE(rider->rrace);
    g.seconds(0.6);
    EXPECT_FALSE(shown(counting));
    EXPECT_TRUE(shown(bike.sUi));
    g.seconds(2);
    EXPECT_EQ(bike.screens.timeTxt->text, clockText(bike.taem));
    EXPECT_GT(bike.taem, 2.5f);
}

// The count-down clock running out places the player where it stands, pays by that place and
// shows its banner; 17 s later the menu opens again at the track panel.
TEST(RaceFlow, TheCountDownClockEndsTheRaceAndRunsTheResults) {
    Game g(0);
    g.start();
    g.seconds(4.2);
    BikeControl& bike = *g.player();
    ASSERT_TRUE(bike.rrace);
    omni::mBool = false;  // the allowance mode
    bike.taem = 1;
    g.seconds(0.9);
    EXPECT_FALSE(bike.gEnd);
    int live = 0;  // the place the standings published last before the end
    for (int i = 0; i < 30 && !bike.gEnd; ++i) {
        live = omni::livePosition(0);
        g.frames(1);
    }
    ASSERT_TRUE(bike.gEnd);
    EXPECT_FALSE(bike.rrace);
    const int place = omni::finishPosition(0);
    ASSERT_GE(place, 1);
    EXPECT_EQ(place, live) << "the live place, not one after the riders who crossed the line";
    EXPECT_EQ(keys::read(g.store, keys::rokra), lapReward(3, place));
    EXPECT_EQ(keys::read(g.store, keys::pakkiRozi), lapReward(3, place));
    g.seconds(1.1);
    EXPECT_TRUE(shown(bike.screens.tOver));
    EXPECT_TRUE(bike.screens.tOver->child(static_cast<std::size_t>(place - 1))->activeSelf());
    g.seconds(2);
    EXPECT_TRUE(shown(bike.screens.scoreScreen));
    // All eight are level this early: the riders ranked at the player's place take the rows
    // around it, and its row stays the player's, in the player's colour.
    g.seconds(1.1);  // two refreshes
    auto* own = bike.screens.goNaam[static_cast<std::size_t>(place - 1)]->getComponent<engine::UiText>();
    EXPECT_EQ(own->text, omni::naamKiList[0]);
    EXPECT_NE(own->color, engine::Color::white());
    g.seconds(12.9);
    EXPECT_TRUE(shown(g.camSet().mmUI)) << "back to the menu 17 s after the end";
    EXPECT_FALSE(g.camSet().meraSkootar);
    g.seconds(0.3);
    EXPECT_TRUE(shown(g.scene.menu.trackPanel)) << "at the track panel";
    EXPECT_FALSE(shown(g.scene.menu.mainPanel));
}

// The player's last lap-line crossing with some riders already home, on both lap tracks: the
// banner shows the place alone, the panel keeps the place, lap and clocks of the finish while
// the others ride on, and the results board carries the player's time and the reward.
TEST(RaceFlow, AFinishShowsItsPlaceAloneAndFreezesThePanelWhileTheOthersRideOn) {
    for (int track : {0, 1}) {
        for (int place : {1, 6}) {
            SCOPED_TRACE(testing::Message() << "track " << track << ", place " << place);
            Game g(track);
            g.start();
            BikeControl& bike = *g.player();
            for (int i = 0; i < 60 * 14 && !bike.rrace; ++i) g.frames(1);
            g.seconds(3);
            ASSERT_TRUE(bike.rrace);
            for (int k = 1; k < place; ++k) omni::setFinishPosition(k, k);  // home already
            omni::lap1 = 3;
            bike.object().send("navaNavelaLaap");
            ASSERT_TRUE(bike.gEnd);
            ASSERT_EQ(omni::finishPosition(0), place);
            const RaceScreens& hud = g.scene.screens;
            const std::string panel[] = {hud.pos->text, hud.lapText->text, hud.timeTxt->text, hud.raceTime->text};
            EXPECT_EQ(panel[0], std::to_string(place) + "/8");
            EXPECT_EQ(panel[3], clockText(bike.finishTime)) << "the race's whole time";
            EXPECT_GT(bike.finishTime, 2.9f);

            g.seconds(1.1);
            ASSERT_TRUE(shown(bike.screens.tOver));
            for (std::size_t child = 0; child < 8; ++child)
                EXPECT_EQ(bike.screens.tOver->child(child)->activeSelf(), child == static_cast<std::size_t>(place - 1))
                    << "child " << child;
            EXPECT_EQ(text(bike.screens.tOver->child(static_cast<std::size_t>(place - 1))->find("words")),
                      "YOU FINISHED " + placeText(place));

            g.seconds(2);
            const std::string after[] = {hud.pos->text, hud.lapText->text, hud.timeTxt->text, hud.raceTime->text};
            for (int i = 0; i < 4; ++i) EXPECT_EQ(after[i], panel[i]) << "frozen at the finish, text " << i;
            int riding = 0;
            for (int k = place; k < 8; ++k) {
                auto* rider = g.engine.scene().find("aiBike" + std::to_string(k))->getComponent<BikeControl>();
                riding += rider->rrace && rider->speed > 20;
            }
            EXPECT_GT(riding, 0) << "the others ride on";

            const auto row = static_cast<std::size_t>(place - 1);
            ASSERT_TRUE(shown(bike.screens.scoreScreen));
            EXPECT_EQ(text(bike.screens.goNaam[row]), omni::naamKiList[0]);
            EXPECT_EQ(text(bike.screens.goKaam[row]), raceTimeText(bike.finishTime));
            EXPECT_EQ(hud.goReward->text, lapRewardText(lapReward(3, place)));
        }
    }
}

// A race repeated after a finish starts with a blank panel, not the last race's place.
TEST(RaceFlow, ARepeatedRaceStartsWithNoPlaceLapOrTime) {
    Game g(0);
    g.start();
    BikeControl& bike = *g.player();
    g.seconds(7);
    omni::setFinishPosition(1, 1);
    omni::setFinishPosition(2, 2);
    omni::lap1 = 3;
    bike.object().send("navaNavelaLaap");
    const RaceScreens& hud = g.scene.screens;
    ASSERT_EQ(hud.pos->text, "3/8");
    g.scene.rig->send("restartGame");
    for (int i = 0; i < 120 && !g.player(); ++i) g.frames(1);
    ASSERT_TRUE(g.player()) << "rebuilt after the ad pause";
    EXPECT_EQ(hud.pos->text, "-/8");
    EXPECT_EQ(hud.lapText->text, "");
    EXPECT_EQ(hud.timeTxt->text, "00:00");
    EXPECT_EQ(hud.raceTime->text, "00:00");
    EXPECT_FALSE(g.player()->gEnd);
    EXPECT_EQ(omni::finishPosition(0), 0);
}

// The game-over panel's menu button leaves through the ad pause for the panel the race came
// from: the track panel after a lap race, the level panel after a level.
TEST(RaceFlow, TheGameOverPanelsMenuLandsOnTheTrackOrTheLevelPanel) {
    for (int track : {0, 1, 2}) {
        SCOPED_TRACE(track);
        Game g(track);
        g.start();
        BikeControl& bike = *g.player();
        for (int i = 0; i < 60 * 14 && !bike.rrace; ++i) g.frames(1);
        bike.object().send("zbrdastiGameOver");
        g.seconds(4.1);
        ASSERT_TRUE(shown(bike.screens.goPanel));
        auto* menu = bike.screens.goPanel->find("menu")->getComponent<engine::UiButton>();
        engine::invokeBindings(menu->onClick, "click");
        g.seconds(1.5);
        EXPECT_TRUE(shown(g.camSet().mmUI));
        EXPECT_FALSE(shown(bike.screens.goPanel));
        EXPECT_EQ(shown(g.scene.menu.trackPanel), track != 2);
        EXPECT_EQ(shown(g.scene.menu.lvlPanel), track == 2);
        EXPECT_FALSE(shown(g.scene.menu.mainPanel));
    }
}

TEST(RaceFlow, AnAnnouncementAskedForWhileAnotherBlocksIsDroppedButThePenaltyBrakes) {
    Game g(0);
    g.start();
    g.seconds(4.5);
    BikeControl& bike = *g.player();
    auto& voice = *bike.raceSounds.asource;
    auto wall = sharedSound("horn"), traffic = sharedSound("click");
    bike.raceSounds.bikeTakkar = {traffic, traffic, traffic};
    bike.raceSounds.sideWajji = {wall, wall, wall, wall};
    bike.canTakreer = false;

    bike.specialSaza();
    EXPECT_TRUE(bike.canTakreer);
    EXPECT_EQ(voice.clip, traffic);
    bike.specialSazaMaaf();
    EXPECT_FALSE(bike.takkar);

    g.seconds(1);
    bike.specialSazaRoad();  // inside the 5 s block
    EXPECT_TRUE(bike.takkar);
    EXPECT_EQ(bike.accel, 0);
    EXPECT_EQ(voice.clip, traffic) << "the wall's line is dropped";
    g.seconds(4.2);
    EXPECT_FALSE(bike.canTakreer);
    EXPECT_EQ(voice.clip, traffic) << "and not played later either";
    bike.specialSazaRoadMaaf();
    EXPECT_FALSE(bike.takkar);
    EXPECT_EQ(bike.accel, 1);
}

// The results board after the player's finish: a finished rider on its finish row, the riders
// still riding on the free rows in their live order, so that one passing the braking player
// never takes the player's row.
TEST(RaceFlow, ResultsRowsKeepTheFinishersAndFillTheRestByTheLivePlaces) {
    Game g(0);
    g.start();
    BikeControl& bike = *g.player();
    omni::setFinishPosition(0, 2);                 // the player came second
    omni::setFinishPosition(3, 1);                 // rider 3 won
    const int live[8] = {4, 0, 2, 0, 3, 5, 6, 7};  // rider 2 passes the player; rider 1 unranked
    for (int k = 1; k < 8; ++k) {
        omni::setLivePosition(k, live[k]);
        if (k != 3) omni::setFinishPosition(k, 0);
    }
    for (auto& row : bike.screens.goNaam) row->getComponent<engine::UiText>()->text.clear();
    bike.screens.goNaam[1]->getComponent<engine::UiText>()->text = "the player";
    bike.poonPoon();
    const std::string rows[8] = {omni::naamKiList[3], "the player",        omni::naamKiList[2], omni::naamKiList[4],
                                 omni::naamKiList[5], omni::naamKiList[6], omni::naamKiList[7], ""};
    for (std::size_t row = 0; row < 8; ++row) EXPECT_EQ(text(bike.screens.goNaam[row]), rows[row]) << "row " << row;
    EXPECT_EQ(bike.screens.goFlags[6]->getComponent<engine::UiImage>()->sprite, omni::chanday[7]);
    EXPECT_EQ(text(bike.screens.goFlagNames[6]), omni::chanday[7]->name);
    EXPECT_NE(text(bike.screens.goKaam[0]), "") << "the winner's time";
    EXPECT_EQ(text(bike.screens.goKaam[2]), "") << "no time while riding";
}

// A whole race on track 0, the player on autopilot: the lap text, the end at the crossing that
// brings lap1 to the lap setting, the reward and the results board with all eight riders.
TEST(RaceFlow, AWholeRaceOnAutopilotEndsAtTheLastCrossingAndPays) {
    Game g(0);
    QuickRace* quick = g.startQuickRace(0, 3, true);
    ASSERT_TRUE(quick);
    g.frames(2);
    BikeControl& bike = *g.player();
    std::vector<std::string> lapTexts;
    int lapAtEnd = -1;
    for (int frame = 0; frame < 60 * 400 && !bike.gEnd; ++frame) {
        g.frames(1);
        if (bike.gEnd) {
            lapAtEnd = omni::lap1;
            break;
        }
        const std::string& lap = g.scene.screens.lapText->text;
        if (lapTexts.empty() || lapTexts.back() != lap) lapTexts.push_back(lap);
    }
    ASSERT_TRUE(bike.gEnd);
    EXPECT_EQ(lapAtEnd, 3);
    EXPECT_EQ(lapTexts, (std::vector<std::string>{"", "1/2", "2/2"}));
    const int place = omni::finishPosition(0);
    g.seconds(3.1);
    EXPECT_EQ(keys::read(g.store, keys::rokra), lapReward(3, place));
    EXPECT_TRUE(shown(bike.screens.scoreScreen));
    g.seconds(12);  // the riders behind finish meanwhile and the board follows them
    for (std::size_t row = 0; row < 8; ++row) EXPECT_NE(text(bike.screens.goNaam[row]), "") << "row " << row;
    EXPECT_EQ(quick->result.rescues, 0);
    // Through the traffic: close passes paid, no head-on crash, and the report says so.
    g.frames(1);
    EXPECT_GT(quick->result.nearMissBonus, 0);
    EXPECT_FALSE(quick->result.headOnCrash);
    EXPECT_GE(quick->result.penalties, quick->result.collisions);
    const std::string report = app::quickRacePlayer(g.engine, quick->result);
    for (const char* field : {"\"collisions\": ", "\"penalties\": ", "\"nearMissBonus\": ", "\"headOnCrash\": false"})
        EXPECT_NE(report.find(field), std::string::npos) << field;
}

}  // namespace
