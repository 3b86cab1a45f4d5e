// The race standings as numbers: a rider's progress score, its rank among the riders, and what
// the position board and labels show (a trigger's checkpoint number: content/world.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace rovanta {

// Progress score: last checkpoint number + 1000 per lap (tracks have fewer than 1000 checkpoints).
inline int progressPoints(int checkpoint, int laps) { return checkpoint + laps * 1000; }

// Race position (1 = leading) of rider i: 1 + the riders with more points + the other riders
// with equal points and a time stamp not later than its own. Riders level on points and stamp
// share the worse position, so at the start all are last.
int rankOf(std::size_t i, const std::vector<int>& points, const std::vector<float>& timeStamps);

// The position label: "3/8" on the player's bike (the "/8" is fixed), the bare number elsewhere.
std::string positionLabel(int position, bool player);
// The player's lap display after a crossing: "2/2" with lap count 2 of lap setting 3.
std::string lapLabel(int laps, int lapSetting);
// A board row's label: "3. Player".
std::string boardLabel(int position, std::string_view name);

// Colour plate of the player's row: green in the first two places, red below fifth, yellow
// between.
engine::Color plateColour(int playerPosition);
// Height of a board row above the top row, canvas units: position 1 at 0, each place 105 lower;
// an unplaced rider (0) sits a row above the top.
inline float boardRowHeight(int position) { return 105.0f - 105.0f * static_cast<float>(position); }

}  // namespace rovanta
