/*
 * Builds PCM clips from samples at hand or from a function run on another thread, after one shared
 * check of rate and channels. Both paths cut the result to whole frames. Readers meet in
 * samples(), which takes in a pending result under the lock.
 */
#include "engine/audio/audio_clip.h"

#include "engine/core/log.h"

namespace engine {

namespace {

bool acceptable(const std::string& name, int sampleRate, int channels) {
    if (sampleRate > 0 && (channels == 1 || channels == 2)) return true;
    log("audio: clip '{}' refused: {} Hz, {} channels", name, sampleRate, channels);
    return false;
}

std::vector<std::int16_t> wholeFrames(std::vector<std::int16_t> samples, int channels) {
    // Five stereo samples become four (5 - 5 % 2); the channel check beforehand rules out a zero
    // divisor.
    samples.resize(samples.size() - samples.size() % static_cast<std::size_t>(channels));
    return samples;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::fromSamples(std::string name, int sampleRate, int channels,
                                                  std::vector<std::int16_t> samples) {
    if (!acceptable(name, sampleRate, channels)) return nullptr;
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = sampleRate;
    clip->channels = channels;
    clip->samples_ = wholeFrames(std::move(samples), channels);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::madeLater(std::string name, int sampleRate, int channels,
                                                std::function<std::vector<std::int16_t>()> make) {
    if (!acceptable(name, sampleRate, channels) || !make) return nullptr;
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = sampleRate;
    clip->channels = channels;
    // A future from std::async waits in its destructor, so dropping the clip early blocks until
    // make has returned.
    clip->pending_ =
        std::async(std::launch::async, [make = std::move(make), channels] { return wholeFrames(make(), channels); });
    return clip;
}

const std::vector<std::int16_t>& AudioClip::samples() const {
    std::lock_guard<std::mutex> hold(lock_);
    // get() leaves the future invalid, so samples_ is filled once and later calls skip this.
    if (pending_.valid()) samples_ = pending_.get();
    return samples_;
}

}  // namespace engine
