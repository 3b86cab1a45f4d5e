/*
 * Copies the player's name and the shared omni::chooran sprite into the header; a later change
 * waits for the next enable.
 */
#include "frontend/menu_ka_kamal.h"

#include "engine/core/engine.h"
#include "engine/store/store.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "frontend/player_name.h"
#include "game/omni.h"
#include "game/stored_keys.h"

namespace rovanta {

void menuKaKamal::onEnable() {
    if (mmName) showPlayerName(engine(), *mmName);
    if (mmMulk) mmMulk->sprite = omni::chooran;
}

}  // namespace rovanta
