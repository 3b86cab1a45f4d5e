// The mark on the player's country in the country list, set each time the list is shown (a choice
// closes it). Each entry of a page is named with its country number; its child "chosen"
// is the mark.
#pragma once

#include <array>

#include "engine/core/component.h"

namespace rovanta {

class chosenCountryMarks : public engine::Component {
public:
    std::array<engine::ObjectRef, 3> pages;

    void onEnable() override { mark(); }
    void mark();
};

}  // namespace rovanta
