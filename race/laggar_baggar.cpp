#include "race/laggar_baggar.h"

#include "content/messages.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/store/store.h"
#include "engine/ui/ui_text.h"
#include "game/omni.h"
#include "game/stored_keys.h"
#include "race/standings_rules.h"

namespace rovanta {

void laggarBaggar::describe(engine::Handlers<laggarBaggar>& h) { h.on(msg::bandKaro, &laggarBaggar::bandKaro); }

void laggarBaggar::bandKaro() {
    if (auto* banner = asli.get()) banner->setActive(true);
}

int laggarBaggar::lapSetting() const {
    auto* store = engine().system<engine::Store>();
    return store ? keys::read(*store, keys::langar) : keys::langar.fallback;
}

void laggarBaggar::onTriggerEnter(engine::Collider& other) {
    engine::SceneObject& entering = other.object();
    if (entering.name() != "kokoco") return;

    if (auto* banner = asli.get()) banner->setActive(false);
    cancelCalls();
    callLater(msg::bandKaro, 2);

    engine::SceneObject* rider = entering.parent();
    for (int up = 0; up < 2 && rider; ++up) rider = rider->parent();
    if (!rider) return;

    const int racer = racerIndex(rider->name(), RacerOrder::lapLine);
    if (racer < 0) return;  // not a racer: no laps
    const int laps = omni::lap(racer) + 1;
    omni::setLap(racer, laps);
    engine::log("lap line: {} crossing {} at {:.2f} s", rider->name(), laps, engine().time().time);
    rider->send(msg::lapCount);
    const int langar = lapSetting();
    if (racer > 0) {
        if (laps >= langar) rider->send(msg::gameEnd);
        return;
    }
    if (laps > 1) rider->send(msg::navaNavelaLaap);
    if (lapText) lapText->text = lapLabel(laps, langar);
}

}  // namespace rovanta
