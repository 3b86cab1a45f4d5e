// The OpenAL Soft device behind the audio system: one context, a buffer per clip, a source per
// audio source that has played. Main thread only (OpenAL Soft mixes on its own thread).
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"

namespace engine {

struct VoiceState {
    float gain = 1;
    float pitch = 1;
    bool loop = false;
    Vector3 position;  // in the listener's frame (x right, y up, z forward); zero for 2D
};

class OpenAlDevice {
public:
    // nullptr when no device or context opens.
    static std::unique_ptr<OpenAlDevice> open();
    ~OpenAlDevice();

    int newVoice();  // -1 when the device has no more sources
    void freeVoice(int voice);
    void start(int voice, const std::shared_ptr<AudioClip>& clip, const VoiceState& state);
    void update(int voice, const VoiceState& state);
    void stop(int voice);

private:
    OpenAlDevice() = default;
    unsigned bufferFor(const std::shared_ptr<AudioClip>& clip);

    void* device_ = nullptr;        // ALCdevice*
    void* context_ = nullptr;       // ALCcontext*
    std::vector<unsigned> voices_;  // AL source names; 0 = free slot
    // Clips are scene content and live for the run, so their buffers are kept until the end.
    std::map<const AudioClip*, std::pair<std::shared_ptr<AudioClip>, unsigned>> buffers_;
};

}  // namespace engine
