// What a race came to, gathered as it runs: each racer's name, country, laps and finish from
// the race blackboard, and what the player's bike counted (reward, contacts, penalties, the
// safety net's rescues, track 2's level judgement). The quick race keeps one and the report
// writes it.
#pragma once

#include <array>
#include <string>

#include "engine/core/component.h"

namespace rovanta {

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

// Counts the penalties the player's bike is given (each "specialSaza" and "specialSazaRoad").
class PenaltyTally : public engine::Behaviour<PenaltyTally> {
public:
    static void describe(engine::Handlers<PenaltyTally>& h);
    int started = 0;
    void count() { ++started; }
};

// The eight racers as the race blackboard has them now, and the player's place. A racer seen
// finished for the first time is timed `sinceGo` seconds.
void keepStandings(QuickRaceResult& result, double sinceGo);
// What the player's bike has counted so far; its PenaltyTally, when it has one, gives the
// penalties.
void keepPlayerTally(QuickRaceResult& result, const engine::SceneObject& bike);
// Every racer of the race has a finish place (track 2's level challenge is the player's alone).
bool allFinished(const QuickRaceResult& result);

}  // namespace rovanta
