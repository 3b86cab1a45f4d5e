// The race standings: checkpoints and the lap line raise each rider's points, the ranking turns
// them into positions in the race blackboard, and the position board shows them.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/store/memory_store.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/omni.h"
#include "game/stored_keys.h"
#include "race/bike_info.h"
#include "race/game_controller.h"
#include "race/laggar_baggar.h"
#include "race/pos_system.h"
#include "race/score_wala_kaam.h"
#include "race/standings_rules.h"

namespace rovanta {
namespace {

// --- the rules ---------------------------------------------------------------------------------

TEST(StandingsRules, MorePointsWinAndOnEqualPointsTheEarlierStamp) {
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
        for (std::size_t i = 0; i < c.points.size(); ++i) got.push_back(rankOf(i, c.points, c.stamps));
        EXPECT_EQ(got, c.positions);
    }
}

TEST(StandingsRules, CheckpointNumbersLabelsAndPlateColours) {
    EXPECT_EQ(checkpointNumber("0012"), 12);
    EXPECT_EQ(checkpointNumber("7"), 7);
    EXPECT_EQ(checkpointNumber("lapLine"), std::nullopt);
    EXPECT_EQ(checkpointNumber("12a"), std::nullopt);
    EXPECT_EQ(checkpointNumber(""), std::nullopt);

    EXPECT_EQ(positionLabel(3, true), "3/8");
    EXPECT_EQ(positionLabel(3, false), "3");
    EXPECT_EQ(lapLabel(1, 3), "1/2");
    EXPECT_EQ(lapLabel(3, 3), "2/2");  // the finish crossing
    EXPECT_EQ(boardLabel(3, "Player"), "3. Player");

    const engine::Color green{0, 1, 0, 1}, yellow{1, 235.0f / 255, 4.0f / 255, 1}, red{1, 0, 0, 1};
    const engine::Color plates[] = {green, green, green, yellow, yellow, yellow, red, red, red};
    for (int p = 0; p <= 8; ++p) EXPECT_EQ(plateColour(p), plates[p]) << "position " << p;

    EXPECT_EQ(boardRowHeight(1), 0);
    EXPECT_EQ(boardRowHeight(8), -735);
    EXPECT_EQ(boardRowHeight(0), 105);
}

// --- the components in a scene -----------------------------------------------------------------

// Eight riders as the scene has them: a root tagged "Player" with a BikeInfo, and a "kokoco"
// trigger three levels down.
struct Standings {
    engine::Engine engine{9};
    engine::MemoryStore& store = engine.addSystem<engine::MemoryStore>();
    std::vector<engine::SceneObject*> riders;
    std::vector<engine::SceneObject*> kokocos;
    engine::SceneObject* line = nullptr;
    laggarBaggar* lap = nullptr;
    engine::UiText* lapText = nullptr;

    Standings() {
        omniReset();
        auto& scene = engine.scene();
        scene.create("race").addComponent<GameController>();
        for (int k = 0; k < 8; ++k) {
            auto& rider = scene.create(k == 0 ? std::string("myBike") : fmt::format("aiBike{}", k));
            rider.setTag("Player");
            rider.addComponent<BikeInfo>();
            auto& frame = scene.create("frame", &scene.create("MainBody", &rider));
            auto& kokoco = scene.create("kokoco", &frame);
            kokoco.addComponent<engine::BoxCollider>().setTrigger(true);
            riders.push_back(&rider);
            kokocos.push_back(&kokoco);
        }
        line = &scene.create("lapLine");
        lap = &line->addComponent<laggarBaggar>();
        lap->asli = &scene.create("asli", line);
        lapText = &scene.create("lapText").addComponent<engine::UiText>();
        lap->lapText = lapText;
    }
    void frames(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) engine.runFrame(1.0f / 60.0f);
    }
    BikeInfo& info(int k) const { return *riders[k]->getComponent<BikeInfo>(); }
    void cross(int k) { lap->onTriggerEnter(*kokocos[k]->getComponent<engine::Collider>()); }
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
    gate.getComponent<posSystem>()->onTriggerEnter(body.addComponent<engine::BoxCollider>());
    EXPECT_EQ(s.info(5).points_, 0);
}

TEST(Standings, TheRankingRunsOnRealTimeAlsoWhilePaused) {
    Standings s;
    s.frames(0.1f);
    s.engine.time().timeScale = 0;
    s.info(6).SetPoints(3);
    s.frames(0.6f);
    EXPECT_EQ(omni::koko2, 1);
}

