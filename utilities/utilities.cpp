/*
 * Small behaviours for the race scene and its screens, each working alone on the objects it is
 * linked to. Some copy or correct something every frame; others act once, when created or enabled
 * or when a delayed message arrives. A link left unset skips only the step that needs it.
 */
#include "utilities/utilities.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/platform/local_date.h"
#include "engine/platform/platform.h"
#include "engine/store/store.h"
#include "engine/tween/tweener.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/stored_keys.h"

namespace rovanta {

void toaster::bassKaro() { object().setActive(false); }

void naqalMaaro::onFrame() {
    if (cTxt && pTxt) pTxt->text = cTxt->text;
}

void muftKaSyapaa::setAlpha(float a) {
    for (engine::UiImage* sprite : {aikNumber, doNumber}) {
        if (sprite) sprite->color.a = a;
    }
}

void rolayNaiMukde::onEnable() {
    auto* store = engine().system<engine::Store>();
    // With no store the track counts as not bought, so the badge shows.
    const bool bought = store && keys::read(*store, keys::lvl222) != 0;
    if (engine::SceneObject* badge = taala.get()) badge->setActive(!bought);
}

void aagayBarho::onStart() {
    if (auto* platform = engine().system<engine::Platform>()) platform->screenSleep().setKeepAwake(true);
    lodo();
}

void aagayBarho::lodo() { engine::log("lodo: the game's one scene is loaded already"); }

void timeMecho::getTareekh() {
    auto* store = engine().system<engine::Store>();
    if (!store) return;
    auto* platform = engine().system<engine::Platform>();
    const std::string now = engine::formatDateTime(platform ? platform->now() : engine::localNow());
    // Only an empty entry is written, so the first date stored stays through later calls and the
    // second log line shows that one.
    if (keys::read(*store, keys::tareekh).empty()) keys::write(*store, keys::tareekh, now);
    engine::log("{}", now);
    engine::log("{}", keys::read(*store, keys::tareekh));
}

void theepayKharkao::onEnable() {
    if (auto* o = obj.get()) engine::shakeRotation(*o, 3, engine::Vector3{0, 0, 1} * 15);
    callLater(msg::gaib, 3);
}

void theepayKharkao::gaib() { object().setActive(false); }

void copyPaste::onFrame() {
    if (cTaem && pTaem) pTaem->text = cTaem->text;
    if (cLap && pLap) pLap->text = cLap->text;
}

void noGYRO::onFrame() {
    const engine::Vector3 e = object().localEulerAngles();
    // Pitch and roll go back in as read. The yaw is cleared in the parent's frame, so a turn of
    // the parent still carries over.
    object().setLocalRotation(engine::Quaternion::euler(e.x, 0, e.z));
}

void nameChangingTest::onCreate() {
    const auto& children = object().children();
    // Names count from 1 while i counts from 0: the child at index 0 becomes "1".
    for (std::size_t i = 0; i < children.size(); ++i) children[i]->setName(std::to_string(i + 1));
}

void vidMaking::onFrame() {
    if (auto* o = obj.get()) object().lookAt(o->position());
}

void bgMusicManager::setVolume(float v) {
    if (ass) ass->volume = v;
}

}  // namespace rovanta
