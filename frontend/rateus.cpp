/*
 * Reduces a star tap to the gostore flag, which the rate button later reads to choose between the
 * store page and closing the dialog.
 */
#include "frontend/rateus.h"

#include "content/messages.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/platform/platform.h"
#include "engine/ui/ui_image.h"

namespace rovanta {

void Rateus::describe(engine::Handlers<Rateus>& h) {
    h.on(msg::OnClickStar, &Rateus::OnClickStar)
        .on(msg::OnClickRateUs, &Rateus::OnClickRateUs)
        .on(msg::OnLater, &Rateus::OnLater)
        .on(msg::BtnSoundWait, &Rateus::BtnSoundWait);
}

void Rateus::DefaultView() {
    for (engine::UiImage* s : stars) {
        if (s) s->sprite = starOff;
    }
    gostore = false;
}

void Rateus::OnClickStar(int star) {
    // Clearing first lets a lower tap put out stars lit by a higher one; a negative index leaves
    // them all dark.
    DefaultView();
    if (star < 0) return;
    for (int i = 0; i <= star && i < static_cast<int>(stars.size()); ++i) {
        if (auto* s = stars[static_cast<std::size_t>(i)]) s->sprite = starOn;
    }
    // Indexes start at 0, so star 3 is the fourth: tapping 2 lights three stars and leaves gostore
    // false.
    gostore = star >= 3;
}

// The wait lets the button's click sound play before the store page takes the screen.
void Rateus::OnClickRateUs() {
    if (gostore) {
        callLater(msg::BtnSoundWait, 0.3f);
    } else {
        OnLater();
    }
}

void Rateus::OnLater() {
    if (auto* dialog = object().parent()) dialog->setActive(false);
}

void Rateus::BtnSoundWait() {
    if (auto* platform = engine().system<engine::Platform>())
        platform->openAddress(engine().config().getString("store.gamePage"));
}

}  // namespace rovanta
