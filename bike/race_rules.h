// The race as numbers and texts: the cash a lap race pays, the race clock's text, the lap
// allowance of the count-down clock and the texts of the result screens. Plain rules, no
// scene. Times are in seconds; places run 1 (winner) to 8.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace rovanta {

// Cash for finishing a lap race of `laps` laps in `place`: 100 x (laps - place) + 800.
int lapReward(int laps, int place);

// "0" + whole minutes + ":" + the whole seconds within the minute, two digits: 65.4 reads
// "01:05". A clock that ran below zero reads "00:00".
std::string clockText(float seconds);

// A finisher's race time on the results board, to the hundredth: 83.456 reads "1:23.46".
std::string raceTimeText(float seconds);

// The results board's reward line: "+ 1000 coins".
std::string lapRewardText(int reward);

// The count-down clock's allowance after `lap1` crossings of the lap line: 133 s on track 0,
// 153 s on track 1, 143 s on track 2, 7 s less for each crossing after the first. Any other
// track keeps `current`.
float lapAllowance(int track, int lap1, float current);

// The race position the position text starts with ("3/8" is 3); 0 when it starts with no digit.
int positionFromText(std::string_view text);

// "1st", "2nd", "3rd", "4th" ... for a finishing place.
std::string placeText(int place);

// The results board's row (place - 1) of each racer (0 the player, 1..7 the riders) while the
// riders behind the player finish: a finisher on the row of its finish place; the riders still
// riding (finish place 0) on the rows left free, in the order of their live places; a racer
// with neither is not on the board (-1). The live places alone would put a rider passing the
// braking player on the player's own row.
std::array<int, 8> resultRows(const std::array<int, 8>& finish, const std::array<int, 8>& live);

// The link race's result: "your position : " and the place.
std::string linkResultText(float place);

}  // namespace rovanta
