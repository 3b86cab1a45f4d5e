/*
 * Runs one full refresh both on being shown and on the country message, taking the flag from
 * omni::chooran and the rest from the store.
 */
#include "frontend/profile_wala_kaam.h"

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

void profileWalaKaam::describe(engine::Handlers<profileWalaKaam>& h) { h.on(msg::cftn, &profileWalaKaam::cftn); }

void profileWalaKaam::cftn() {
    if (auto* rig = item.get()) rig->send(msg::pehchaanBatao);
    auto* store = engine().system<engine::Store>();
    if (mulk) mulk->sprite = omni::chooran;
    if (naam) showPlayerName(engine(), *naam);
    // The && binds before the ?:, so a missing store or a stored 0 gives "Male".
    if (sex) sex->text = store && keys::read(*store, keys::mf) != 0 ? "Female" : "Male";
}

}  // namespace rovanta
