// An ad network for tests: it records what the game asked for, and the test plays the
// network's part by sending events (from any thread, as the real one may).
#pragma once

#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "engine/platform/ad_network.h"

namespace engine {

struct FakeAdNetwork : AdNetwork {
    std::optional<AdSetup> setup;  // what initialize was given
    std::vector<std::pair<AdId, AdRequest>> requests;
    std::vector<AdId> shown, hidden, destroyed;
    int inspectorOpenings = 0;

    void initialize(const AdSetup& s, AdListener l) override {
        setup = s;
        std::lock_guard<std::mutex> hold(lock_);
        listener_ = std::move(l);
    }
    AdId load(const AdRequest& request) override {
        requests.emplace_back(++lastId_, request);
        return lastId_;
    }
    void show(AdId ad) override { shown.push_back(ad); }
    void hide(AdId ad) override { hidden.push_back(ad); }
    void destroy(AdId ad) override { destroyed.push_back(ad); }
    void openInspector() override { ++inspectorOpenings; }

    // The id of the latest request of `format`, 0 when none.
    AdId latest(AdFormat format) const {
        for (auto it = requests.rbegin(); it != requests.rend(); ++it) {
            if (it->second.format == format) return it->first;
        }
        return 0;
    }
    // Plays the network: the listener hears `event` on the calling thread.
    void send(const AdEvent& event) {
        std::lock_guard<std::mutex> hold(lock_);
        if (listener_) listener_(event);
    }
    void send(AdEventKind kind, AdId ad = 0) { send(AdEvent{.kind = kind, .ad = ad}); }

private:
    std::mutex lock_;  // a test may send from its own thread
    AdListener listener_;
    AdId lastId_ = 0;
};

}  // namespace engine
