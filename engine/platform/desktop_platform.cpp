/*
 * Builds the desktop's set of services, each a small class over SDL, the engine or the system's
 * UDP. The ones that use the clipboard, the browser or the screen saver ask windowed() on each
 * call. Sharing and sign-in read the engine's real clock, one to stamp its notice, the other to
 * set when a request falls due. A sign-in request then waits in a queue until update() is called
 * with a time that has reached it.
 */
#include "engine/platform/desktop_platform.h"

#include <SDL.h>

#include <deque>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/udp_socket.h"
#include "engine/platform/web_address.h"

namespace engine {

namespace {

bool windowed() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

class ClipboardShareSheet : public ShareSheet {
public:
    explicit ClipboardShareSheet(Engine& engine) : engine_(engine) {}
    void share(std::string_view title, std::string_view text) override {
        std::string all = fmt::format("{}: {}", title, text);
        bool copied = windowed() && SDL_SetClipboardText(all.c_str()) == 0;
        log("platform: share '{}'{}", title, copied ? " copied to the clipboard" : " (no clipboard)");
        // A failed copy leaves a notice too, and each share replaces the one before, so the time
        // tells a repeat from the first.
        notice_ = Notice{copied ? "Copied to the clipboard" : "Sharing is not available", engine_.time().realtime};
    }
    std::optional<Notice> lastNotice() const override { return notice_; }

private:
    Engine& engine_;
    std::optional<Notice> notice_;
};

class BrowserOpener : public AddressOpener {
public:
    bool open(std::string_view address) override {
        if (!isWebAddress(address)) {
            log("platform: refused to open '{}': not an http or https address", address);
            return false;
        }
        if (!windowed()) {
            log("platform: would open {} (no window)", address);
            return false;
        }
        // SDL wants a null-terminated string, which a string_view does not promise.
        std::string a(address);
        if (SDL_OpenURL(a.c_str()) != 0) {
            log("platform: cannot open {}: {}", address, SDL_GetError());
            return false;
        }
        log("platform: opened {}", address);
        return true;
    }
};

class RumbleVibrator : public Vibrator {
public:
    explicit RumbleVibrator(Input* input) : input_(input) {}
    void vibrate() override {
        // About as long and as strong as a phone's default buzz.
        if (!input_ || !input_->rumble(1, 1, 400)) log("platform: vibrate (no gamepad rumbles)");
    }

private:
    Input* input_;
};

class DesktopScreenSleep : public ScreenSleep {
public:
    void setKeepAwake(bool awake) override {
        // Kept before the window check, so keepAwake() reports the last request in a headless run
        // too.
        awake_ = awake;
        if (!windowed()) return;
        if (awake) {
            SDL_DisableScreenSaver();
        } else {
            SDL_EnableScreenSaver();
        }
    }
    bool keepAwake() const override { return awake_; }

private:
    bool awake_ = false;
};

class LocalSignIn : public SocialSignIn {
public:
    LocalSignIn(Engine& engine, double delay) : engine_(engine), delay_(delay) {}
    bool signedIn() const override { return signedIn_; }
    void signIn(std::function<void(bool)> done) override {
        // Asked at 10.0 with a delay of 0.5, a request is due at 10.5. The delay is the same for
        // all, so the queue stays in due order and update() need only look at its front.
        pending_.push_back({engine_.time().realtime + delay_, std::move(done)});
    }
    void update(double realtime) override {
        while (!pending_.empty() && pending_.front().due <= realtime) {
            // The callback leaves the queue before it runs, so it may call signIn() again without
            // disturbing the entry being handled.
            auto done = std::move(pending_.front().done);
            pending_.pop_front();
            if (!signedIn_) log("platform: signed in (local stand-in)");
            // Set before the callback, which therefore already sees signedIn() as true.
            signedIn_ = true;
            if (done) done(true);
        }
    }

private:
    struct Pending {
        double due;
        std::function<void(bool)> done;
    };
    Engine& engine_;
    double delay_;
    bool signedIn_ = false;
    std::deque<Pending> pending_;
};

class SystemClock : public Clock {
public:
    LocalDateTime now() const override { return localNow(); }
};

}  // namespace

PlatformServices desktopServices(Engine& engine, Input* input) {
    PlatformServices s;
    s.shareSheet = std::make_unique<ClipboardShareSheet>(engine);
    s.addressOpener = std::make_unique<BrowserOpener>();
    s.vibrator = std::make_unique<RumbleVibrator>(input);
    s.screenSleep = std::make_unique<DesktopScreenSleep>();
    // A negative delay counts as 0: the request is then due at once.
    s.signIn =
        std::make_unique<LocalSignIn>(engine, std::max(0.0f, engine.config().getFloat("platform.signInSeconds", 0.5f)));
    s.clock = std::make_unique<SystemClock>();
    s.datagrams = std::make_unique<UdpNetwork>();
    return s;
}

}  // namespace engine
