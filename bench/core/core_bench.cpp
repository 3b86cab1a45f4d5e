// The frame loop with many idle components, and a named message.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"

namespace {

// Overrides every tick and does nothing in them: the cost measured is the engine's own.
struct Idle : engine::Component {
    void onPhysicsStep() override { benchmark::ClobberMemory(); }
    void onFrame() override { benchmark::ClobberMemory(); }
    void onAfterFrame() override { benchmark::ClobberMemory(); }
};

void BM_Frame2000Objects3Components(benchmark::State& state) {
    engine::Engine engine;
    for (int i = 0; i < 2000; ++i) {
        auto& o = engine.scene().create("object");
        for (int k = 0; k < 3; ++k) o.addComponent<Idle>();
    }
    // The frame time is the fixed step, so exactly one physics step runs per frame.
    const float frame = engine.time().fixedDeltaTime;
    engine.runFrame(frame);
    std::int64_t stepsBefore = engine.time().physicsSteps;
    for (auto _ : state) engine.runFrame(frame);
    if (engine.time().physicsSteps - stepsBefore != static_cast<std::int64_t>(state.iterations())) {
        state.SkipWithError("not one physics step per frame");
    }
}
BENCHMARK(BM_Frame2000Objects3Components)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

struct Receiver : engine::Behaviour<Receiver> {
    int hits = 0;
    void hit(int amount) { hits += amount; }
    void other() {}
    void third() {}
    static void describe(engine::Handlers<Receiver>& h) {
        h.on("hit", &Receiver::hit).on("other", &Receiver::other).on("third", &Receiver::third);
    }
};

void BM_NamedMessage(benchmark::State& state) {
    engine::Engine engine;
    auto& o = engine.scene().create("target");
    auto& r = o.addComponent<Receiver>();
    const engine::Value arg = 1;
    for (auto _ : state) {
        o.send("hit", arg);
        benchmark::DoNotOptimize(r.hits);
    }
}
BENCHMARK(BM_NamedMessage)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
