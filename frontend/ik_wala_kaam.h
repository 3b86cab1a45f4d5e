// Aims a rider figure's right hand and head, in the inverse-kinematics pass of its animator
// (the RiderAnimator on the same object, taken on the first frame): with ikActive the right
// hand reaches for rightHandObj and the head looks at lookObj, each only when set; without,
// both weights are 0 and the limbs stay as the animator posed them.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace rovanta {

class RiderAnimator;

class ikWalaKaam : public engine::Component {
public:
    RiderAnimator* animator = nullptr;
    bool ikActive = false;
    engine::ObjectRef rightHandObj, lookObj;

    // The pass's outcome, 0..1.
    float rightHandPositionWeight = 0, rightHandRotationWeight = 0, lookAtWeight = 0;

    void onStart() override;
    // After the animator's own pass, which it follows on the same object.
    void onAfterFrame() override;
};

}  // namespace rovanta