TEST(Standings, TheLapLineCountsEveryCrossingAndEndsAComputerRidersRace) {
    Standings s;
    keys::write(s.store, keys::langar, 3);
    bool ended = false;
    struct EndWatch : engine::Behaviour<EndWatch> {
        static void describe(engine::Handlers<EndWatch>& h) { h.on("gameEnd", &EndWatch::gameEnd); }
        bool* ended = nullptr;
        void gameEnd() { *ended = true; }
    };
    s.riders[2]->addComponent<EndWatch>().ended = &ended;

    s.cross(2);
    EXPECT_EQ(omni::lap3, 1);
    EXPECT_EQ(s.info(2).lap_count, 1);
    EXPECT_FALSE(s.lap->asli->activeSelf());  // the banner hides for 2 s
    s.cross(2);
    EXPECT_FALSE(ended);
    s.cross(2);  // the third crossing ends it, whichever way it went
    EXPECT_EQ(omni::lap3, 3);
    EXPECT_TRUE(ended);

    s.frames(1.9f);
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
}

TEST(Standings, ARiderMatchingNoNameIsRankedButPublishesNothing) {
    Standings s;
    s.riders[4]->setName("ghost");
    s.frames(0.1f);
    s.info(4).SetPoints(50);
    s.cross(4);
    s.frames(0.6f);
    EXPECT_EQ(s.info(4).position_, 1);
    EXPECT_EQ(omni::nono2, 0);  // aiBike4's row is never written
    EXPECT_EQ(omni::lap5, 0);
    EXPECT_EQ(omni::momo, 8);
}

TEST(Standings, PointsCountLapsAndTheLabelsShowNamesAndPositions) {
    Standings s;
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
    EXPECT_EQ(mine.text, "8/8");

    s.info(2).lapCount();
    s.info(2).SetPoints(4);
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
    EXPECT_NEAR(s.riders[1]->localEulerAngles().x, 345, 0.01f);
}

TEST(Standings, TheBoardSlidesRowsToTheirPlacesAndColoursThePlayersPlate) {
    Standings s;
    auto& scene = s.engine.scene();
    auto& board = scene.create("board").addComponent<scoreWalaKaam>();
    board.switchSpeed = 5;
    board.jhanday = {nullptr, engine::Texture::make("flag1", 2, 2)};
    omni::mulk[3] = 1;
    omni::naamKiList[0] = "Player";
    for (std::size_t k = 0; k < 8; ++k) {
        auto& row = scene.create(fmt::format("row{}", k), &board.object());
        row.addComponent<engine::RectTransform>();
        row.addComponent<engine::UiImage>();
        scene.create("flag", &row).addComponent<engine::UiImage>();
        scene.create("label", &row).addComponent<engine::UiText>();
        board.seqObjs[k] = &row;
    }
    board.setEnabled(false);
    board.setEnabled(true);  // the flags are set when enabled
    EXPECT_EQ(board.seqObjs[3]->child(0)->getComponent<engine::UiImage>()->sprite, board.jhanday[1]);

    s.info(0).SetPoints(30);  // the player leads, aiBike1 follows
    s.frames(0.2f);
    s.info(1).SetPoints(20);
    s.frames(3);
    auto y = [&](std::size_t k) { return board.seqObjs[k]->getComponent<engine::RectTransform>()->anchoredPosition.y; };
    EXPECT_NEAR(y(0), 0, 1);
    EXPECT_NEAR(y(1), 105, 1);
    // The six still level on the last place fill the places below, in their order.
    EXPECT_NEAR(y(5), 525, 1);
    EXPECT_NEAR(y(7), 735, 1);
    EXPECT_EQ(board.seqObjs[0]->child(1)->getComponent<engine::UiText>()->text, "1. Player");
    EXPECT_EQ(board.seqObjs[0]->getComponent<engine::UiImage>()->color, (engine::Color{0, 1, 0, 1}));

    omni::momo = 6;  // written elsewhere: the plate follows at once
    s.frames(0.02f);
    EXPECT_EQ(board.seqObjs[0]->getComponent<engine::UiImage>()->color, (engine::Color{1, 0, 0, 1}));
}

}  // namespace
}  // namespace rovanta
