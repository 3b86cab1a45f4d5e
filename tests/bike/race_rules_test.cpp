/*
 * Checks the race's scoring and text rules as plain functions: tables of inputs go in, and exact
 * numbers or strings are compared. No race is run and nothing carries over between cases, so rows
 * can be added or reordered freely.
 */
#include "bike/race_rules.h"

#include <gtest/gtest.h>

#include <array>

namespace rovanta {
namespace {

TEST(RaceRules, RewardByPlaceAndLaps) {
    struct Case {
        int laps, place, cash;
    } cases[] = {
        {3, 1, 1000},               // the winner of a default race
        {3, 8, 300},                // last of eight
        {5, 1, 1200}, {5, 8, 500},  // more laps pay every place more
        {3, 0, 1100},               // never placed: the formula as it stands
    };
    // The rows fit 800 + 100 * laps - 100 * place: 800 + 300 - 100 = 1000 for the winner over
    // three laps.
    for (auto c : cases) EXPECT_EQ(lapReward(c.laps, c.place), c.cash) << c.laps << " laps, place " << c.place;
}

// The arrays are indexed by racer, and a result is that racer's zero-based table row, -1 for none.
// A finish place of 0 means not home yet. In the second case racers 6 and 7 are live 7th and 6th,
// so they get rows 7 and 6.
TEST(RaceRules, ResultRowsKeepTheFinishersPlacesAndFillTheRestInLiveOrder) {
    struct Case {
        const char* what;
        std::array<int, 8> finish, live, rows;  // racer 0 is the player
    } cases[] = {
        {"the player won; the rider passing it as it brakes takes the next row, not the player's",
         {1, 0, 0, 0, 0, 0, 0, 0},
         {2, 1, 3, 4, 5, 6, 7, 8},
         {0, 1, 2, 3, 4, 5, 6, 7}},
        {"five home ahead of the player; the two behind by their live places",
         {6, 1, 2, 3, 4, 5, 0, 0},
         {8, 1, 2, 3, 4, 5, 7, 6},
         {5, 0, 1, 2, 3, 4, 7, 6}},
        {"a rider home after the player keeps its finish place",
         {2, 0, 1, 3, 0, 0, 0, 0},
         {4, 1, 2, 3, 5, 6, 7, 8},
         {1, 3, 0, 2, 4, 5, 6, 7}},
        {"a rider neither home nor ranked is left off",
         {3, 0, 0, 0, 0, 0, 0, 0},
         {3, 0, 1, 2, 4, 5, 6, 7},
         {2, -1, 0, 1, 3, 4, 5, 6}},
    };
    for (const Case& c : cases) EXPECT_EQ(resultRows(c.finish, c.live), c.rows) << c.what;
}

TEST(RaceRules, ClockText) {
    struct Case {
        float seconds;
        const char* text;
    } cases[] = {
        {0, "00:00"},      {9.99f, "00:09"}, {10, "00:10"},
        {65.4f, "01:05"},  {133, "02:13"},   {600, "010:00"},  // ten minutes: the leading zero stays
        {-0.02f, "00:00"},                                     // a count-down that ran out
    };
    // Seconds are cut, not rounded: 9.99 still shows 09.
    for (auto c : cases) EXPECT_EQ(clockText(c.seconds), c.text) << c.seconds;
}

TEST(RaceRules, LapAllowanceShrinksSevenSecondsALap) {
    struct Case {
        int track, lap1;
        float current, allowance;
    } cases[] = {
        {0, 0, 0, 140},  {0, 1, 0, 133}, {0, 2, 0, 126},
        {1, 1, 0, 153},  {2, 1, 0, 143}, {3, 1, 42, 42},  // no such track: unchanged
        {-1, 1, 42, 42},
    };
    // The valid tracks pass 0 as the current allowance and the invalid ones 42, so a result shows
    // whether it was computed or handed back.
    for (auto c : cases)
        EXPECT_FLOAT_EQ(lapAllowance(c.track, c.lap1, c.current), c.allowance) << c.track << "/" << c.lap1;
}

TEST(RaceRules, PositionAndPlaceTexts) {
    EXPECT_EQ(positionFromText("3/8"), 3);
    EXPECT_EQ(positionFromText("8"), 8);
    EXPECT_EQ(positionFromText(""), 0);
    EXPECT_EQ(positionFromText("-/8"), 0);  // not yet ranked
    const char* places[] = {"1st", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th"};
    for (int p = 1; p <= 8; ++p) EXPECT_EQ(placeText(p), places[p - 1]);
    // 11 takes "th" although it ends in 1, while 22 follows its last digit.
    EXPECT_EQ(placeText(11), "11th");
    EXPECT_EQ(placeText(22), "22nd");
    EXPECT_EQ(linkResultText(2), "your position : 2");
}

}  // namespace
}  // namespace rovanta
