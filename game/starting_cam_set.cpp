#include "game/starting_cam_set.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/store/store.h"
#include "game/smooth_follow.h"
#include "game/stored_keys.h"

namespace rovanta {

void startingCamSet::describe(engine::Handlers<startingCamSet>& h) {
    h.on("bandayDaPutarBan", &startingCamSet::bandayDaPutarBan).on("laawaris", &startingCamSet::laawaris);
}

void startingCamSet::bandayDaPutarBan() {
    object().send("setNullTargat");
    if (auto* follow = object().getComponent<SmoothFollow>()) follow->setEnabled(false);
    if (auto* seat = ppp.get()) {
        object().setParent(seat, false);
        object().setLocalPosition(kSeat);
        object().setLocalRotation(engine::Quaternion::identity());
    }
}

void startingCamSet::laawaris() {
    if (auto* follow = object().getComponent<SmoothFollow>()) follow->setEnabled(true);
    auto* store = engine().system<engine::Store>();
    const int track = store ? keys::read(*store, keys::trackk) : 0;
    object().send("setDis", track == 0 ? 5.5f : 5.0f);
    if (auto* bike = meraSkootar.get()) object().send("setTargat", engine::ObjectRef(bike->child(1)));
    object().setParent(nullptr, true);
}

}  // namespace rovanta
