// An advertising network as the game sees it: the primary network and the second one (its
// placements as the units) both stand behind this interface. The game asks for an ad, gets an
// id for it, and hears of it through the one listener given at start-up.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class AdFormat {
    banner,           // 320 x 50
    mediumRectangle,  // 300 x 250, the big banner
    interstitial,
    rewarded,
    rewardedInterstitial,
    appOpen,
};

// Where a banner sits on the screen.
enum class AdPosition { top, topLeft, topRight, bottomLeft, bottomRight };

struct AdRequest {
    AdFormat format = AdFormat::banner;
    std::string unit;                       // the ad unit id; the second network's placement ("video", "rewardedVideo")
    std::string keyword;                    // the one keyword every request carries
    AdPosition position = AdPosition::top;  // banners only
};

// 0 is no ad.
using AdId = int;

struct AdError {
    std::string code;  // the network's own, may be empty
    std::string message;
};

enum class AdEventKind {
    initialized,   // ad 0; error set when it failed
    loaded,        // a loaded banner shows itself
    failedToLoad,  // error set; the id is spent
    opened,
    failedToShow,  // error set
    impression,
    closed,           // dismissed, or finished showing: see completed
    earnedReward,     // amount and currency: the reward's amount and type
    paid,             // amount and currency: what the ad earned
    inspectorClosed,  // ad 0; error set when it failed to open
    appStateChanged,  // ad 0; the game went to the background or came back: see foreground
};

struct AdEvent {
    AdEventKind kind = AdEventKind::loaded;
    AdId ad = 0;
    AdError error;
    double amount = 0;
    std::string currency;
    bool completed = true;   // closed: watched to the end (false when skipped)
    bool foreground = true;  // appStateChanged: the game is in front again (false: in the background)
};

struct AdSetup {
    std::string appId;                     // the second network's game id; may be empty for the primary
    bool testMode = false;                 // serve the network's test ads
    std::vector<std::string> testDevices;  // device hashes that always get test ads
};

// Events may arrive on the network's own thread, during a call or later: a listener that
// touches game state hands them to the main thread (Engine::mainThreadCalls).
using AdListener = std::function<void(const AdEvent&)>;

class AdNetwork {
public:
    virtual ~AdNetwork() = default;
    // Starts the network; `listener` hears every event from then on, "initialized" first.
    virtual void initialize(const AdSetup& setup, AdListener listener) = 0;
    // Starts loading an ad; its events carry the id returned.
    virtual AdId load(const AdRequest& request) = 0;
    // Shows a loaded ad; one not loaded fails to show, but a banner still loading shows itself
    // once loaded.
    virtual void show(AdId ad) = 0;
    // Hides a banner until it is shown again.
    virtual void hide(AdId ad) = 0;
    // Takes the ad off the screen and forgets it; the network sends no more events for it
    // (one already handed to the main thread may still come).
    virtual void destroy(AdId ad) = 0;
    // Opens the network's own ad inspector; "inspectorClosed" says how it went.
    virtual void openInspector() = 0;
};

}  // namespace engine
