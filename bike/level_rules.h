// The level challenges of track 2 as numbers and texts: each level's objective, the judgement
// at the lap's end and the texts of the level HUD and the result banner. Plain rules, no scene.
// Levels run 0 to 9; times are in seconds.
#pragma once

#include <string>

namespace rovanta {

// A level's one objective: a time limit on even levels, a limit on collisions with traffic on
// odd ones.
struct LevelObjective {
    bool timeLevel = true;
    float givenTime = 0;  // time level: the lap may take this long
    int givenTakkar = 0;  // collision level: this many collisions are allowed
};

// Odd L: collisions, limit Clamp(5 - L, 0, 5). Even L: time, Clamp(140 - 5 L, 80, 140) s.
LevelObjective levelObjective(int level);

// "Complete the lap\nin 130 Sec" or "Complete the lap\nwithout colliding more\nthan 2 Cars".
std::string objectiveText(const LevelObjective& objective);

// "Objective # : " and the level's number counted from 1.
std::string objectiveNumText(int level);

// The collision counter: "3 / --" on a time level, "3 / 2" on a collision level.
std::string takkarText(const LevelObjective& objective, int takkarHappen);

struct LevelJudgement {
    bool passed = false;
    int reward = 0;  // 0 when failed
};

// The level's verdict at the race end. A time level passes unless the clock ran past the limit
// and pays L x (whole seconds left) + bonus + 800; a collision level passes unless there were
// more collisions than allowed and pays (allowed - counted) x L x 500 + bonus.
LevelJudgement judgeLevel(int level, const LevelObjective& objective, float taem, int takkarHappen, int nakhra);

// The reward line of the passed banner: "+ 858Coins".
std::string rewardText(int reward);

}  // namespace rovanta
