// `--quick-race TRACK[,LAPS]`: the game's scene with the menu skipped. After the first frame
// (which shows the menu, as always) it stores "trackk" (and "langar") and sends "sMode" as the
// shop's start button would; on autopilot the player's bike rides itself from the go signal.
// It keeps the standings as the race goes and, when `endsRun` (headless runs), ends the run
// when all eight have finished and the results show, the results send the game back to the
// menu, or a head-on crash ended the player's race.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/core/component.h"

namespace rovanta {
struct GameScene;
}

namespace app {

struct RiderResult {
    std::string name, country;
    int finishPlace = 0;
    int lapsCrossed = 0;
    double finishTime = -1;  // game seconds from the go signal; -1: did not finish
};

struct QuickRaceResult {
    int track = 0, laps = 3;
    std::array<RiderResult, 8> riders;  // by racer index
    int playerPlace = 0, reward = 0;
    int rescues = 0;
    // What the player's contacts cost and paid.
    int collisions = 0;     // counted by the race (traffic zones entered while racing)
    int penalties = 0;      // penalties started on the bike
    int nearMissBonus = 0;  // paid in total
    bool headOnCrash = false;
    // Track 2: the level played and its judgement.
    int level = 0;
    bool levelPassed = false;
};

class QuickRace : public engine::Component {
public:
    int track = 0;
    std::optional<int> laps;
    std::optional<int> level;  // track 2: stored as "bwglvl" before the start
    bool autopilot = false;
    bool endsRun = true;
    engine::ObjectRef rig, bike;
    QuickRaceResult result;

    void onFrame() override;

private:
    void keepStandings();
    bool started_ = false, released_ = false, left_ = false;
    double goAt_ = 0;
    double allFinishedAt_ = -1;
    double gameOverAt_ = -1;
};

// Counts the penalties the player's bike is given (each "specialSaza" and "specialSazaRoad").
class PenaltyTally : public engine::Behaviour<PenaltyTally> {
public:
    static void describe(engine::Handlers<PenaltyTally>& h);
    int started = 0;
    void count() { ++started; }
};

// Sets the quick race up in the built scene; false when that track cannot be raced.
QuickRace* startQuickRace(rovanta::GameScene& scene, int track, std::optional<int> laps, bool autopilot,
                          bool endsRun = true);

// The report's "track", "laps", "riders" and "player" fields (the stored cash read now), and
// track 2's "level".
std::string quickRaceRiders(const QuickRaceResult& r);
std::string quickRaceLevel(const QuickRaceResult& r);
std::string quickRacePlayer(engine::Engine& engine, const QuickRaceResult& r);

}  // namespace app
