// The demo behind `rovanta --demo`: a lit road through fields with roadside crates and trees,
// a small vehicle with glowing tail lights, exhaust and skid marks, and a camera that follows
// it along the road. Also the scene the renderer's windowed test and benchmark look at.
#pragma once

namespace engine {
class Engine;
}

namespace app {

// Builds the demo into the engine's scene (add the renderer first or after: either works).
void buildDemoScene(engine::Engine& engine);

// The road's centre line: sideways offset (metres) at a distance along it.
float demoRoadX(float z);

}  // namespace app
