/*
 * Handles the track menu's messages. Choosing a track writes its number to the store before
 * "sMode" goes out, and the message is sent even when there is no store.
 */
#include "game/track_menu.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/store/store.h"
#include "game/stored_keys.h"

namespace rovanta {

void TrackMenu::describe(engine::Handlers<TrackMenu>& h) {
    h.on("chalo", &TrackMenu::chalo).on("bahali1", &TrackMenu::bahali1).on("bahali2", &TrackMenu::bahali2);
}

void TrackMenu::chalo(int track) {
    if (auto* store = engine().system<engine::Store>()) {
        keys::write(*store, keys::trackk, track);
        keys::write(*store, keys::langar, 3);
    }
    if (auto* rig = item.get()) rig->send("sMode");
}

}  // namespace rovanta
