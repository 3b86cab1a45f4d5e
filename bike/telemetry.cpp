/*
 * Records a ride as CSV, with the header written on opening and one row per physics step. The
 * component owns its file handle from construction until it is destroyed. Each row gathers values
 * from the bike, its wheels, the optional safety net and a downward ray.
 */
#include "bike/telemetry.h"

#include "bike/bike_control.h"
#include "bike/safety_net.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/wheel_collider.h"

namespace rovanta {

BikeTelemetry::~BikeTelemetry() { close(); }

// Clearing the handle makes a second call harmless, which is needed because both onDestroy and the
// destructor come here.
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
    std::fprintf(file_, "%s\n", kTelemetryHeader);
}

float heightAboveRoad(engine::Engine& engine, const engine::SceneObject& object) {
    auto* physics = engine.system<engine::PhysicsWorld>();
    if (!physics) return -1;
    engine::Vector3 from = object.position();
    engine::RaycastHit hit;
    // Skip moving bodies (the bike's own, traffic) on the way down.
    for (int tries = 0; tries < 4; ++tries) {
        if (!physics->raycast(from, engine::Vector3::down(), 50.0f, hit, false, &object)) return -1;
        // Measured from the object's origin, not from the ray's start, which may have moved down
        // past other bodies.
        if (!hit.rigidbody) return object.position().y - hit.point.y;
        // Starting 1 cm lower keeps the next ray from stopping at the same surface point.
        from = hit.point + engine::Vector3::down() * 0.01f;
    }
    return -1;
}

// Runs after the bike's own step (added after it), so the line holds this step's inputs.
void BikeTelemetry::onPhysicsStep() {
    auto* bike = object().getComponent<BikeControl>();
    // A file that failed to open leaves the component in place but silent.
    if (!file_ || !bike) return;
    engine::Vector3 p = object().position();
    engine::Vector3 e = object().eulerAngles();
    auto touching = [](const WheelComponent& w) { return w.collider && w.collider->isGrounded() ? 1 : 0; };
    auto* net = object().getComponent<SafetyNet>();
    // The order must match the 18 names in kTelemetryHeader; change both together. Pitch and roll
    // go through deltaAngle to become signed, so 350 degrees is written as -10.
    std::fprintf(file_, "%.2f,%.3f,%.3f,%.3f,%.1f,%.1f,%.1f,%.2f,%.0f,%d,%d,%d,%.3f,%d,%.3f,%d,%d,%.3f\n",
                 engine().time().timeSinceLoad(), p.x, p.y, p.z, e.y, engine::deltaAngle(0, e.x),
                 engine::deltaAngle(0, e.z), bike->speed, bike->motorRPM, bike->currentGear,
                 touching(bike->frontWheel()), touching(bike->rearWheel()), heightAboveRoad(engine(), object()),
                 net ? net->rescues : 0, bike->accel, bike->brake ? 1 : 0, bike->shift ? 1 : 0, bike->steer);
}

void BikeTelemetry::onDestroy() { close(); }

bool attachTelemetry(engine::SceneObject& bike, const std::string& path) {
    return bike.addComponent<BikeTelemetry>(path).isOpen();
}

}  // namespace rovanta
