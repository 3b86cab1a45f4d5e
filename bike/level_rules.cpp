/*
 * Turns a level number into its objective, then judges a finished lap against that objective and
 * words both for the screen. The judgement trusts the objective it is given and uses the level
 * only as a factor in the reward.
 */
#include "bike/level_rules.h"

#include <fmt/format.h>

#include <algorithm>

namespace rovanta {

LevelObjective levelObjective(int level) {
    LevelObjective objective;
    objective.timeLevel = level % 2 == 0;
    // Level 4 gets 140 - 20 = 120 s; the floor of 80 is first reached at level 12.
    if (objective.timeLevel) objective.givenTime = static_cast<float>(std::clamp(140 - 5 * level, 80, 140));
    else objective.givenTakkar = std::clamp(5 - level, 0, 5);
    return objective;
}

std::string objectiveText(const LevelObjective& objective) {
    if (objective.timeLevel) return fmt::format("Complete the lap\nin {:.0f} Sec", objective.givenTime);
    return fmt::format("Complete the lap\nwithout colliding more\nthan {} Cars", objective.givenTakkar);
}

std::string objectiveNumText(int level) { return fmt::format("Objective # : {}", level + 1); }

std::string takkarText(const LevelObjective& objective, int takkarHappen) {
    if (objective.timeLevel) return fmt::format("{} / --", takkarHappen);
    return fmt::format("{} / {}", takkarHappen, objective.givenTakkar);
}

LevelJudgement judgeLevel(int level, const LevelObjective& objective, float taem, int takkarHappen, int nakhra) {
    if (objective.timeLevel) {
        if (taem > objective.givenTime) return {};
        // The cast drops part seconds: level 2 with 130 s allowed, 121.5 s taken and a bonus of 50
        // pays 2 x 8 + 50 + 800 = 866.
        return {true, level * static_cast<int>(objective.givenTime - taem) + nakhra + 800};
    }
    if (takkarHappen > objective.givenTakkar) return {};
    // Using up the whole allowance still passes but pays the bonus alone.
    return {true, (objective.givenTakkar - takkarHappen) * level * 500 + nakhra};
}

std::string rewardText(int reward) { return fmt::format("+ {}Coins", reward); }

}  // namespace rovanta
