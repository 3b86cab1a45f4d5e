#include "frontend/menu_ka_kamal.h"

#include "engine/core/engine.h"
#include "engine/store/store.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/omni.h"
#include "game/stored_keys.h"

namespace rovanta {

void menuKaKamal::onEnable() {
    auto* store = engine().system<engine::Store>();
    if (mmName) mmName->text = store ? keys::read(*store, keys::naam) : std::string(keys::naam.fallback);
    if (mmMulk) mmMulk->sprite = omni::chooran;
}

}  // namespace rovanta
