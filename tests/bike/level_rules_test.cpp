/*
 * Checks the rules of the ten levels as plain functions: a level number gives an objective, and
 * the objective gives the texts and, with the ride's results, the pass and the reward. The tests
 * chain the real functions and never build an objective by hand, so a change to one level's
 * objective also shows up in the counter and judgement cases.
 */
#include "bike/level_rules.h"

#include <gtest/gtest.h>

namespace rovanta {
namespace {

TEST(LevelRules, ObjectivesOfTheTenLevels) {
    // Even levels are against the clock, 10 s tighter each time; odd levels limit collisions to 4,
    // then 2, then 0.
    struct Case {
        int level;
        bool timeLevel;
        float givenTime;
        int givenTakkar;
        const char* text;
    } cases[] = {
        {0, true, 140, 0, "Complete the lap\nin 140 Sec"},
        {1, false, 0, 4, "Complete the lap\nwithout colliding more\nthan 4 Cars"},
        {2, true, 130, 0, "Complete the lap\nin 130 Sec"},
        {3, false, 0, 2, "Complete the lap\nwithout colliding more\nthan 2 Cars"},
        {4, true, 120, 0, "Complete the lap\nin 120 Sec"},
        {5, false, 0, 0, "Complete the lap\nwithout colliding more\nthan 0 Cars"},
        {6, true, 110, 0, "Complete the lap\nin 110 Sec"},
        {7, false, 0, 0, "Complete the lap\nwithout colliding more\nthan 0 Cars"},
        {8, true, 100, 0, "Complete the lap\nin 100 Sec"},
        {9, false, 0, 0, "Complete the lap\nwithout colliding more\nthan 0 Cars"},
    };
    for (auto c : cases) {
        const LevelObjective o = levelObjective(c.level);
        EXPECT_EQ(o.timeLevel, c.timeLevel) << c.level;
        // Only the figure that fits the kind of level is compared; the other column is filler.
        if (c.timeLevel) EXPECT_EQ(o.givenTime, c.givenTime) << c.level;
        else EXPECT_EQ(o.givenTakkar, c.givenTakkar) << c.level;
        EXPECT_EQ(objectiveText(o), c.text) << c.level;
    }
    EXPECT_EQ(objectiveNumText(0), "Objective # : 1");
    EXPECT_EQ(objectiveNumText(9), "Objective # : 10");
}

TEST(LevelRules, CollisionCounterText) {
    // The dashes come from the kind of level and not from a limit of 0, which level 9 prints as a
    // number.
    EXPECT_EQ(takkarText(levelObjective(2), 3), "3 / --");
    EXPECT_EQ(takkarText(levelObjective(3), 1), "1 / 2");
    EXPECT_EQ(takkarText(levelObjective(9), 0), "0 / 0");
}

TEST(LevelRules, Judgement) {
    // A passed time level pays level * whole seconds left + nakhra + 800: on level 2, 130 - 100.6
    // leaves 29, so 58 + 25 + 800 = 883. A passed collision level pays level * collisions left *
    // 500 + nakhra: on level 3 with one of two used, 3 * 1 * 500 + 30 = 1530. A failed level pays
    // 0, bonus included.
    struct Case {
        int level;
        float taem;
        int takkar, nakhra;
        bool passed;
        int reward;
        const char* what;
    } cases[] = {
        {0, 30, 7, 40, true, 840, "level 0 pays 800 + bonus whatever the time"},
        {0, 139.9f, 0, 0, true, 800, "level 0 near the limit"},
        {2, 100.6f, 0, 25, true, 2 * 29 + 25 + 800, "whole seconds left count"},
        {2, 130, 0, 5, true, 805, "finished exactly on the limit passes"},
        {2, 130.01f, 0, 5, false, 0, "just past the limit fails and pays nothing"},
        {8, 60, 9, 0, true, 8 * 40 + 800, "collisions do not matter on a time level"},
        {3, 200, 1, 30, true, 1500 + 30, "one collision of two allowed"},
        {3, 50, 2, 30, true, 30, "all allowed collisions used: just the bonus"},
        {3, 50, 3, 30, false, 0, "one collision too many"},
        {1, 50, 0, 0, true, 4 * 1 * 500, "level 1 without a collision"},
        {5, 50, 0, 70, true, 70, "limit 0 without a collision: just the bonus"},
        {5, 50, 1, 70, false, 0, "limit 0 with one collision fails"},
        {9, 50, 0, 0, true, 0, "level 9 clean with no bonus pays nothing, yet passes"},
    };
    for (auto c : cases) {
        const LevelJudgement j = judgeLevel(c.level, levelObjective(c.level), c.taem, c.takkar, c.nakhra);
        // Passing and pay are separate results: a reward of 0 does not mean the level was failed.
        EXPECT_EQ(j.passed, c.passed) << c.what;
        EXPECT_EQ(j.reward, c.reward) << c.what;
    }
}

TEST(LevelRules, RewardBannerText) {
    EXPECT_EQ(rewardText(858), "+ 858Coins");
    EXPECT_EQ(rewardText(0), "+ 0Coins");
}

}  // namespace
}  // namespace rovanta
