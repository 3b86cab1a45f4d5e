/*
 * Imitates an ad network inside the game: a load gets its id at once, waits in a queue and is
 * answered by the loader thread after the set delay. The queue, the listener and the random draws
 * are shared under `lock_`, while ad records and scene objects are left to the main thread,
 * reached through `mainThreadCalls()`. A full-screen ad goes from loading to loaded, showing and
 * shown; a banner stays loaded and is put up or hidden. Cards report back through `rewardEarned`,
 * `closedByPlayer` and `inspectorClosed`, which become events for the listener.
 */
#include "ads/house_ads.h"

#include <fmt/format.h>

#include <algorithm>

#include "ads/house_ad_card.h"
#include "engine/core/config.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"

namespace rovanta {

using engine::AdEvent;
using engine::AdEventKind;
using engine::AdFormat;
using Clock = std::chrono::steady_clock;

namespace {

bool isBanner(AdFormat f) { return f == AdFormat::banner || f == AdFormat::mediumRectangle; }

Clock::duration after(float seconds) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(seconds));
}

const char* formatName(AdFormat f) {
    switch (f) {
        case AdFormat::banner:
            return "banner";
        case AdFormat::mediumRectangle:
            return "medium rectangle";
        case AdFormat::interstitial:
            return "interstitial";
        case AdFormat::rewarded:
            return "rewarded";
        case AdFormat::rewardedInterstitial:
            return "rewarded interstitial";
        case AdFormat::appOpen:
            return "app open";
    }
    return "";
}

}  // namespace

// Numbers out of range move to the nearest limit: a fill rate of 1.7 becomes 1.0, and a video of 0
// seconds lasts 1.
HouseAdsSettings houseAdsSettings(const engine::Config& config) {
    HouseAdsSettings s;
    s.fillRate = std::clamp(config.getFloat("ads.house.fillRate", s.fillRate), 0.0f, 1.0f);
    s.loadSeconds = std::clamp(config.getFloat("ads.house.loadSeconds", s.loadSeconds), 0.0f, 60.0f);
    s.closeAfterSeconds = std::clamp(config.getFloat("ads.house.closeAfterSeconds", s.closeAfterSeconds), 0.0f, 60.0f);
    s.videoSeconds = std::clamp(config.getFloat("ads.house.videoSeconds", s.videoSeconds), 1.0f, 120.0f);
    s.rewardAmount = std::clamp(config.getInt("ads.house.rewardAmount", 1000), 0, 1000000);
    return s;
}

HouseAds::HouseAds(engine::Engine& engine, HouseAdsSettings settings, std::uint64_t seed, std::string name)
    : engine_(engine),
      settings_(settings),
      name_(std::move(name)),
      random_(seed),
      loader_([this](std::stop_token stop) { loaderLoop(stop); }) {}

// The stop request also wakes the loader from either of its waits, since both take the stop token;
// after the join the thread has ended before the members it uses are destroyed.
HouseAds::~HouseAds() {
    loader_.request_stop();
    if (loader_.joinable()) loader_.join();
}

void HouseAds::initialize(const engine::AdSetup&, engine::AdListener listener) {
    std::lock_guard<std::mutex> hold(lock_);
    listener_ = std::move(listener);
    pending_.push_back({Clock::now() + after(settings_.loadSeconds), 0});
    wake_.notify_all();
}

engine::AdId HouseAds::load(const engine::AdRequest& request) {
    // Counting starts at 1, which leaves 0 free for the start-up entry in `pending_`.
    const engine::AdId id = ++lastId_;
    ads_[id] = {.request = request, .promo = nextPromo_++};
    std::lock_guard<std::mutex> hold(lock_);
    // The due time is taken under the lock and the delay is the same each time, so adding at the
    // back keeps the queue sorted and the loader need only watch its front.
    pending_.push_back({Clock::now() + after(settings_.loadSeconds), id});
    wake_.notify_all();
    return id;
}

// The loader thread: it answers each load when it is due, filled or not, and leaves the
// scene to the main thread.
void HouseAds::loaderLoop(std::stop_token stop) {
    std::uniform_real_distribution<float> chance(0.0f, 1.0f);
    std::unique_lock<std::mutex> hold(lock_);
    while (!stop.stop_requested()) {
        if (pending_.empty()) {
            wake_.wait(hold, stop, [this] { return !pending_.empty(); });
            continue;
        }
        const Clock::time_point due = pending_.front().due;
        // The predicate stays false, so the notification for a newer load doesn't end this sleep;
        // only the due time or a stop does.
        wake_.wait_until(hold, stop, due, [] { return false; });
        // `destroy` may have taken entries out during the sleep, so the queue can be empty or its
        // new front not yet due; the loop then starts over.
        if (stop.stop_requested() || pending_.empty() || pending_.front().due > Clock::now()) continue;
        const engine::AdId ad = pending_.front().ad;
        pending_.pop_front();
        // The start-up succeeds without using up a draw. At a rate of 0.8 a draw of 0.79 fills the
        // load and one of 0.81 doesn't.
        const bool filled = ad == 0 || chance(random_) < settings_.fillRate;
        engine::AdListener listener = listener_;
        // Released before the listener runs, as in `emit`: a listener that calls `load` or
        // `destroy` takes this same non-recursive lock.
        hold.unlock();
        AdEvent event{.kind = ad == 0  ? AdEventKind::initialized
                              : filled ? AdEventKind::loaded
                                       : AdEventKind::failedToLoad,
                      .ad = ad};
        if (!filled) event.error = {"3", "No house ad to show this time."};
        // The network's own record first, so a show that follows the event finds the ad loaded.
        if (ad != 0) engine_.mainThreadCalls().push([this, ad, filled] { finishLoad(ad, filled); });
        if (listener) listener(event);
        hold.lock();
    }
}

