// The position board on the race HUD: eight rows, one per racer, top to bottom in rank order,
// each with its flag, its place and name, sliding to its place's height; the player's row shows
// a colour plate for how well the player stands.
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

// A line of the board, top to bottom: the racer it shows (racer index, 0 the player) and the
// place it reads.
struct BoardLine {
    int racer = 0;
    int place = 0;
    bool operator==(const BoardLine&) const = default;
};

// The board's lines for the racers' live positions (by racer index; 0 = not placed yet): every
// racer once, in rank order, placed 1 to 8. The ranking gives racers level on points and time
// the same, worse place; among them the computer riders keep their index order and the player
// comes last, so the player's line reads the place its own display shows. Unplaced racers
// follow the placed ones.
std::array<BoardLine, 8> boardLines(const std::array<int, 8>& positions);

// `text` as it stands when `width` holds it, else cut at a letter and ended with an ellipsis
// so that it does; `measure` gives a text's width in the same unit.
std::string fitWithEllipsis(std::string_view text, float width, const std::function<float(std::string_view)>& measure);

class scoreWalaKaam : public engine::Behaviour<scoreWalaKaam> {
public:
    float switchSpeed = 5;  // row slide rate, per second
    // Row objects by racer index: child 0 the flag image, child 1 the label; the row's own
    // image is the colour plate (the player's row).
    std::array<engine::ObjectRef, 8> seqObjs;
    std::vector<FlagPicture> jhanday;  // flag sprites by country index

    void onEnable() override;
    void onFrame() override;

private:
    // Rows slide by `blend` of the way to their lines (1 puts them there).
    void layOut(float blend);
    std::array<std::string, 8> fullLabels_;  // by racer: the label before it was cut to fit
};

}  // namespace rovanta
