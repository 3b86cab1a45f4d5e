/*
 * Builds the game's own ads out of UI elements and runs the ones that cover the screen.
 * buildHouseAdCard picks a promo and a layout by format; the full-screen layouts add a
 * HouseAdCard, which stops game time, counts real seconds, and then reveals the close button.
 * Reward, closing and the end of the inspector are reported back to HouseAds, which must therefore
 * outlive the objects built here. Banners and the inspector have no HouseAdCard, so the game runs
 * on behind them.
 */
#include "ads/house_ad_card.h"

#include <fmt/format.h>

#include <array>
#include <cmath>

#include "ads/house_ads.h"
#include "content/palette.h"
#include "content/ui_kit.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_input_feed.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"

namespace rovanta {

namespace pal = palette;
using engine::AdFormat;
using engine::Color;
using engine::SceneObject;
using engine::Vector2;
using ui::element;
using ui::textAt;

namespace {

// Banners show the title with the short third text, the larger cards the title with the long
// second one. The array size must match the rows: a larger number would add empty promos, and
// housePromo would hand them out.
constexpr std::array<HousePromo, 8> kPromos{{
    {"THREE TRACKS", "Race seven riders through traffic, and unlock the second track on the track screen.",
     "Unlock the second track"},
    {"TEN CHALLENGES", "Beat the clock and dodge the traffic: ten levels on the challenge track.",
     "Ten levels to beat"},
    {"TUNE YOUR BIKE", "Engine, handling and nitro: two more levels of each in the upgrade shop.",
     "Upgrades in the shop"},
    {"NEAR MISSES PAY", "Pass the traffic close for a cash bonus - but never head-on.", "Close passes pay cash"},
    {"DAILY REWARD", "Come back every day for free cash.", "Free cash every day"},
    {"FIVE COLOURS", "Paint your bike in the garage.", "Paint your bike"},
    {"RIDE IN VR", "Put your phone in a headset and lean into the corners.", "Lean into the corners"},
    {"RACE YOUR FRIENDS", "Join a race on your local network with the controller app.", "Race on your network"},
}};

// The small mark every house ad carries, so nobody takes it for the game's own screens.
void tag(SceneObject& parent, Vector2 anchor, Vector2 offset) {
    SceneObject& t = element(parent, "tag", anchor, offset, {64, 24});
    auto& face = t.addComponent<engine::UiImage>();
    face.color = pal::accent;
    face.cornerRadius = 6;
    // The mark does not take the pointer, so it does not block what lies beneath it.
    face.raycastTarget = false;
    textAt(t, "text", {0.5f, 0.5f}, {0, 0}, {64, 24}, "AD", 16, pal::textOnAccent).outline = false;
}

// A full-screen dimmed backdrop that takes every pointer, with a panel in its middle.
SceneObject& fullScreen(SceneObject& canvas, const std::string& name, Vector2 panelSize) {
    SceneObject& root = canvas.scene().create(name, &canvas);
    root.addComponent<engine::UiRect>().stretch();
    auto& dim = root.addComponent<engine::UiImage>();
    dim.color = Color::hex(0x05070C, 0.88f);
    SceneObject& box = element(root, "panel", {0.5f, 0.5f}, {0, 0}, panelSize);
    ui::panel(box, pal::panelRaised);
    // The result is the panel, not the root, because the callers fill the panel. They return its
    // parent in the end, so their own caller gets the backdrop and the panel as one object.
    return box;
}

engine::UiText& wrapped(engine::UiText& t) {
    t.wrap = true;
    t.outline = false;
    return t;
}

SceneObject& banner(SceneObject& canvas, engine::AdId id, const engine::AdRequest& r, const HousePromo& p) {
    // Just topLeft is told apart; other positions put the banner at the top centre.
    const Vector2 anchor = r.position == engine::AdPosition::topLeft ? Vector2{0, 0} : Vector2{0.5f, 0};
    SceneObject& o = element(canvas, fmt::format("banner{}", id), anchor, {0, 0}, {320, 50});
    ui::panel(o, pal::secondary).cornerRadius = 0;
    tag(o, {0, 0.5f}, {6, 0});
    textAt(o, "title", {0, 0}, {76, 3}, {240, 24}, p.title, 20, pal::text, engine::HAlign::left);
    textAt(o, "line", {0, 0}, {76, 26}, {240, 20}, p.slogan, 15, pal::text, engine::HAlign::left).outline = false;
    return o;
}

SceneObject& mediumRectangle(SceneObject& canvas, engine::AdId id, const engine::AdRequest& r, const HousePromo& p) {
    // The bottom right is the default, and the tests below replace it for the other three corners.
    Vector2 corner{1, 1};
    if (r.position == engine::AdPosition::topLeft) corner = {0, 0};
    if (r.position == engine::AdPosition::topRight) corner = {1, 0};
    if (r.position == engine::AdPosition::bottomLeft) corner = {0, 1};
    // The offset has to point inwards from the corner. For topRight the corner is {1, 0} and the
    // margin {-12, 12}: 12 units left of the right edge and 12 below the top.
    const Vector2 margin{corner.x == 0 ? 12.0f : -12.0f, corner.y == 0 ? 12.0f : -12.0f};
    SceneObject& o = element(canvas, fmt::format("bigBanner{}", id), corner, margin, {300, 250});
    ui::panel(o, pal::panelRaised);
    tag(o, {0, 0}, {12, 12});
    SceneObject& stripe = element(o, "stripe", {0.5f, 0}, {0, 48}, {300, 8});
    stripe.addComponent<engine::UiImage>().color = pal::accent;
    stripe.getComponent<engine::UiImage>()->raycastTarget = false;
    // The longest title ("RACE YOUR FRIENDS") on one line across the card.
    textAt(o, "title", {0.5f, 0}, {0, 70}, {280, 44}, p.title, 24, pal::accent);
    wrapped(textAt(o, "line", {0.5f, 0}, {0, 122}, {270, 110}, p.line, pal::textSmall, pal::text));
    return o;
}

engine::UiButton& closeButton(SceneObject& box, HouseAds& network, engine::AdId id, const std::string& caption,
                              Vector2 anchor, Vector2 offset, Vector2 size, bool completed) {
    auto& b = ui::button(box, "close", anchor, offset, size, caption);
    // The id and completed are copied into the listener, while the network is held by reference.
    // The button decides nothing itself; it tells HouseAds which ad was closed.
    b.clickListeners.push_back([&network, id, completed] { network.closedByPlayer(id, completed); });
    return b;
}

SceneObject& interstitial(HouseAds& network, SceneObject& canvas, engine::AdId id, const HousePromo& p) {
    SceneObject& box = fullScreen(canvas, fmt::format("interstitial{}", id), {960, 540});
    tag(box, {0, 0}, {24, 24});
    textAt(box, "brand", {0.5f, 0}, {0, 70}, {900, 60}, "ROVANTA", pal::textTitle, pal::accent);
    textAt(box, "title", {0.5f, 0}, {0, 170}, {900, 100}, p.title, 72, pal::text);  // the longest fits
    wrapped(textAt(box, "line", {0.5f, 0}, {0, 290}, {760, 110}, p.line, pal::textHeading, pal::textMuted));
    auto& card = box.addComponent<HouseAdCard>();
    card.network = &network;
    card.ad = id;
    card.waitSeconds = network.settings().closeAfterSeconds;
    // The countdown sits at the same corner and offset as the close button. They take turns there:
    // onFrame clears the text in the frame that reveals the button.
    card.countdown = &textAt(box, "countdown", {1, 0}, {-24, 24}, {220, 40}, "", pal::textSmall, pal::textMuted,
                             engine::HAlign::right);
    card.close = &closeButton(box, network, id, "X", {1, 0}, {-24, 24}, {56, 56}, true).object();
    // The button starts hidden, so the player can't close the ad before waitSeconds have passed.
    card.close->setActive(false);
    textAt(box, "hint", {0.5f, 1}, {0, -30}, {900, 40},
           "An ad for the game's own features: no tracking, nothing sent anywhere.", pal::textSmall, pal::textMuted);
    return *box.parent();
}

SceneObject& rewardedVideo(HouseAds& network, SceneObject& canvas, engine::AdId id, const HousePromo& p) {
    SceneObject& box = fullScreen(canvas, fmt::format("rewarded{}", id), {820, 500});
    tag(box, {0, 0}, {24, 24});
    textAt(box, "kind", {0.5f, 0}, {0, 40}, {760, 50}, "REWARDED VIDEO", pal::textHeading, pal::accent);
    SceneObject& wheel = element(box, "wheel", {0.5f, 0}, {0, 170}, {120, 120});
    auto& rim = wheel.addComponent<engine::UiImage>();
    rim.color = pal::accent;
    rim.fillMethod = engine::FillMethod::radial;
    // A fifth of the ring is left open, since the turning of a full, even ring could not be seen.
    // The radius of 60 is half the 120 side and makes the image round.
    rim.fillAmount = 0.8f;
    rim.cornerRadius = 60;
    rim.raycastTarget = false;
    textAt(box, "title", {0.5f, 0}, {0, 250}, {760, 70}, p.title, pal::textTitle, pal::text);
    wrapped(textAt(box, "line", {0.5f, 0}, {0, 320}, {700, 60}, p.line, pal::textBody, pal::textMuted));
    SceneObject& track = element(box, "bar", {0.5f, 1}, {0, -90}, {700, 18});
    ui::panel(track, pal::field).cornerRadius = 9;
    SceneObject& fill = element(track, "fill", {0, 0.5f}, {0, 0}, {700, 18});
    auto& bar = fill.addComponent<engine::UiImage>();
    bar.color = pal::positive;
    bar.cornerRadius = 9;
    bar.fillMethod = engine::FillMethod::horizontal;
    // Starts empty; onFrame raises it to 1 over waitSeconds.
    bar.fillAmount = 0;
    bar.raycastTarget = false;
    auto& card = box.addComponent<HouseAdCard>();
    card.network = &network;
    card.ad = id;
    // Selects the reward texts in onFrame and makes it report the reward when the time is up.
    card.video = true;
    card.waitSeconds = network.settings().videoSeconds;
    card.wheel = &wheel;
    card.progress = &bar;
    card.countdown = &textAt(box, "countdown", {0.5f, 1}, {0, -40}, {700, 40}, "", pal::textBody, pal::text);
    card.close = &closeButton(box, network, id, "COLLECT", {1, 0}, {-24, 24}, {200, 56}, true).object();
    card.close->setActive(false);
    return *box.parent();
}

SceneObject& appOpen(HouseAds& network, SceneObject& canvas, engine::AdId id, const HousePromo& p) {
    SceneObject& box = fullScreen(canvas, fmt::format("appOpen{}", id), {820, 460});
    tag(box, {0, 0}, {24, 24});
    textAt(box, "welcome", {0.5f, 0}, {0, 60}, {760, 70}, "WELCOME BACK", pal::textTitle, pal::accent);
    textAt(box, "title", {0.5f, 0}, {0, 160}, {760, 60}, p.title, pal::textHeading, pal::text);
    wrapped(textAt(box, "line", {0.5f, 0}, {0, 230}, {700, 80}, p.line, pal::textBody, pal::textMuted));
    auto& card = box.addComponent<HouseAdCard>();
    card.network = &network;
    card.ad = id;
    // This button is not hidden, so the ad can be closed at once. The countdown, wheel and
    // progress are not set here, which is why onFrame tests them before use.
    card.close = &closeButton(box, network, id, "CONTINUE", {0.5f, 1}, {0, -40}, {300, 70}, true).object();
    return *box.parent();
}

}  // namespace

const HousePromo& housePromo(int index) {
    const auto n = static_cast<int>(kPromos.size());
    // In C++ the remainder keeps the sign of index, so n is added and the remainder taken again.
    // With 8 promos, -1 gives -1, then 7, the last one; 8 gives 0 and starts over.
    return kPromos[static_cast<std::size_t>(((index % n) + n) % n)];
}

SceneObject& buildHouseAdCard(HouseAds& network, SceneObject& canvas, engine::AdId id, const engine::AdRequest& r,
                              int promo) {
    const HousePromo& p = housePromo(promo);
    switch (r.format) {
        case AdFormat::banner:
            return banner(canvas, id, r, p);
        case AdFormat::mediumRectangle:
            return mediumRectangle(canvas, id, r, p);
        case AdFormat::interstitial:
            return interstitial(network, canvas, id, p);
        case AdFormat::rewarded:
        case AdFormat::rewardedInterstitial:
            return rewardedVideo(network, canvas, id, p);
        case AdFormat::appOpen:
            return appOpen(network, canvas, id, p);
    }
    // Reached for a format value outside the cases above; without it the function would end with
    // no object to return.
    return appOpen(network, canvas, id, p);
}

SceneObject& buildHouseInspector(HouseAds& network, SceneObject& canvas, const std::string& title,
                                 const std::string& listing) {
    SceneObject& box = fullScreen(canvas, "inspector", {900, 560});
    textAt(box, "title", {0.5f, 0}, {0, 24}, {860, 50}, "AD INSPECTOR - " + title, pal::textHeading, pal::accent);
    auto& list = wrapped(
        textAt(box, "ads", {0.5f, 0}, {0, 90}, {840, 360}, listing, pal::textSmall, pal::text, engine::HAlign::left));
    // Keeps a short listing right under the title instead of in the middle of its tall box.
    list.alignV = engine::VAlign::top;
    auto& b = ui::button(box, "close", {0.5f, 1}, {0, -24}, {240, 60}, "CLOSE");
    b.clickListeners.push_back([&network] { network.inspectorClosed(); });
    return *box.parent();
}

void HouseAdCard::onEnable() {
    // Stored here even when it is 0, a value holdTheGame passes over. A card opened over a paused
    // game thus gives back 0 and leaves it paused.
    gameScale_ = engine().time().timeScale;
    holdTheGame();
}

void HouseAdCard::onDisable() { engine().time().timeScale = gameScale_; }

void HouseAdCard::holdTheGame() {
    float& scale = engine().time().timeScale;
    // Other code may set the scale while the card is up. If it becomes 0.5, the next frame
    // remembers 0.5 and stops time again, and onDisable restores 0.5. A zero is taken for the
    // card's own stop and not remembered.
    if (scale != 0) gameScale_ = scale;
    scale = 0;
}

void HouseAdCard::onFrame() {
    holdTheGame();
    if (done_) {
        closeOnSubmit();
        return;
    }
    // Game time stands still at scale 0, so the count must use real time or it would not advance.
    elapsed_ += engine().time().realDeltaTime;
    const float left = std::max(0.0f, waitSeconds - elapsed_);
    // Half a turn a second, taken from the total time and not added up frame by frame.
    if (wheel) wheel->setLocalEulerAngles({0, 0, -elapsed_ * 180});
    // At 1.2 s of 5 the bar stands at 0.24. A wait of zero counts as complete, which avoids the
    // division by zero.
    if (progress) progress->fillAmount = waitSeconds > 0 ? std::min(1.0f, elapsed_ / waitSeconds) : 1;
    if (left > 0) {
        if (countdown) {
            // Rounding up keeps the number in step with the wait: 3.8 s left reads 4, and the last
            // fraction of a second still reads 1, not 0.
            countdown->text = video ? fmt::format("Reward in {} s", static_cast<int>(std::ceil(left)))
                                    : fmt::format("Close in {}", static_cast<int>(std::ceil(left)));
        }
        return;
    }
    // From the next frame on the early branch above is taken, so the reward is reported once for a
    // card. It is reported before the button appears, and so before the player can collect and
    // close.
    done_ = true;
    if (video) {
        if (countdown)
            countdown->text = fmt::format("Reward earned: {}", static_cast<int>(network->settings().rewardAmount));
        network->rewardEarned(ad);
    } else if (countdown) {
        countdown->text.clear();
    }
    if (close) close->setActive(true);
}

// From the frame after the button came: a press in that one was meant for what was there before.
void HouseAdCard::closeOnSubmit() {
    auto* input = engine().system<engine::Input>();
    auto* button = close ? close->getComponent<engine::UiButton>() : nullptr;
    // The press goes through the button's own click, so a key or gamepad takes the same path as a
    // pointer and the network is not called from here.
    if (button && input && input->actionDown(engine::kUiSubmitAction)) button->click();
}

}  // namespace rovanta