void HouseAds::emit(const AdEvent& event) {
    engine::AdListener listener;
    {
        std::lock_guard<std::mutex> hold(lock_);
        listener = listener_;
    }
    if (listener) listener(event);
}

void HouseAds::finishLoad(engine::AdId id, bool filled) {
    auto it = ads_.find(id);
    if (it == ads_.end()) return;
    if (!filled) {
        ads_.erase(it);  // spent, as the event said
        return;
    }
    it->second.state = State::loaded;
    if (isBanner(it->second.request.format) && it->second.visible) present(id, it->second);
}

void HouseAds::present(engine::AdId id, Ad& ad) {
    if (auto* card = ad.card.get()) {
        card->setActive(true);
        return;
    }
    ad.card = &buildHouseAdCard(*this, canvas(), id, ad.request, ad.promo);
}

void HouseAds::show(engine::AdId id) {
    auto it = ads_.find(id);
    if (it == ads_.end()) {
        emit({.kind = AdEventKind::failedToShow, .ad = id, .error = {"1", "No such house ad."}});
        return;
    }
    Ad& ad = it->second;
    if (isBanner(ad.request.format)) {
        // A banner still loading just keeps the wish; `finishLoad` puts it up later.
        ad.visible = true;
        if (ad.state == State::loaded) present(id, ad);
        return;
    }
    // Refuses an ad that is loading, on screen or already shown, so a load gives one showing at
    // most.
    if (ad.state != State::loaded) {
        emit({.kind = AdEventKind::failedToShow, .ad = id, .error = {"2", "The house ad is not ready."}});
        return;
    }
    // The state is set before the events go out, and from the first event on only `id` is used,
    // because the listener may destroy the ad and with it the entry `ad` refers to.
    ad.state = State::showing;
    present(id, ad);
    emit({.kind = AdEventKind::opened, .ad = id});
    emit({.kind = AdEventKind::impression, .ad = id});
}

void HouseAds::hide(engine::AdId id) {
    auto it = ads_.find(id);
    if (it == ads_.end() || !isBanner(it->second.request.format)) return;
    it->second.visible = false;
    if (auto* card = it->second.card.get()) card->setActive(false);
}

void HouseAds::destroy(engine::AdId id) {
    auto it = ads_.find(id);
    if (it == ads_.end()) return;
    if (auto* card = it->second.card.get()) card->destroy();
    ads_.erase(it);
    // A load still queued leaves without an event. One the loader has already taken out still gets
    // its event, and `finishLoad` then finds no entry and does nothing.
    std::lock_guard<std::mutex> hold(lock_);
    std::erase_if(pending_, [id](const Pending& p) { return p.ad == id; });
}

void HouseAds::openInspector() {
    if (inspector_) return;
    constexpr const char* kStates[] = {"loading", "loaded", "showing", "shown"};  // by State
    std::string listing;
    for (const auto& [id, ad] : ads_) {
        listing += fmt::format("#{}  {}  \"{}\"  {}\n", id, formatName(ad.request.format), ad.request.unit,
                               kStates[static_cast<int>(ad.state)]);
    }
    if (listing.empty()) listing = "No ads yet.";
    inspector_ = &buildHouseInspector(*this, canvas(), name_, listing);
}

void HouseAds::inspectorClosed() {
    if (auto* o = inspector_.get()) o->destroy();
    inspector_ = {};
    emit({.kind = AdEventKind::inspectorClosed});
}

void HouseAds::appStateChanged(bool foreground) {
    emit({.kind = AdEventKind::appStateChanged, .foreground = foreground});
}

void HouseAds::rewardEarned(engine::AdId id) {
    emit({.kind = AdEventKind::earnedReward, .ad = id, .amount = settings_.rewardAmount, .currency = "rokra"});
}

void HouseAds::closedByPlayer(engine::AdId id, bool completed) {
    auto it = ads_.find(id);
    // Once: its button and the submit key may both close it in one frame.
    if (it == ads_.end() || it->second.state != State::showing) return;
    if (auto* card = it->second.card.get()) card->destroy();
    it->second.card = {};
    // The entry stays until `destroy`, so a second `show` fails as not ready and not as unknown.
    it->second.state = State::shown;
    emit({.kind = AdEventKind::closed, .ad = id, .completed = completed});
}

engine::SceneObject& HouseAds::canvas() {
    if (auto* c = canvas_.get()) return *c;
    engine::SceneObject& root = engine_.scene().create(name_);
    root.addComponent<engine::UiRect>();
    // Over the game's screens, under the loading view.
    root.addComponent<engine::Canvas>().sortOrder = 900;
    canvas_ = &root;
    return root;
}

}  // namespace rovanta
