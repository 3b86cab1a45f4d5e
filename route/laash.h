// On the ragdoll rider left at a head-on crash: it brings the camera of the display mode in use
// (stored "vMode" not 0: the VR camera, else the flat one).
#pragma once

#include "engine/core/component.h"
#include "engine/core/object_ref.h"

namespace rovanta {

class laash : public engine::Component {
public:
    engine::ObjectRef saadaCam, vrCam;

    void onCreate() override;
};

}  // namespace rovanta
