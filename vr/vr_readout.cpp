/*
 * Each frame, follows raceSetUp to its startingCamSet and on to the bike, then copies two readouts
 * from the bike's HUD. Nothing is cached, so a bike swapped in later is picked up by the next
 * frame.
 */
#include "vr/vr_readout.h"

#include "bike/bike_control.h"
#include "engine/core/scene_object.h"
#include "engine/ui/ui_text.h"
#include "game/starting_cam_set.h"

namespace rovanta {

namespace {

// If either end is missing, the target keeps its last text and colour.
void copy(const engine::ObjectRef& from, engine::UiText* to) {
    auto* source = from ? from->getComponent<engine::UiText>() : nullptr;
    if (!source || !to) return;
    to->text = source->text;
    to->color = source->color;
}

}  // namespace

void VrReadout::onFrame() {
    auto* camSet = raceSetUp ? raceSetUp->getComponent<startingCamSet>() : nullptr;
    auto* bike = camSet && camSet->meraSkootar ? camSet->meraSkootar->getComponent<BikeControl>() : nullptr;
    if (!bike) return;
    copy(bike->hud.speedText, speedText);
    copy(bike->hud.GearText, GearText);
}

}  // namespace rovanta
