// The position board's lines: every racer once, in rank order, whatever the ranking's ties and
// unplaced racers; long names cut to the label with an ellipsis.
#include <gtest/gtest.h>

#include <string>

#include "race/score_wala_kaam.h"

namespace rovanta {
namespace {

using Positions = std::array<int, 8>;  // by racer index, 0 the player
using Order = std::array<int, 8>;      // racer index of each line, top to bottom

TEST(PositionBoard, EveryRacerOnceInRankOrder) {
    struct Case {
        const char* why;
        Positions positions;
        Order order;
    };
    const Case cases[] = {
        {"the countdown: all level on the last place, the player's line reads 8 as its display",
         {8, 8, 8, 8, 8, 8, 8, 8},
         {1, 2, 3, 4, 5, 6, 7, 0}},
        {"before the first ranking nobody is placed", {0, 0, 0, 0, 0, 0, 0, 0}, {1, 2, 3, 4, 5, 6, 7, 0}},
        {"all apart", {3, 8, 1, 2, 7, 6, 5, 4}, {2, 3, 0, 7, 6, 5, 4, 1}},
        {"two level in third: the player after the rider it shares the place with",
         {3, 1, 3, 4, 5, 6, 7, 8},
         {1, 2, 0, 3, 4, 5, 6, 7}},
        {"three level in sixth", {1, 2, 6, 6, 3, 4, 5, 6}, {0, 1, 4, 5, 6, 2, 3, 7}},
        {"a racer not placed yet goes below the placed ones", {2, 1, 0, 3, 4, 5, 6, 7}, {1, 0, 3, 4, 5, 6, 7, 2}},
        {"a place out of range is no place", {9, 1, -3, 2, 3, 4, 5, 6}, {1, 3, 4, 5, 6, 7, 2, 0}},
    };
    for (const Case& c : cases) {
        const auto lines = boardLines(c.positions);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i], (BoardLine{c.order[i], static_cast<int>(i) + 1})) << c.why << ", line " << i + 1;
        }
    }
}

// One unit per byte: a plain stand-in for the font's widths.
float bytes(std::string_view s) { return static_cast<float>(s.size()); }

TEST(PositionBoard, LongNamesEndInAnEllipsis) {
    struct Case {
        const char* why;
        const char* text;
        float width;
        const char* shown;
    };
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
