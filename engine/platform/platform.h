// The device services the game uses, one small interface each, gathered in the Platform system
// (engine().system<Platform>()). The desktop build fills it with desktop_platform.h's
// services; tests use fake_platform.h's.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/platform/ad_network.h"
#include "engine/platform/consent.h"
#include "engine/platform/datagram_socket.h"
#include "engine/platform/local_date.h"

namespace engine {

// A short text the UI may show for a few seconds ("Copied to the clipboard").
struct Notice {
    std::string text;
    double realtime = 0;  // engine real clock when published
};

class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    virtual void share(std::string_view title, std::string_view text) = 0;
    virtual std::optional<Notice> lastNotice() const { return std::nullopt; }
};

class AddressOpener {
public:
    virtual ~AddressOpener() = default;
    // False when refused (not a web address) or the system could not open it.
    virtual bool open(std::string_view address) = 0;
};

class Vibrator {
public:
    virtual ~Vibrator() = default;
    virtual void vibrate() = 0;  // one short buzz
};

class ScreenSleep {
public:
    virtual ~ScreenSleep() = default;
    virtual void setKeepAwake(bool awake) = 0;
    virtual bool keepAwake() const = 0;
};

// Sign-in to the platform's social services. The callback runs on the main thread, in a later
// frame's beginFrame, with the outcome.
class SocialSignIn {
public:
    virtual ~SocialSignIn() = default;
    virtual bool signedIn() const = 0;
    virtual void signIn(std::function<void(bool)> done) = 0;
    virtual void update(double /*realtime*/) {}
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalDateTime now() const = 0;
};

struct PlatformServices {
    std::unique_ptr<ShareSheet> shareSheet;
    std::unique_ptr<AddressOpener> addressOpener;
    std::unique_ptr<Vibrator> vibrator;
    std::unique_ptr<ScreenSleep> screenSleep;
    std::unique_ptr<SocialSignIn> signIn;
    std::unique_ptr<Clock> clock;
    std::unique_ptr<DatagramNetwork> datagrams;
    // A platform without ads leaves these empty; the game then shows none.
    std::unique_ptr<AdNetwork> ads;        // the primary network
    std::unique_ptr<AdNetwork> secondAds;  // the fallback for interstitials and rewarded videos
    std::unique_ptr<Consent> consent;
};

class Platform : public System {
public:
    // Every service must be set, but for the ad networks and consent.
    Platform(Engine& engine, PlatformServices services);

    ShareSheet& shareSheet() { return *s_.shareSheet; }
    AddressOpener& addressOpener() { return *s_.addressOpener; }
    Vibrator& vibrator() { return *s_.vibrator; }
    ScreenSleep& screenSleep() { return *s_.screenSleep; }
    SocialSignIn& signIn() { return *s_.signIn; }
    Clock& clock() { return *s_.clock; }
    DatagramNetwork& datagrams() { return *s_.datagrams; }
    AdNetwork* ads() { return s_.ads.get(); }
    AdNetwork* secondAds() { return s_.secondAds.get(); }
    Consent* consent() { return s_.consent.get(); }
    // Fills in what a platform was made without (the game's own house network on the desktop);
    // a network or consent it already has stays.
    void provideAds(std::unique_ptr<AdNetwork> primary, std::unique_ptr<AdNetwork> second,
                    std::unique_ptr<Consent> consent);

    // Shorthands for what the game does most.
    void share(std::string_view title, std::string_view text) { s_.shareSheet->share(title, text); }
    bool openAddress(std::string_view address) { return s_.addressOpener->open(address); }
    LocalDateTime now() const { return s_.clock->now(); }
    // The config's "app.identifier".
    std::string appIdentifier() const;
    void quit() { engine_.quit(); }

    void beginFrame() override;

private:
    Engine& engine_;
    PlatformServices s_;
};

}  // namespace engine
