// The level panel's locks: level p + 1 opens once level p is passed ("aalvl" + p = 1). Each level
// button's first child shows it open, its second child locked. Showing the panel also resets the
// stored level to 0 until the player picks one.
#pragma once

#include <array>

#include "engine/core/component.h"
#include "frontend/shop_rules.h"

namespace engine {
class UiButton;
}

namespace rovanta {

class lvlSelection : public engine::Component {
public:
    std::array<engine::UiButton*, kLevels> lvls{};

    void onEnable() override;
};

}  // namespace rovanta
