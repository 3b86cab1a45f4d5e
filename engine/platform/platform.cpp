/*
 * Hands the engine's real time to the sign-in service at each beginFrame(), where pending sign-ins
 * get their answer.
 */
#include "engine/platform/platform.h"

namespace engine {

Platform::Platform(Engine& engine, PlatformServices services) : engine_(engine), s_(std::move(services)) {}

std::string Platform::appIdentifier() const { return engine_.config().getString("app.identifier", "rovanta"); }

void Platform::beginFrame() { s_.signIn->update(engine_.time().realtime); }

}  // namespace engine
