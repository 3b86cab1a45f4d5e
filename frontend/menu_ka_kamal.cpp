#include "frontend/menu_ka_kamal.h"

#include "content/messages.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/store/store.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/omni.h"
#include "game/stored_keys.h"

namespace rovanta {

void menuKaKamal::describe(engine::Handlers<menuKaKamal>& h) { h.on(msg::cftn, &menuKaKamal::cftn); }

void menuKaKamal::refresh() {
    auto* store = engine().system<engine::Store>();
    if (mmName) mmName->text = store ? keys::read(*store, keys::naam) : std::string(keys::naam.fallback);
    if (mmMulk) mmMulk->sprite = omni::chooran;
    const bool female = store && keys::read(*store, keys::mf) != 0;
    if (auto* m = mmMale.get()) m->setActive(!female);
    if (auto* f = mmFemale.get()) f->setActive(female);
}

void menuKaKamal::cftn() {
    if (auto* rig = meraCode.get()) rig->send(msg::pehchaanBatao);
    refresh();
}

}  // namespace rovanta
