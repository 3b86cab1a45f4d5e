// Writes one CSV line per physics step of the bike on its object: time, inputs, speed, gear,
// motor revolutions, nitro tank, grounded and position. For tuning and for looking at any ride.
#pragma once

#include <cstdio>
#include <string>

#include "engine/core/component.h"

namespace rovanta {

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

}  // namespace rovanta
