// The race scene of `--autopilot` on tracks 0 and 1: the seven computer riders and the player's
// bike on autopilot start off the grid and ride three laps through the traffic. Every physics step each racer is
// watched: on its wheels near the road, upright, moving, its route progress growing; the lap
// line counts its crossings and the standings rank all eight.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "bike/bike_control.h"
#include "content/track_layout.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/physics/rigidbody.h"
#include "game/omni.h"
#include "race/bike_ai_control.h"
#include "race/bike_info.h"
#include "race/waypoint_progress_tracker.h"
#include "scene/free_ride.h"
#include "tests/support/game_scene_fixture.h"

namespace {

using engine::Vector3;

constexpr int kLaps = 3;
constexpr float kDt = 0.02f;   // the physics step
constexpr float kKerb = 1.1f;  // m of kerb beyond the asphalt's edge

// Planar distance from p to the closed polyline, and the height of p above it there.
struct RoadSpot {
    float across = 1e9f, above = 0;
};
RoadSpot roadSpot(const std::vector<rovanta::CentrelinePoint>& line, Vector3 p) {
    RoadSpot best;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const Vector3 a = line[i].position, b = line[(i + 1) % line.size()].position;
        const float ex = b.x - a.x, ez = b.z - a.z, len2 = ex * ex + ez * ez;
        const float u = len2 > 0 ? std::clamp(((p.x - a.x) * ex + (p.z - a.z) * ez) / len2, 0.0f, 1.0f) : 0.0f;
        const float d = std::hypot(p.x - a.x - u * ex, p.z - a.z - u * ez);
        if (d < best.across) best = {d, p.y - (a.y + u * (b.y - a.y))};
    }
    return best;
}

// What one racer did, from the release on.
struct Record {
    std::string name;
    std::vector<float> crossings;           // game seconds of each lap-line crossing
    float stuck = 0, longestStuck = 0;      // seconds below 1 m/s while racing
    float offRoad = 0, longestOffRoad = 0;  // seconds beyond the asphalt
    float worstRoll = 0, worstPitch = 0, worstAbove = 0, worstBelow = 0;
    float worstBeyondBarrier = -1e9f;  // m past the barrier line
    float lastProgress = 0;
    bool progressFell = false;
    bool avoided = false;        // gave way to another rider at least once
    bool passedTraffic = false;  // rode round a vehicle at least once
    int trafficHits = 0;         // contacts begun with a vehicle's body
    float topSpeed = 0;
    int pappu = 0;  // its pace-cap draw: 1 = never capped
    std::vector<float> lapTimes() const {
        std::vector<float> t;
        for (std::size_t i = 1; i < crossings.size(); ++i) t.push_back(crossings[i] - crossings[i - 1]);
        return t;
    }
};

class Watch : public engine::Component {
public:
    Record* record = nullptr;
    int racer = 0;
    const rovanta::TrackLayout* layout = nullptr;
    float offRoadRun = 0, stuckRun = 0;

    void onPhysicsStep() override {
        Record& r = *record;
        auto* bike = object().getComponent<rovanta::BikeControl>();
        if (static_cast<int>(r.crossings.size()) < rovanta::omni::lap(racer))
            r.crossings.push_back(static_cast<float>(engine().time().time));
        if (bike->gEnd || static_cast<int>(r.crossings.size()) > kLaps) return;  // its race is over

        const Vector3 p = object().position();
        const RoadSpot spot = roadSpot(layout->centreline.points, p);
        // Off the road: beyond the asphalt and the kerbs along its edges, on the shoulder or past it.
        const bool off = spot.across > layout->settings.halfRoad() + kKerb;
        offRoadRun = off ? offRoadRun + kDt : 0;
        if (off) r.offRoad += kDt;
        r.longestOffRoad = std::max(r.longestOffRoad, offRoadRun);
        r.worstAbove = std::max(r.worstAbove, spot.above);
        r.worstBeyondBarrier = std::max(r.worstBeyondBarrier, spot.across - layout->settings.halfWidth());
        r.worstBelow = std::min(r.worstBelow, spot.above);
        const Vector3 e = object().eulerAngles();
        r.worstRoll = std::max(r.worstRoll, std::fabs(engine::deltaAngle(0, e.z)));
        r.worstPitch = std::max(r.worstPitch, std::fabs(engine::deltaAngle(0, e.x)));
        r.topSpeed = std::max(r.topSpeed, bike->speed);
        r.pappu = bike->ai.pappu;
        const bool standing = bike->body()->velocity().length() < 1 && engine().time().time > 3;
        stuckRun = standing ? stuckRun + kDt : 0;
        if (standing) r.stuck += kDt;
        r.longestStuck = std::max(r.longestStuck, stuckRun);
        if (auto* tracker = object().getComponent<rovanta::WaypointProgressTracker>()) {
            if (tracker->progressDistance < r.lastProgress) r.progressFell = true;
            r.lastProgress = tracker->progressDistance;
        }
        if (auto* driver = object().getComponent<rovanta::BikeAIControl>()) {
            if (driver->m_AvoidOtherCarTime > 0) r.avoided = true;
            if (driver->m_Passing) r.passedTraffic = true;
        }
    }
    void onCollisionEnter(const engine::Collision& c) override {
        const engine::SceneObject* other = c.object.get();
        if (other && other->tag() == "traffic" && !object().getComponent<rovanta::BikeControl>()->gEnd)
            ++record->trafficHits;
    }
};

