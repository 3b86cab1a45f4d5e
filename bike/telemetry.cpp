#include "bike/telemetry.h"

#include "bike/bike_control.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace rovanta {

BikeTelemetry::~BikeTelemetry() { close(); }

void BikeTelemetry::close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

BikeTelemetry::BikeTelemetry(std::string path) {
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        engine::log("telemetry: cannot write {}", path);
        return;
    }
    std::fputs("time,accel,brake,shift,steer,speed,gear,motorRPM,powerShift,grounded,x,y,z\n", file_);
}

// Runs after the bike's own step (added after it), so the line holds this step's inputs.
void BikeTelemetry::onPhysicsStep() {
    auto* bike = object().getComponent<BikeControl>();
    if (!file_ || !bike) return;
    engine::Vector3 p = object().position();
    std::fprintf(file_, "%.2f,%.3f,%d,%d,%.3f,%.2f,%d,%.0f,%.2f,%d,%.3f,%.3f,%.3f\n",
                 engine().time().timeSinceLoad(), bike->accel, bike->brake ? 1 : 0, bike->shift ? 1 : 0,
                 bike->steer, bike->speed, bike->currentGear, bike->motorRPM, bike->powerShift,
                 bike->grounded ? 1 : 0, p.x, p.y, p.z);
}

void BikeTelemetry::onDestroy() { close(); }

bool attachTelemetry(engine::SceneObject& bike, const std::string& path) {
    return bike.addComponent<BikeTelemetry>(path).isOpen();
}

}  // namespace rovanta
