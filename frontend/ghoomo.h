// The slowly orbiting view of the chosen track behind the track panel: shown, it starts at that
// track's place and turns about the track's centre by 8 degrees a second, climbing 0.1 m a
// second.
#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace rovanta {

class ghoomo : public engine::Component {
public:
    std::array<engine::ObjectRef, 3> targets;
    std::array<engine::Vector3, 3> oPos{}, oRot{};
    engine::ObjectRef target;
    int trak = 0;

    void onEnable() override;
    void onFrame() override;
};

}  // namespace rovanta
