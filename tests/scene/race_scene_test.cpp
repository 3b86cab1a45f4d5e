// The game's one scene run headless: the menu on the first frame, races built and torn down by
// the race set-up, and the race as the player's bike lives it: countdown, clock, laps, the
// results board and the reward.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/report.h"
#include "bike/bike_control.h"
#include "bike/race_rules.h"
#include "content/sounds.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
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
        EXPECT_FALSE(omni::naamKiList[k].empty());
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
    g.seconds(0.2);
    EXPECT_TRUE(bike.gEnd);
    EXPECT_FALSE(bike.rrace);
    const int place = omni::finishPosition(0);
    EXPECT_GE(place, 1);
    EXPECT_EQ(keys::read(g.store, keys::rokra), lapReward(3, place));
    EXPECT_EQ(keys::read(g.store, keys::pakkiRozi), lapReward(3, place));
    g.seconds(1.1);
    EXPECT_TRUE(shown(bike.screens.tOver));
    EXPECT_TRUE(bike.screens.tOver->child(static_cast<std::size_t>(place - 1))->activeSelf());
    g.seconds(2);
    EXPECT_TRUE(shown(bike.screens.scoreScreen));
    // All eight are level this early, so riders share the player's place; its row is the
    // player's colour.
    auto* own = bike.screens.goNaam[static_cast<std::size_t>(place - 1)]->getComponent<engine::UiText>();
    EXPECT_NE(own->color, engine::Color::white());
    g.seconds(14);
    EXPECT_TRUE(shown(g.camSet().mmUI)) << "back to the menu 17 s after the end";
    EXPECT_FALSE(g.camSet().meraSkootar);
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

TEST(RaceFlow, ResultsRowsUseTheLivePositionWhileTheFinishPositionIsZero) {
    Game g(0);
    g.start();
    BikeControl& bike = *g.player();
    for (int k = 1; k < 8; ++k) {
        omni::setLivePosition(k, k + 1);  // live: rider k in place k + 1
        omni::setFinishPosition(k, 0);
    }
    omni::setFinishPosition(3, 2);  // rider 3 finished second
    omni::setLivePosition(1, 0);    // rider 1 not placed at all: skipped
    for (auto& row : bike.screens.goNaam) row->getComponent<engine::UiText>()->text.clear();
    bike.poonPoon();
    EXPECT_EQ(text(bike.screens.goNaam[1]), omni::naamKiList[3]);  // finish place 2 wins over live place 4
    EXPECT_EQ(text(bike.screens.goNaam[3]), "");                   // rider 3's live row stays empty
    EXPECT_EQ(text(bike.screens.goNaam[4]), omni::naamKiList[4]);
    EXPECT_EQ(text(bike.screens.goNaam[7]), omni::naamKiList[7]);
    EXPECT_EQ(bike.screens.goFlags[7]->getComponent<engine::UiImage>()->sprite, omni::chanday[7]);
    EXPECT_EQ(text(bike.screens.goFlagNames[7]), omni::chanday[7]->name);
    EXPECT_EQ(text(bike.screens.goNaam[0]), "");  // place 1: nobody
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
