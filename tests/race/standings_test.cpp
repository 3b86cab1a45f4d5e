// The race standings: checkpoints and the lap line raise each rider's points, the ranking turns
// them into positions in the race blackboard, and the position board shows them.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "content/world.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/store/memory_store.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/omni.h"
#include "game/stored_keys.h"
#include "race/bike_info.h"
#include "race/game_controller.h"
#include "race/laggar_baggar.h"
#include "race/lap_rules.h"
#include "race/pos_system.h"
#include "race/score_wala_kaam.h"
#include "race/standings_rules.h"

namespace rovanta {
namespace {

using engine::Vector3;

// --- the rules ---------------------------------------------------------------------------------

TEST(StandingsRules, MorePointsWinAndOnEqualPointsTheEarlierStamp) {
    // Entry i of each list belongs to rider i, and place 1 is the best. With points {5, 5, 2} and
    // stamps {10, 9, 1}, rider 1 leads because it reached 5 points at stamp 9, before rider 0 at
    // 10. Rider 2 has the earliest stamp of all and still comes third, since stamps only decide
    // between equal points.
    struct Case {
        std::vector<int> points;
        std::vector<float> stamps;
        std::vector<int> positions;
        const char* why;
    } cases[] = {
        {{0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}, {8, 8, 8, 8, 8, 8, 8, 8}, "the start: all eight last"},
        {{3, 1, 2}, {0, 0, 0}, {1, 3, 2}, "by points"},
        {{5, 5, 2}, {10, 9, 1}, {2, 1, 3}, "level on points: the one there first leads"},
        {{5, 5, 5}, {3, 3, 1}, {3, 3, 1}, "level on points and stamp: both take the worse place"},
        {{1002, 1040}, {50, 40}, {2, 1}, "a later lap outranks any checkpoint"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::vector<int> got;
        // Each rider is ranked on its own against the full lists, so riders who tie completely get
        // the same number and the better place stays empty: points {5, 5, 5} with stamps {3, 3, 1}
        // give 3, 3 and 1, and nobody is second.
        for (std::size_t i = 0; i < c.points.size(); ++i) got.push_back(rankOf(i, c.points, c.stamps));
        EXPECT_EQ(got, c.positions);
    }
}

TEST(StandingsRules, CheckpointNumbersLabelsAndPlateColours) {
    // The whole name has to be a number. Leading zeros drop out, while a trailing letter or an
    // empty name gives no value rather than 0, which would be a valid checkpoint.
    EXPECT_EQ(checkpointNumber("0012"), 12);
    EXPECT_EQ(checkpointNumber("7"), 7);
    EXPECT_EQ(checkpointNumber("lapLine"), std::nullopt);
    EXPECT_EQ(checkpointNumber("12a"), std::nullopt);
    EXPECT_EQ(checkpointNumber(""), std::nullopt);

    EXPECT_EQ(positionLabel(3, true), "3/8");
    EXPECT_EQ(positionLabel(3, false), "3");
    // The total shown is one less than the setting, because the first crossing only opens lap 1:
    // three crossings make two laps ridden. The crossing count is capped at that total, so the
    // third one still reads 2/2.
    EXPECT_EQ(lapLabel(1, 3), "1/2");
    EXPECT_EQ(lapLabel(3, 3), "2/2");  // the finish crossing
    EXPECT_EQ(boardLabel(3, "Player"), "3. Player");

    const engine::Color green{0, 1, 0, 1}, yellow{1, 235.0f / 255, 4.0f / 255, 1}, red{1, 0, 0, 1};
    // Indexed by position, so the first entry stands for position 0, which no ranked rider holds
    // but which must still give a colour. Green runs to 2, yellow from 3 to 5, red from 6 to 8.
    const engine::Color plates[] = {green, green, green, yellow, yellow, yellow, red, red, red};
    for (int p = 0; p <= 8; ++p) EXPECT_EQ(plateColour(p), plates[p]) << "position " << p;

    // Rows are 105 apart, counted from place 1 at height 0: place 8 gives (1 - 8) * 105 = -735,
    // and place 0 lands one row above the top.
    EXPECT_EQ(boardRowHeight(1), 0);
    EXPECT_EQ(boardRowHeight(8), -735);
    EXPECT_EQ(boardRowHeight(0), 105);
}

TEST(LapRules, AStepCrossesTheLineThroughItsGateOneWayOrTheOther) {
    // The steps below are given in the gate's own frame: the line is the plane z = 0 and the front
    // is +z. Only the point where a step meets that plane is held against the half width and
    // height. The slanting step from x = -12 to -8 meets it at x = -10, exactly on the edge, which
    // counts as inside; the one from 10.5 to 11.5 meets it at 11 and misses.
    const Vector3 gate{10, 4, 1};  // half width, height, depth
    using C = LineCrossing;
    struct Case {
        Vector3 from, to;
        LineCrossing crossing;
        const char* why;
    } cases[] = {
        {{0, 0, -0.5f}, {0, 0, 0.5f}, C::forwards, "backside to front"},
        {{0, 0, 0.5f}, {0, 0, -0.5f}, C::backwards, "front to backside: a ride back over the line"},
        {{0, 0, -1.2f}, {0, 0, 1.3f}, C::forwards, "a fast step over the whole gate, never inside it"},
        {{0, 0, -0.01f}, {0, 0, 0}, C::forwards, "onto the line counts as over it"},
        {{0, 0, 0}, {0, 0, 0.4f}, C::none, "already over: on along the front"},
        {{0, 0, 0.2f}, {0, 0, 0.6f}, C::none, "starting inside the trigger, ahead of the line"},
        {{0, 0, -3}, {0, 0, -0.2f}, C::none, "still behind"},
        {{10.5f, 0, -0.5f}, {11.5f, 0, 0.5f}, C::none, "beside the gate where it meets the plane"},
        {{-12, 0, -0.5f}, {-8, 0, 0.5f}, C::forwards, "slanting in: inside where it meets the plane"},
        {{0, 6, -0.5f}, {0, 6, 0.5f}, C::none, "over the gate (in the air)"},
        {{0, 0, -40}, {2, 0, 10}, C::forwards, "50 m in a step: a put-back over the line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(lineCrossing(c.from, c.to, gate), c.crossing);
    }
}

TEST(LapRules, ALapCountsOnceTheLapsCheckpointsWerePassedInOrder) {
    // From the checkpoint reached so far, only the next one or the one after it moves the progress
    // on. From 3, both 4 and 5 are taken, but 6 leaves it at 3, as does going back to 2.
    struct Order {
        int reached, checkpoint, next;
        const char* why;
    } orders[] = {
        {kNoCheckpoint, 0, 0, "the lap's first"},
        {3, 4, 4, "the next"},
        {3, 5, 5, "one gate missed"},
        {3, 6, 3, "two missed: out of order"},
        {3, 2, 3, "one behind: riding back"},
        {kNoCheckpoint, 40, kNoCheckpoint, "the last gates from the line backwards"},
        {3, kNoCheckpoint, 3, "none this lap yet"},
    };
    for (const Order& o : orders) EXPECT_EQ(checkpointsInOrder(o.reached, o.checkpoint), o.next) << o.why;

    // With 40 checkpoints the last is number 39, so a lap counts from 38 upwards, which forgives
    // one missed gate at the end. The crossing that opens lap 1 needs no checkpoints at all.
    struct Count {
        int laps, reached, checkpoints;
        bool counts;
        const char* why;
    } counts[] = {
        {0, kNoCheckpoint, 40, true, "the start crossing opens lap 1"},
        {1, 39, 40, true, "after the lap's last checkpoint"},
        {1, 38, 40, true, "its last gate missed"},
        {1, 37, 40, false, "turned back before the end of the lap"},
        {1, kNoCheckpoint, 40, false, "back over the line and forwards again"},
        {2, kNoCheckpoint, 0, true, "a line without checkpoints"},
        {1, kNoCheckpoint, 1, false, "a single checkpoint not passed"},
    };
    for (const Count& c : counts) EXPECT_EQ(countsLap(c.laps, c.reached, c.checkpoints), c.counts) << c.why;
}

TEST(LapRules, TheWrongWayNoticeShowsAfterTwoSecondsAgainstTheRouteUntilFacingItAgain) {
    WrongWay w;
    for (int i = 0; i < 95; ++i) w = wrongWayStep(w, 150, 0.02f);
    EXPECT_FALSE(w.shown);  // 1.9 s
    // Six more steps bring the total to 2.02 s, just past the two seconds whatever the rounding of
    // the summed floats.
    for (int i = 0; i < 6; ++i) w = wrongWayStep(w, 150, 0.02f);
    EXPECT_TRUE(w.shown);
    w = wrongWayStep(w, 100, 0.02f);  // sideways: still not the right way
    EXPECT_TRUE(w.shown);
    w = wrongWayStep(w, 80, 0.02f);
    EXPECT_FALSE(w.shown);

    w = {};
    for (int i = 0; i < 60; ++i) w = wrongWayStep(w, 150, 0.02f);
    // At 100 degrees the count starts over, though a notice already shown would stay. The two runs
    // of 60 steps last 1.2 s each; without the reset they would add up to 2.4 s and show the
    // notice.
    w = wrongWayStep(w, 100, 0.02f);  // a break restarts the count
    for (int i = 0; i < 60; ++i) w = wrongWayStep(w, 150, 0.02f);
    EXPECT_FALSE(w.shown);
}

// --- the components in a scene -----------------------------------------------------------------

// Eight riders as the scene has them: a root tagged "Player" with a BikeInfo, and a "kokoco"
// trigger three levels down.
struct Standings {
    engine::Engine engine{9};
    // Initialised from the engine, so it has to be declared after it: members are initialised in
    // the order of their declaration.
    engine::MemoryStore& store = engine.addSystem<engine::MemoryStore>();
    std::vector<engine::SceneObject*> riders;
    std::vector<engine::SceneObject*> kokocos;
    engine::SceneObject* line = nullptr;
    laggarBaggar* lap = nullptr;
    engine::UiText* lapText = nullptr;

    Standings() {
        // The omni values are globals that outlive a test's engine, so each scene starts by
        // resetting them; otherwise places and laps from an earlier test would show up in this
        // one.
        omniReset();
        auto& scene = engine.scene();
        scene.create("race").addComponent<GameController>();
        for (int k = 0; k < 8; ++k) {
            // The name decides which omni values a rider's place and laps are published to, so
            // index k here has to agree with the number in the name.
            auto& rider = scene.create(k == 0 ? std::string("myBike") : fmt::format("aiBike{}", k));
            rider.setTag("Player");
            rider.addComponent<BikeInfo>();
            auto& frame = scene.create("frame", &scene.create("MainBody", &rider));
            auto& kokoco = scene.create("kokoco", &frame);
            kokoco.addComponent<engine::BoxCollider>().setTrigger(true);
            // The x values run from -4 to 3, well within the gate's half width of 10, so changing
            // z alone is enough to take any rider through the line.
            rider.setPosition({static_cast<float>(k) - 4, 0, -40});  // behind the line, across the road
            riders.push_back(&rider);
            kokocos.push_back(&kokoco);
        }
        line = &scene.create("lapLine");
        // This is the full size, so the half extents are 10, 4 and 1, the same gate as in the rule
        // test above.
        line->addComponent<engine::BoxCollider>().setSize({20, 8, 2});
        lap = &line->addComponent<laggarBaggar>();
        lap->asli = &scene.create("asli", line);
        lapText = &scene.create("lapText").addComponent<engine::UiText>();
        lap->lapText = lapText;
    }
    void frames(float seconds) {
        // Adding a half rounds to the nearest frame count, since the cast alone would drop a frame
        // whenever the product falls just below a whole number. For 0.02 s it gives 1.2 + 0.5 =
        // 1.7, which is one frame.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) engine.runFrame(1.0f / 60.0f);
    }
    BikeInfo& info(int k) const { return *riders[k]->getComponent<BikeInfo>(); }
    void step() { engine.runFrame(0.02f); }  // one physics step
    // Changes only z and then runs a step, so that each position is seen on its own. Two moves
    // without a step between them would look like a single one.
    void at(int k, float z) {
        Vector3 p = riders[k]->position();
        riders[k]->setPosition({p.x, p.y, z});
        step();
    }
    // Rider k rides over the line from its backside to its front, and is taken back behind it.
    void cross(int k) {
        at(k, -0.6f);
        at(k, 0.6f);
        // The way back goes through the gate too, from front to backside, so every call also holds
        // a backward crossing, which must not count.
        at(k, -40);
    }
    // Hands the rider's trigger straight to the checkpoint's handler, so no rider has to be moved
    // and no physics step is needed.
    void pass(engine::SceneObject& checkpoint, int k) {
        checkpoint.getComponent<posSystem>()->onTriggerEnter(*kokocos[k]->getComponent<engine::Collider>());
    }
};

TEST(Standings, AllEightStartLastThenCheckpointsRankThem) {
    Standings s;
    s.frames(0.1f);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(omni::livePosition(k), 8) << k;
    EXPECT_EQ(s.info(0).position_, 8);

    auto& gate = s.engine.scene().create("0012");
    gate.addComponent<posSystem>();
    s.pass(gate, 3);
    // The 0.3 s before the player's pass give the two riders different stamps. Both have 12 points
    // from the gate named "0012", so the stamp alone puts aiBike3 first and the player second.
    s.frames(0.3f);
    s.pass(gate, 0);  // level on points, later
    s.frames(0.6f);   // a ranking since
    EXPECT_EQ(s.info(3).points_, 12);
    EXPECT_EQ(omni::koko, 1);
    EXPECT_EQ(omni::momo, 2);
    EXPECT_EQ(omni::nono, 8);

    // A gate that is no number, or anything but a rider's "kokoco", counts nothing.
    auto& sign = s.engine.scene().create("banner");
    sign.addComponent<posSystem>();
    s.pass(sign, 5);
    auto& body = s.engine.scene().create("bodyCollider", s.riders[5]);
    // The gate is a valid one this time and the collider does belong to rider 5, so only the
    // collider's own name can keep the 12 points from being given.
    gate.getComponent<posSystem>()->onTriggerEnter(body.addComponent<engine::BoxCollider>());
    EXPECT_EQ(s.info(5).points_, 0);
}

TEST(Standings, TheRankingRunsOnRealTimeAlsoWhilePaused) {
    Standings s;
    s.frames(0.1f);
    // Scaled time stands still from here on, so a ranking timed by it would never come round and
    // aiBike6 would keep its shared last place despite its 3 points.
    s.engine.time().timeScale = 0;
    s.info(6).SetPoints(3);
    s.frames(0.6f);
    EXPECT_EQ(omni::koko2, 1);
}

TEST(Standings, TheLapLineCountsEachForwardCrossingAndEndsAComputerRidersRace) {
    Standings s;
    keys::write(s.store, keys::langar, 3);
    bool ended = false;
    // A local class cannot use the test's local variables, so the result goes out through a
    // pointer, which is set once the component has been added.
    struct EndWatch : engine::Behaviour<EndWatch> {
        static void describe(engine::Handlers<EndWatch>& h) { h.on("gameEnd", &EndWatch::gameEnd); }
        bool* ended = nullptr;
        void gameEnd() { *ended = true; }
    };
    s.riders[2]->addComponent<EndWatch>().ended = &ended;

    // The line has no checkpoints here, so each forward crossing counts as a lap.
    s.cross(2);
    EXPECT_EQ(omni::lap3, 1);
    EXPECT_EQ(s.info(2).lap_count, 1);
    EXPECT_FALSE(s.lap->asli->activeSelf());  // the banner hides for 2 s
    s.cross(2);
    EXPECT_FALSE(ended);
    s.cross(2);  // the third crossing ends it
    EXPECT_EQ(omni::lap3, 3);
    EXPECT_TRUE(ended);

    s.frames(1.9f);
    // About 1.92 s have passed since the third crossing but more than 2 s since the first, so the
    // banner is still hidden only because a later crossing renewed the wait.
    EXPECT_FALSE(s.lap->asli->activeSelf());
    s.frames(0.2f);
    EXPECT_TRUE(s.lap->asli->activeSelf());

    // The player's crossings show on the lap display: 1/2, then 2/2.
    s.cross(0);
    EXPECT_EQ(s.lapText->text, "1/2");
    s.cross(0);
    EXPECT_EQ(s.lapText->text, "2/2");
    EXPECT_EQ(omni::lap1, 2);
    EXPECT_EQ(omni::lap3, 3);  // nobody else's laps

    // On the level track the display reads the level's one lap, not the setting the last race left.
    keys::write(s.store, keys::trackk, 2);
    // Takes the player back to before the start, so that the next crossing is the one that opens
    // lap 1.
    omni::lap1 = 0;
    s.cross(0);
    EXPECT_EQ(s.lapText->text, "1/1");
}

TEST(Standings, ARideBackOverTheLineOrForwardsAgainCountsNoLap) {
    Standings s;
    keys::write(s.store, keys::langar, 3);
    // The line on a track of four checkpoints, numbered in driving order.
    auto& track = s.engine.scene().create("track");
    auto& gates = s.engine.scene().create("checkpoints", &track);
    // The names give the numbers 0 to 3, so the last checkpoint is 3 and reaching 2 is already
    // enough for a lap.
    for (const char* name : {"0000", "0001", "0002", "0003"}) s.engine.scene().create(name, &gates);
    s.line->setParent(&track, false);
    s.step();

    s.cross(0);  // the start: lap 1 opens
    EXPECT_EQ(omni::lap1, 1);
    // The rider comes from z = -40, so this is already a second forward crossing. Lap 1 is open
    // and no checkpoint has been reached, so it counts nothing.
    s.at(0, 0.6f);
    s.at(0, -0.6f);  // spun round, back over the line
    s.at(0, 0.6f);   // and forwards again
    EXPECT_EQ(omni::lap1, 1);
    EXPECT_EQ(s.lapText->text, "1/2");

    // The lap's checkpoints out of order (the last two from the line backwards) are no lap.
    s.info(0).SetPoints(3);
    s.step();
    // Reaching 2 would be enough for a lap of four checkpoints, so the count stays at 1 only
    // because 2 is refused as well: it lies too far on for a rider who has passed none.
    s.info(0).SetPoints(2);
    s.step();
    s.cross(0);
    EXPECT_EQ(omni::lap1, 1);
    // In order, with one gate missed, they are.
    for (int gate : {0, 1, 3}) {
        // Going from 1 to 3 misses one gate, which is allowed, and 3 is the last of the four, so
        // the next crossing counts. The step after each call lets every checkpoint be seen before
        // the next one follows.
        s.info(0).SetPoints(gate);
        s.step();
    }
    s.cross(0);
    EXPECT_EQ(omni::lap1, 2);
    EXPECT_EQ(s.lapText->text, "2/2");
    // The counted lap has cleared the checkpoints reached. If the 3 were kept, this crossing would
    // count as well.
    s.cross(0);  // straight round again without the checkpoints
    EXPECT_EQ(omni::lap1, 2);
}

TEST(Standings, ARiderMatchingNoNameIsRankedButPublishesNothing) {
    Standings s;
    // Renamed before the first frame, so the rider never runs under a name that has omni values of
    // its own.
    s.riders[4]->setName("ghost");
    s.frames(0.1f);
    s.info(4).SetPoints(50);
    s.cross(4);
    s.frames(0.6f);
    EXPECT_EQ(s.info(4).position_, 1);
    EXPECT_EQ(omni::nono2, 0);  // aiBike4's row is never written
    EXPECT_EQ(omni::lap5, 0);
    // The other seven are level without points, so they all share the worst place and the player
    // reads 8.
    EXPECT_EQ(omni::momo, 8);
}

TEST(Standings, PointsCountLapsAndTheLabelsShowNamesAndPositions) {
    Standings s;
    // Set before any frame runs, because the label takes its text from this list on the rider's
    // first frame.
    omni::naamKiList[2] = "Lucas";
    auto& label = s.engine.scene().create("label").addComponent<engine::UiText>();
    auto& place = s.engine.scene().create("place").addComponent<engine::UiText>();
    auto& mine = s.engine.scene().create("mine").addComponent<engine::UiText>();
    s.info(2).text_Person_name = {nullptr};
    s.info(2).text_Person_position = {nullptr};
    s.info(0).text_Person_position = {nullptr};
    s.info(2).SetTextName(&label);
    s.info(2).SetTextPosition(&place);
    s.info(0).SetTextPosition(&mine);
    s.frames(0.6f);
    EXPECT_EQ(label.text, "Lucas");  // from the name list on its first frame
    EXPECT_EQ(place.text, "8");
    // Only the player's label carries the number of riders; a computer rider's shows the bare
    // place.
    EXPECT_EQ(mine.text, "8/8");

    s.info(2).lapCount();
    s.info(2).SetPoints(4);
    // A lap is worth 1000 points and the checkpoint number is added to it, so one lap and
    // checkpoint 4 make 1004. A rider one lap ahead therefore leads as long as checkpoint numbers
    // stay below 1000.
    EXPECT_EQ(s.info(2).points_, 1004);
}

TEST(Standings, ThePitchIsHeldWithinFifteenDegrees) {
    Standings s;
    s.riders[1]->setLocalEulerAngles({40, 30, 0});
    s.frames(0.05f);
    EXPECT_NEAR(s.riders[1]->localEulerAngles().x, 15, 0.01f);
    EXPECT_NEAR(s.riders[1]->localEulerAngles().y, 30, 0.01f);
    s.riders[1]->setLocalEulerAngles({-30, 30, 0});
    s.frames(0.05f);
    // Angles read back from 0 to 360, so the lower limit of -15 degrees appears as 345. The
    // heading of 30 degrees has to come through unchanged.
    EXPECT_NEAR(s.riders[1]->localEulerAngles().x, 345, 0.01f);
}

TEST(Standings, TheBoardSlidesRowsToTheirPlacesAndColoursThePlayersPlate) {
    Standings s;
    auto& scene = s.engine.scene();
    auto& board = scene.create("board").addComponent<scoreWalaKaam>();
    board.switchSpeed = 5;
    board.jhanday = {nullptr, engine::Texture::make("flag1", 2, 2)};
    // The entry for rider 3 is an index into the flag list, so its row has to show "flag1", the
    // second entry.
    omni::mulk[3] = 1;
    omni::naamKiList[0] = "Player";
    for (std::size_t k = 0; k < 8; ++k) {
        auto& row = scene.create(fmt::format("row{}", k), &board.object());
        row.addComponent<engine::UiRect>();
        row.addComponent<engine::UiImage>();
        // The flag has to be created before the label, since the row's children are read by index:
        // 0 is the flag, 1 the label.
        scene.create("flag", &row).addComponent<engine::UiImage>();
        scene.create("label", &row).addComponent<engine::UiText>();
        board.seqObjs[k] = &row;
    }
    // The board was added before its rows existed, so it has to be switched off and on for the
    // flags to reach them.
    board.setEnabled(false);
    board.setEnabled(true);  // the flags are set when enabled
    EXPECT_EQ(board.seqObjs[3]->child(0)->getComponent<engine::UiImage>()->sprite, board.jhanday[1]);

    s.info(0).SetPoints(30);  // the player leads, aiBike1 follows
    s.frames(0.2f);
    s.info(1).SetPoints(20);
    s.frames(3);
    auto y = [&](std::size_t k) { return board.seqObjs[k]->getComponent<engine::UiRect>()->anchoredPosition.y; };
    EXPECT_NEAR(y(0), 0, 1);
    EXPECT_NEAR(y(1), 105, 1);
    // The six still level on the last place fill the places below, in their order.
    EXPECT_NEAR(y(5), 525, 1);
    EXPECT_NEAR(y(7), 735, 1);
    EXPECT_EQ(board.seqObjs[0]->child(1)->getComponent<engine::UiText>()->text, "1. Player");
    EXPECT_EQ(board.seqObjs[0]->getComponent<engine::UiImage>()->color, (engine::Color{0, 1, 0, 1}));

    omni::momo = 6;  // written elsewhere: the plate follows at once
    // The plate follows omni::momo itself rather than the rank kept in BikeInfo, and place 6 is
    // the first red one. Only a single frame runs, which leaves the ranking little chance to write
    // the player's real place back.
    s.frames(0.02f);
    EXPECT_EQ(board.seqObjs[0]->getComponent<engine::UiImage>()->color, (engine::Color{1, 0, 0, 1}));
}

}  // namespace
}  // namespace rovanta