struct RaceRun {
    testsupport::HeadlessGame game;
    engine::Engine& engine = game.engine;
    rovanta::TrackLayout layout;
    std::vector<Record> records = std::vector<Record>(8);
    std::vector<engine::SceneObject*> racers = std::vector<engine::SceneObject*>(8);

    // The start crossing opens lap 1: three laps end at the fourth crossing.
    explicit RaceRun(int track) : game(1, {.track = track, .laps = kLaps + 1}) {
        layout = rovanta::buildTrackLayout(track, rovanta::loadTrack(track));
        rovanta::buildFreeRide(engine, track, {}, true);
        for (int k = 0; k < 8; ++k) {
            racers[k] = engine.scene().find(k == 0 ? std::string("myBike") : fmt::format("aiBike{}", k));
            records[k].name = racers[k]->name();
            auto& watch = racers[k]->addComponent<Watch>();
            watch.record = &records[k];
            watch.racer = k;
            watch.layout = &layout;
        }
    }
    bool allDone() const {
        return std::all_of(records.begin(), records.end(),
                           [](const Record& r) { return static_cast<int>(r.crossings.size()) > kLaps; });
    }
    void runUntilAllDone(float maxSeconds) {
        for (float t = 0; t < maxSeconds && !allDone(); t += 1.0f / 60.0f) engine.runFrame(1.0f / 60.0f);
    }
};

void printLapTimes(int track, const std::vector<Record>& records) {
    std::printf("track %d lap times (s):\n", track);
    for (const Record& r : records) {
        std::string line = fmt::format("  {:8}", r.name);
        for (float t : r.lapTimes()) line += fmt::format(" {:7.2f}", t);
        line += fmt::format(
            "   pappu {} top {:5.1f}  stuck {:4.1f} (longest {:3.1f})  off road {:4.1f} (longest {:3.1f})  traffic "
            "hits {}",
            r.pappu, r.topSpeed, r.stuck, r.longestStuck, r.offRoad, r.longestOffRoad, r.trafficHits);
        std::printf("%s\n", line.c_str());
    }
}

class RaceScenario : public testing::TestWithParam<int> {};

TEST_P(RaceScenario, SevenRidersAndTheAutopilotRideThreeLapsAndAreRanked) {
    const int track = GetParam();
    RaceRun race(track);
    race.runUntilAllDone(900);
    printLapTimes(track, race.records);

    for (int k = 0; k < 8; ++k) {
        const Record& r = race.records[k];
        SCOPED_TRACE(r.name);
        EXPECT_GE(static_cast<int>(r.crossings.size()), kLaps + 1) << "did not finish its laps";
        // Through traffic a rider may wait behind vehicles that stand, or be thrown onto the
        // shoulder by one and set back on its wheels, for a while; it always gets going again.
        EXPECT_LT(r.longestStuck, 20.0f) << "stuck too long";
        EXPECT_LT(r.longestOffRoad, 15.0f) << "off the road too long";
        EXPECT_LT(r.worstRoll, 30.0f) << "fell over";
        EXPECT_LT(r.worstPitch, 20.0f) << "reared or tipped";
        EXPECT_LT(r.worstAbove, 5.0f) << "flew off the road";
        EXPECT_GT(r.worstBelow, -1.5f) << "sank into the ground";
        EXPECT_LT(r.worstBeyondBarrier, 1.0f) << "went through or over a barrier";
        EXPECT_FALSE(r.progressFell) << "route progress went back";
        EXPECT_GT(r.lastProgress, kLaps * race.layout.centreline.length * 0.9f) << "progress does not follow the laps";
    }

    // The computer riders spread in pace: their best laps lie seconds apart (the traffic they
    // meet bunches them up at the finish).
    std::vector<float> best;
    for (int k = 1; k < 8; ++k) {
        const std::vector<float> laps = race.records[k].lapTimes();
        if (!laps.empty()) best.push_back(*std::min_element(laps.begin(), laps.end()));
    }
    ASSERT_FALSE(best.empty());
    const auto [quickest, slowest] = std::minmax_element(best.begin(), best.end());
    EXPECT_GT(*slowest - *quickest, 5.0f) << "the riders ride as one";
    EXPECT_TRUE(std::any_of(race.records.begin() + 1, race.records.end(), [](const Record& r) { return r.avoided; }))
        << "no rider ever gave way to another";
    for (const Record& r : race.records) EXPECT_TRUE(r.passedTraffic) << r.name << " never rode round the traffic";

    // Every rider finished, each with its own place; the live standings hold 1 to 8.
    std::vector<int> places, live;
    for (int k = 0; k < 8; ++k) {
        if (k > 0) places.push_back(rovanta::omni::finishPosition(k));
        live.push_back(rovanta::omni::livePosition(k));
    }
    std::sort(places.begin(), places.end());
    std::sort(live.begin(), live.end());
    EXPECT_EQ(std::adjacent_find(places.begin(), places.end()), places.end()) << "two riders share a finish place";
    EXPECT_GE(places.front(), 1);
    EXPECT_EQ(live, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

INSTANTIATE_TEST_SUITE_P(Tracks, RaceScenario, testing::Values(0, 1),
                         [](const testing::TestParamInfo<int>& p) { return "track" + std::to_string(p.param); });

}  // namespace
