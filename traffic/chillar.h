// The traffic-set switch: of its three traffic sets only the first is active.
#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"

namespace rovanta {

class chillar : public engine::Component {
public:
    std::array<engine::ObjectRef, 3> traffic;

    void onEnable() override;
};

}  // namespace rovanta
