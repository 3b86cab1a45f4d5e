// Spins its object about its own axes at a constant rate.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace rovanta {

class Rotation : public engine::Behaviour<Rotation> {
public:
    static void describe(engine::Handlers<Rotation>&) {}

    engine::Vector3 sp_;  // degrees per second about x, y and z

    void onFrame() override;
};

}  // namespace rovanta
