// The position board's lines: the standings' rows, each reading its racer's place, through
// ties, unplaced racers and finishers; long names cut to the label with an ellipsis.
#include <gtest/gtest.h>

#include <string>

#include "race/score_wala_kaam.h"

namespace rovanta {
namespace {

using Places = std::array<int, 8>;  // by racer index, 0 the player

// Each case gives the rows and the places read, by racer index (-1: not on the board).
TEST(PositionBoard, RowsFollowTheStandingsAndReadEachRacersPlace) {
    struct Case {
        const char* why;
        // Both use 0 for no place yet. A finish place overrides the live one, and a live place
        // outside 1 to 8 counts as none.
        Places finish, live;
        // Rows count from 0 at the top while the places read count from 1, so with no ties or gaps
        // a line on row r reads r + 1.
        Places rows, reads;
    };
    constexpr Places none{0, 0, 0, 0, 0, 0, 0, 0};
    // Racers level on a place take rows by index, except that the player goes last. In the
    // finishers case, racers 1, 4 and 0 finished first to third and hold rows 0 to 2. The rest
    // follow in live order 2, 3, 5, 7, 6 on rows 3 to 7, so racer 2 reads 4 although its live
    // place is 1.
    const Case cases[] = {
        {"the countdown: all level on the last place, each line reads it, the player's at the foot",
         none,
         {8, 8, 8, 8, 8, 8, 8, 8},
         {7, 0, 1, 2, 3, 4, 5, 6},
         {8, 8, 8, 8, 8, 8, 8, 8}},
        {"before the first ranking nobody is on the board", none, none, {-1, -1, -1, -1, -1, -1, -1, -1}, none},
        {"all apart", none, {3, 8, 1, 2, 7, 6, 5, 4}, {2, 7, 0, 1, 6, 5, 4, 3}, {3, 8, 1, 2, 7, 6, 5, 4}},
        {"two level on fourth read fourth, on rows of their own, the player below",
         none,
         {4, 1, 4, 2, 5, 6, 7, 8},
         {3, 0, 2, 1, 4, 5, 6, 7},
         {4, 1, 4, 2, 5, 6, 7, 8}},
        {"three level on seventh: the player below both",
         none,
         {7, 7, 1, 2, 3, 4, 7, 8},
         {6, 4, 0, 1, 2, 3, 5, 7},
         {7, 7, 1, 2, 3, 4, 7, 8}},
        {"a link race: the player second behind a rider the board does not show",
         none,
         {2, 0, 0, 0, 0, 0, 0, 0},
         {0, -1, -1, -1, -1, -1, -1, -1},
         {2, 0, 0, 0, 0, 0, 0, 0}},
        {"the player won; the riders passing it as it brakes stay below it",
         {1, 0, 0, 0, 0, 0, 0, 0},
         {8, 1, 2, 3, 4, 5, 6, 7},
         {0, 1, 2, 3, 4, 5, 6, 7},
         {1, 2, 3, 4, 5, 6, 7, 8}},
        {"finishers keep their places, those riding fill the rows between",
         {3, 1, 0, 0, 2, 0, 0, 0},
         {5, 2, 1, 3, 6, 4, 8, 7},
         {2, 0, 3, 4, 1, 5, 7, 6},
         {3, 1, 4, 5, 2, 6, 8, 7}},
        {"a place out of range is no place",
         none,
         {9, 1, -3, 2, 3, 4, 5, 6},
         {-1, 0, -1, 1, 2, 3, 4, 5},
         {0, 1, 0, 2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        const auto lines = boardLines(c.finish, c.live);
        for (std::size_t k = 0; k < lines.size(); ++k) {
            // A racer off the board must compare equal to a default line; its entry in the places
            // read is then ignored.
            const BoardLine want = c.rows[k] < 0 ? BoardLine{} : BoardLine{c.rows[k], c.reads[k]};
            EXPECT_EQ(lines[k], want) << c.why << ", racer " << k;
        }
    }
}

// One unit per byte: a plain stand-in for the font's widths.
float bytes(std::string_view s) { return static_cast<float>(s.size()); }

TEST(PositionBoard, LongNamesEndInAnEllipsis) {
    struct Case {
        const char* why;
        const char* text;
        // In bytes here, since the test measures with the one-unit-per-byte function.
        float width;
        const char* shown;
    };
    // A text exactly as wide as the label stays whole. At width 9 the ellipsis leaves 6 bytes: "3.
    // Jo" takes 5 and the next letter needs 2, so the cut falls before it and the result is 8
    // wide. At width 1 the ellipsis is still shown, though it is wider than the label.
    const Case cases[] = {
        {"fits", "3. Mihai", 8, "3. Mihai"},
        {"cut at a letter, the ellipsis (3 bytes) within the width", "3. Bartholomew", 10, "3. Bart\u2026"},
        {"no space left before the ellipsis", "3. Ab Cdefgh", 8, "3. Ab\u2026"},
        {"a two-byte letter is never split", "3. Jo\u00e3ozinho", 9, "3. Jo\u2026"},
        {"nothing fits but the ellipsis", "3. Mihai", 1, "\u2026"},
    };
    for (const Case& c : cases) EXPECT_EQ(fitWithEllipsis(c.text, c.width, bytes), c.shown) << c.why;
}

}  // namespace
}  // namespace rovanta
