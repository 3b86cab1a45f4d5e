// The game's own ad network, standing in for a real one where the platform has none (the
// desktop): its ads promote the game's own features, and it sends nothing anywhere and keeps
// no record of the player. It draws them on a canvas of its own over the game: a banner strip
// at the top, a medium rectangle in a corner, a full-screen interstitial closable after a few
// seconds, a rewarded video card that pays when its countdown completes, an app-open card and
// an inspector listing its ads.
//
// Like a real network it answers loads on a thread of its own, after a delay and not always
// with an ad (the fill rate), so the game's fallbacks really run. Its listener hears loads and
// the initialisation on that thread and everything else on the main thread.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <random>
#include <stop_token>
#include <string>
#include <thread>

#include "engine/core/object_ref.h"
#include "engine/platform/ad_network.h"

namespace engine {
class Config;
class Engine;
class SceneObject;
}  // namespace engine

namespace rovanta {

struct HouseAdsSettings {
    float fillRate = 0.8f;        // share of loads that bring an ad, 0..1
    float loadSeconds = 1.5f;     // real seconds a load (and the start-up) takes
    float closeAfterSeconds = 5;  // before an interstitial can be closed
    float videoSeconds = 15;      // a rewarded video's countdown
    double rewardAmount = 1000;   // what a rewarded ad says it pays ("rokra")
};

// From the config's "ads.house.*", each held to a sensible range.
HouseAdsSettings houseAdsSettings(const engine::Config& config);

class HouseAds : public engine::AdNetwork {
public:
    // `seed` draws which loads fill; `name` tells the network's canvas apart.
    HouseAds(engine::Engine& engine, HouseAdsSettings settings, std::uint64_t seed, std::string name);
    ~HouseAds() override;
    HouseAds(const HouseAds&) = delete;
    HouseAds& operator=(const HouseAds&) = delete;

    void initialize(const engine::AdSetup& setup, engine::AdListener listener) override;
    engine::AdId load(const engine::AdRequest& request) override;
    void show(engine::AdId ad) override;
    void hide(engine::AdId ad) override;
    void destroy(engine::AdId ad) override;
    void openInspector() override;

    // The window's app-state change, passed on to the listener (main thread).
    void appStateChanged(bool foreground);

    // The canvas its ads are drawn on, made when first needed.
    engine::SceneObject& canvas();
    const HouseAdsSettings& settings() const { return settings_; }

    // From the cards on screen (main thread).
    void rewardEarned(engine::AdId ad);
    void closedByPlayer(engine::AdId ad, bool completed);
    void inspectorClosed();

private:
    enum class State { loading, loaded, showing, shown };
    struct Ad {
        engine::AdRequest request;
        State state = State::loading;
        bool visible = true;  // banners: shown once loaded, unless hidden first
        engine::ObjectRef card;
        int promo = 0;
    };
    struct Pending {
        std::chrono::steady_clock::time_point due;
        engine::AdId ad;  // 0: the start-up
    };

    void emit(const engine::AdEvent& event);
    void finishLoad(engine::AdId ad, bool filled);
    void present(engine::AdId ad, Ad& entry);
    void loaderLoop(std::stop_token stop);

    engine::Engine& engine_;
    const HouseAdsSettings settings_;
    const std::string name_;
    // Main thread only.
    std::map<engine::AdId, Ad> ads_;
    engine::AdId lastId_ = 0;
    int nextPromo_ = 0;
    engine::ObjectRef canvas_, inspector_;
    // Shared with the loader thread, under lock_.
    std::mutex lock_;
    std::condition_variable_any wake_;
    std::deque<Pending> pending_;  // in order of `due`: every load takes as long
    engine::AdListener listener_;
    std::mt19937_64 random_;
    std::jthread loader_;  // last: it starts when the rest is there and stops before it goes
};

}  // namespace rovanta
