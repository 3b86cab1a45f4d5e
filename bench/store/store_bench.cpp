// Stored settings: a read from the cache and a durable write, on the real database.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "engine/store/store.h"

namespace {

namespace fs = std::filesystem;

// A database in a folder of its own, with as many keys as the game keeps.
struct BenchStore {
    BenchStore() : dir(fs::temp_directory_path() / ("rovanta_store_bench_" + std::to_string(::getpid()))) {
        fs::remove_all(dir);
        store = engine::openStore(dir.string());
        for (int i = 0; i < 60; ++i) store->setInt("key" + std::to_string(i), i);
        store->setInt("rokra", 1800);
    }
    ~BenchStore() {
        store.reset();
        fs::remove_all(dir);
    }
    fs::path dir;
    std::unique_ptr<engine::Store> store;
};

void BM_StoreReadCached(benchmark::State& state) {
    BenchStore b;
    for (auto _ : state) benchmark::DoNotOptimize(b.store->getInt("rokra"));
}
BENCHMARK(BM_StoreReadCached)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_StoreWrite(benchmark::State& state) {
    BenchStore b;
    int v = 0;
    for (auto _ : state) b.store->setInt("rokra", ++v);
}
BENCHMARK(BM_StoreWrite)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace
