// The daily share button's availability, set each time its bar shows: usable when today is a
// later day than "tareekh". The share itself (menuKaAzab's keemayWalaShare) stores today and
// turns it off; a button shown usable stays so until the bar is shown again.
#pragma once

#include "engine/core/component.h"

namespace engine {
class UiButton;
}

namespace rovanta {

class dailyShare : public engine::Component {
public:
    engine::UiButton* shareWala = nullptr;
    void onEnable() override;
};

}  // namespace rovanta
