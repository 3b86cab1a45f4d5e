// Where the bike takes its inputs from in the control modes simple and touch. The player's
// devices and the link's remote riders fill them in the race; a scripted driver does in tests
// and on the test ride.
#pragma once

namespace rovanta {

class BikeControl;

class BikeInputSource {
public:
    virtual ~BikeInputSource() = default;
    // Sets the bike's accel, brake, shift and steer for this physics step.
    virtual void readInputs(BikeControl& bike) = 0;
};

// Inputs held as plain values, changed by whoever drives the bike from outside.
class HeldInputs : public BikeInputSource {
public:
    float accel = 0;     // -1 foot brake .. 1 full throttle
    bool brake = false;  // rear brake
    bool shift = false;  // nitro
    float steer = 0;     // -1 left .. 1 right
    void readInputs(BikeControl& bike) override;
};

}  // namespace rovanta
