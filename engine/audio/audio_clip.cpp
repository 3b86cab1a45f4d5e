#include "engine/audio/audio_clip.h"

#include "engine/core/log.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::fromSamples(std::string name, int sampleRate, int channels,
                                                  std::vector<std::int16_t> samples) {
    if (sampleRate <= 0 || (channels != 1 && channels != 2)) {
        log("audio: clip '{}' refused: {} Hz, {} channels", name, sampleRate, channels);
        return nullptr;
    }
    samples.resize(samples.size() - samples.size() % static_cast<std::size_t>(channels));
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = sampleRate;
    clip->channels = channels;
    clip->samples = std::move(samples);
    return clip;
}

}  // namespace engine
