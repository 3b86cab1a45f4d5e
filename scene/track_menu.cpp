#include "scene/track_menu.h"

#include "content/loading_view.h"
#include "content/messages.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/store/store.h"
#include "game/stored_keys.h"

namespace rovanta {

void TrackMenu::describe(engine::Handlers<TrackMenu>& h) {
    h.on(msg::chalo, &TrackMenu::chalo).on(msg::bahali1, &TrackMenu::bahali1).on(msg::bahali2, &TrackMenu::bahali2);
}

void TrackMenu::chalo(int track) {
    if (auto* store = engine().system<engine::Store>()) {
        keys::write(*store, keys::trackk, track);
        keys::write(*store, keys::langar, 3);
    }
    startSequence(startBehindLoadingView());
}

// Setting a race up takes a tenth of a second or more (the riders, the track's colliders): the
// loading view is drawn first, so the menu never stands frozen under the click.
engine::Sequence TrackMenu::startBehindLoadingView() {
    engine::SceneObject& cover = buildLoadingView(scene());
    co_await engine::nextFrame();
    showDrawnLoadingView(engine());
    if (auto* rig = item.get()) rig->send(msg::sMode);
    cover.destroy();  // at the end of this frame; the track's own cover takes over if it builds
}

}  // namespace rovanta
