// The position board on the race HUD: eight rows, one per racer, top to bottom in the order of
// the standings (the finishers on their finish places), each with its flag, its place and name,
// sliding to its row's height; the player's row shows a colour plate for how well the player
// stands.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "game/omni.h"

namespace rovanta {

// A racer's line on the board: its row, top to bottom from 0 (-1: not on the board), and the
// place it reads.
struct BoardLine {
    int row = -1;
    int place = 0;
    bool operator==(const BoardLine&) const = default;
};

// Each racer's line (by racer index, 0 the player) for the finish places and the live positions
// (0 = none yet). The rows are the results board's: a finisher on the row of its finish place,
// the racers still riding on the free rows in live order. A line reads the racer's place: its
// finish place, else its live position, but never a place above its row (a rider passing a
// finisher who brakes after the line takes the row below it). A racer with neither place is not
// on the board; racers level on a live position all read it.
std::array<BoardLine, 8> boardLines(const std::array<int, 8>& finish, const std::array<int, 8>& live);

// `text` as it stands when `width` holds it, else cut at a letter and ended with an ellipsis
// so that it does; `measure` gives a text's width in the same unit.
std::string fitWithEllipsis(std::string_view text, float width, const std::function<float(std::string_view)>& measure);

class scoreWalaKaam : public engine::Behaviour<scoreWalaKaam> {
public:
    float switchSpeed = 5;  // row slide rate, per second
    // Row objects by racer index: child 0 the flag image, child 1 the label; the row's own
    // image is the colour plate (the player's row). A racer off the board has its row hidden.
    std::array<engine::ObjectRef, 8> seqObjs;
    std::vector<FlagPicture> jhanday;  // flag sprites by country index

    void onEnable() override;
    void onFrame() override;

private:
    // Rows slide by `blend` of the way to their lines (1 puts them there).
    void layOut(float blend);
    void showLabel(std::size_t racer, engine::SceneObject& row, int place);
    std::array<std::string, 8> fullLabels_;  // by racer: the label before it was cut to fit
};

}  // namespace rovanta
