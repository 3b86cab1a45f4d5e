// A module's part in the frame loop (physics, input, rendering, audio), or a service the
// components reach through the engine (the store): engine().system<T>().
#pragma once

namespace engine {

class System {
public:
    virtual ~System() = default;
    virtual void beginFrame() {}               // before the physics steps: input
    virtual void physicsStep(float /*dt*/) {}  // after the components' physics step
    virtual void render() {}                   // after the after-frame ticks
};

}  // namespace engine
