// The position board on the race HUD: one row per racer (by racer index) with its flag, its
// place and name, sliding to its place's height; the player's row shows a colour plate for how
// well the player stands.
#pragma once

#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "game/omni.h"

namespace rovanta {

class scoreWalaKaam : public engine::Behaviour<scoreWalaKaam> {
public:
    float switchSpeed = 5;                       // row slide rate, per second
    // Row objects by racer index: child 0 the flag image, child 1 the label; the row's own
    // image is the colour plate (the player's row).
    std::array<engine::ObjectRef, 8> seqObjs;
    std::vector<FlagPicture> jhanday;            // flag sprites by country index

    void onEnable() override;
    void onFrame() override;
};

}  // namespace rovanta
