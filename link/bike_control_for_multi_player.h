// On each remote rider: hands its follower's steering value and full throttle to the rider's
// bike, whose control mode is touch.
#pragma once

#include "engine/core/component.h"

namespace rovanta {

class BikeControl;
class UdpReceiveTransform;

class BikeControlForMultiPlayer : public engine::Behaviour<BikeControlForMultiPlayer> {
public:
    static void describe(engine::Handlers<BikeControlForMultiPlayer>&) {}

    BikeControl* bikeScript = nullptr;
    UdpReceiveTransform* receive_ = nullptr;

    void onStart() override;
    void onFrame() override;
};

}  // namespace rovanta
