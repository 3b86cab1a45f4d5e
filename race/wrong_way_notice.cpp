/*
 * Each physics step compares the bike's heading with the road direction, passes the angle through
 * wrongWayStep and switches the notice to match the resulting state.
 */
#include "race/wrong_way_notice.h"

#include "bike/bike_control.h"
#include "bike/safety_net.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace rovanta {

void WrongWayNotice::onPhysicsStep() {
    auto* bike = object().getComponent<BikeControl>();
    auto* net = object().getComponent<SafetyNet>();
    if (!bike || !net || !bike->rrace || bike->gEnd) {
        // Clearing the state keeps time ridden the wrong way from carrying over into the next
        // race.
        state = {};
        show(false);
        return;
    }
    const engine::Vector3 f = object().forward();
    // The heading's height is dropped so that pitching does not add to the angle.
    const float offRoute = engine::angle({f.x, 0, f.z}, net->roadDirection());
    state = wrongWayStep(state, offRoute, engine().time().fixedDeltaTime);
    show(state.shown);
}

void WrongWayNotice::onDisable() {
    state = {};
    show(false);
}

void WrongWayNotice::show(bool shown) {
    if (auto* o = notice.get(); o && o->activeSelf() != shown) o->setActive(shown);
}

}  // namespace rovanta
