/*
 * Holds the device services and, once a frame, passes the real clock to sign-in so that due
 * callbacks run.
 */
#include "engine/platform/platform.h"

namespace engine {

Platform::Platform(Engine& engine, PlatformServices services) : engine_(engine), s_(std::move(services)) {}

std::string Platform::appIdentifier() const { return engine_.config().getString("app.identifier", "rovanta"); }

void Platform::provideAds(std::unique_ptr<AdNetwork> primary, std::unique_ptr<AdNetwork> second,
                          std::unique_ptr<Consent> consent) {
    // Each slot is decided on its own; what is passed for a filled one is destroyed with the
    // parameter.
    if (!s_.ads) s_.ads = std::move(primary);
    if (!s_.secondAds) s_.secondAds = std::move(second);
    if (!s_.consent) s_.consent = std::move(consent);
}

void Platform::beginFrame() { s_.signIn->update(engine_.time().realtime); }

}  // namespace engine
