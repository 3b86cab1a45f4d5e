/*
 * Refreshes the player's identity widgets from the store and from omni::chooran, the shared flag
 * sprite that profileWalaKaam reads too.
 */
#include "frontend/naam_jaadu.h"

#include "content/messages.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/store/store.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "frontend/player_name.h"
#include "game/omni.h"
#include "game/stored_keys.h"

namespace rovanta {

void naamJaadu::describe(engine::Handlers<naamJaadu>& h) { h.on(msg::cftn, &naamJaadu::cftn); }

void naamJaadu::onEnable() {
    cftn();
    auto* store = engine().system<engine::Store>();
    if (naam) showPlayerName(engine(), *naam);
    // Any nonzero value selects the female picture; with no store the male one shows.
    const bool isFemale = store && keys::read(*store, keys::mf) != 0;
    if (auto* f = female.get()) f->setActive(isFemale);
    if (auto* m = male.get()) m->setActive(!isFemale);
}

void naamJaadu::cftn() {
    // Must precede the read of chooran below, or the old flag could stay.
    if (auto* rig = item.get()) rig->send(msg::pehchaanBatao);
    if (mulk) mulk->sprite = omni::chooran;
}

}  // namespace rovanta
