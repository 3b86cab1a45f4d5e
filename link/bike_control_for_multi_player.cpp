#include "link/bike_control_for_multi_player.h"

#include "bike/bike_control.h"
#include "engine/core/scene_object.h"
#include "link/udp_receive_transform.h"

namespace rovanta {

void BikeControlForMultiPlayer::onStart() {
    bikeScript = object().getComponentInChildren<BikeControl>(true);
    receive_ = object().getComponent<UdpReceiveTransform>();
}

void BikeControlForMultiPlayer::onFrame() {
    if (!bikeScript || !receive_) return;
    bikeScript->steerAmount = receive_->steer_angle;
    bikeScript->accelFwd = 1;
}

}  // namespace rovanta
