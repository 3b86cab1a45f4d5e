// A sound as 16-bit PCM in memory. Clips are shared: many sources may play one clip.
#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;  // frames per second
    int channels = 1;        // 1 mono (placed in 3D), 2 stereo (never placed)

    // nullptr (and a log line) for a rate <= 0 or channels other than 1 or 2; a trailing
    // partial frame is dropped.
    static std::shared_ptr<AudioClip> fromSamples(std::string name, int sampleRate, int channels,
                                                  std::vector<std::int16_t> samples);
    // A clip whose samples `make` works out on a worker thread, started now: what reads the
    // samples (or the length) first waits for them. For sounds that are computed, not loaded.
    static std::shared_ptr<AudioClip> madeLater(std::string name, int sampleRate, int channels,
                                                std::function<std::vector<std::int16_t>()> make);

    // Interleaved when stereo.
    const std::vector<std::int16_t>& samples() const;
    int frames() const { return static_cast<int>(samples().size()) / channels; }
    float length() const { return static_cast<float>(frames()) / static_cast<float>(sampleRate); }  // seconds

private:
    mutable std::mutex lock_;
    mutable std::future<std::vector<std::int16_t>> pending_;
    mutable std::vector<std::int16_t> samples_;
};

}  // namespace engine
