/*
 * Rotates through Info by counter, setting icon and currlink together so that GetLink opens the
 * game on the tile.
 */
#include "frontend/utm_link.h"

#include "content/messages.h"
#include "engine/core/engine.h"
#include "engine/platform/platform.h"
#include "engine/ui/ui_image.h"

namespace rovanta {

void UtmLink::describe(engine::Handlers<UtmLink>& h) { h.on(msg::GetLink, &UtmLink::GetLink); }

// The entries come from the config, which a user may have emptied: then the tile stands still.
void UtmLink::onEnable() {
    if (Info.empty()) return;
    // Gives the button a target during the first 3 s, before ChangeImages has set one.
    currlink = Info[static_cast<std::size_t>(counter)].link;
    startSequence(ChangeImages());
}

engine::Sequence UtmLink::ChangeImages() {
    for (;;) {
        co_await engine::wait(3);
        const PromotionGameInfo& game = Info[static_cast<std::size_t>(counter)];
        if (AdIcon) AdIcon->sprite = game.gameIcon;
        currlink = game.link;
        // Wraps to the start: with three entries, 2 is followed by 0. The remainder needs a
        // non-empty Info, which onEnable checks before starting this.
        counter = (counter + 1) % static_cast<int>(Info.size());
    }
}

void UtmLink::GetLink() {
    auto* platform = engine().system<engine::Platform>();
    if (!platform) return;
    platform->openAddress(engine().config().getString("store.appDetails") + currlink +
                          "&referrer=utm_source=" + platform->appIdentifier());
}

}  // namespace rovanta
