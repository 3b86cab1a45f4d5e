// Seeded random numbers: the whole game draws from one generator, so a seed repeats a run.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) : gen_(seed) {}
    void seed(std::uint64_t s) { gen_.seed(s); }
    // min <= n < max; min when max <= min.
    int range(int min, int max);
    // min <= x <= max.
    float range(float min, float max);
    // 0 <= x <= 1.
    float value() { return range(0.0f, 1.0f); }

private:
    std::mt19937_64 gen_;
};

// 2D Perlin noise in 0..1, smooth and repeatable (the same inputs give the same value).
float perlinNoise(float x, float y);

}  // namespace engine
