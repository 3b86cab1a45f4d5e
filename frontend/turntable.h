// The garage's turntable: turns its object slowly about the vertical while the garage shows, so
// the bike on it is seen from every side.
#pragma once

#include "engine/core/component.h"

namespace rovanta {

class Turntable : public engine::Component {
public:
    float degreesPerSecond = 12;
    void onFrame() override;
};

}  // namespace rovanta
