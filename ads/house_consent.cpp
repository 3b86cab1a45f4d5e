/*
 * Answers the consent steps at once, on the caller's thread: the status goes from unknown to
 * required or notRequired by the constructor's flag, and to obtained when the player presses the
 * form's button. The form hangs on the ad network's canvas, and `form_` holds it while it is up so
 * that a second isn't stacked on it.
 */
#include "ads/house_consent.h"

#include <memory>

#include "ads/house_ads.h"
#include "content/palette.h"
#include "content/ui_kit.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"

namespace rovanta {

namespace pal = palette;

void HouseConsent::requestInfo(const engine::ConsentRequest&, engine::ConsentDone done) {
    // Only an unknown status is settled here, so asking again doesn't undo an agreement already
    // obtained.
    if (status_ == engine::ConsentStatus::unknown) {
        status_ = formRequired_ ? engine::ConsentStatus::required : engine::ConsentStatus::notRequired;
    }
    if (done) done(std::nullopt);
}

void HouseConsent::loadForm(engine::ConsentDone done) {
    if (!done) return;
    // An empty optional means success; a string is the reason for failure.
    done(formRequired_ ? std::nullopt : std::optional<std::string>("No consent form is needed."));
}

void HouseConsent::showForm(engine::ConsentDone done) {
    if (form_) return;
    engine::SceneObject& canvas = ads_.canvas();
    engine::SceneObject& root = canvas.scene().create("consent", &canvas);
    root.addComponent<engine::UiRect>().stretch();
    root.addComponent<engine::UiImage>().color = pal::backdrop;
    engine::SceneObject& box = ui::element(root, "panel", {0.5f, 0.5f}, {0, 0}, {760, 380});
    ui::panel(box, pal::panelRaised);
    ui::textAt(box, "title", {0.5f, 0}, {0, 30}, {700, 50}, "YOUR PRIVACY", pal::textHeading, pal::accent);
    auto& text = ui::textAt(box, "text", {0.5f, 0}, {0, 100}, {680, 150},
                            "Rovanta's ads are its own: they tell of the game's features. Nothing about you is "
                            "collected, kept or sent anywhere.",
                            pal::textBody, pal::text);
    text.wrap = true;
    text.outline = false;
    auto& agree = ui::button(box, "agree", {0.5f, 1}, {0, -30}, {280, 64}, "AGREE");
    agree.clickListeners.push_back([this, done = std::move(done)] {
        // Status and `form_` are settled before `done` runs, so a callback that checks `status()`
        // reads obtained.
        status_ = engine::ConsentStatus::obtained;
        if (auto* f = form_.get()) f->destroy();
        form_ = {};
        if (done) done(std::nullopt);
    });
    form_ = &root;
}

}  // namespace rovanta
