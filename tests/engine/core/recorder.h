// A component that writes each lifecycle call into a shared list, for the core tests.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"

namespace engine::testing_support {

using Events = std::vector<std::string>;

struct Recorder : Component {
    Recorder(Events& events, std::string label) : events(events), label(std::move(label)) {}
    void note(const std::string& what) { events.push_back(label + "." + what); }
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onStart() override { note("start"); }
    void onPhysicsStep() override { note("step"); }
    void onFrame() override { note("frame"); }
    void onAfterFrame() override { note("after"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
    void onQuit() override { note("quit"); }
    Events& events;
    std::string label;
};

// Keeps the entries that start with a prefix, to read one component's story.
inline Events only(const Events& events, const std::string& prefix) {
    Events out;
    for (auto& e : events) {
        if (e.rfind(prefix, 0) == 0) out.push_back(e);
    }
    return out;
}

}  // namespace engine::testing_support
