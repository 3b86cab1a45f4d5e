// Writes one CSV line per physics step of the bike on its object: time, position, heading, pitch
// and roll, speed, revolutions, gear, each wheel's ground contact, the body's height above the
// road under it, rescues by the safety net so far, and the inputs. For tuning, for tests that
// check a whole ride, and for looking at any ride afterwards.
#pragma once

#include <cstdio>
#include <string>

#include "engine/core/component.h"

namespace rovanta {

inline constexpr const char* kTelemetryHeader =
    "time,x,y,z,heading,pitch,roll,speed,rpm,gear,frontGrounded,rearGrounded,heightAboveRoad,rescues,"
    "accel,brake,nitro,steer";

class BikeTelemetry : public engine::Component {
public:
    // Opens (and truncates) the file at once.
    explicit BikeTelemetry(std::string path);

    bool isOpen() const { return file_ != nullptr; }
    ~BikeTelemetry() override;

    void onPhysicsStep() override;
    void onDestroy() override;

private:
    void close();
    std::FILE* file_ = nullptr;
};

// Adds telemetry to the bike; false (and a log line) when the file cannot be written.
bool attachTelemetry(engine::SceneObject& bike, const std::string& path);

// Height (m) of the object's origin above the static surface below it (roads, ground: colliders
// without a rigid body), or -1 when there is none within 50 m.
float heightAboveRoad(engine::Engine& engine, const engine::SceneObject& object);

}  // namespace rovanta
