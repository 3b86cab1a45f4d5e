#include "engine/audio/openal_device.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <unistd.h>

#include <cstdio>
#include <string_view>

#include "engine/core/log.h"

namespace engine {

namespace {

ALCdevice* dev(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* ctx(void* p) { return static_cast<ALCcontext*>(p); }

// Pitch 0 is invalid for OpenAL; a held sound is stopped by the system instead.
float alPitch(float pitch) { return clamp(pitch, 0.01f, 10.0f); }

void applyState(ALuint s, const VoiceState& v) {
    alSourcef(s, AL_GAIN, clamp01(v.gain));
    alSourcef(s, AL_PITCH, alPitch(v.pitch));
    alSourcei(s, AL_LOOPING, v.loop ? AL_TRUE : AL_FALSE);
    // OpenAL is right-handed with -z ahead; the game's forward is +z.
    alSource3f(s, AL_POSITION, v.position.x, v.position.y, -v.position.z);
}

// ALSA and OpenAL Soft tell standard error of every device they try and cannot open: about
// ten lines at each start of a machine without a sound card, for a player who only needs to
// know that sound is off. While `f` runs, what they write goes into the debug log instead.
template <typename F>
auto intoTheLog(F&& f) {
    std::fflush(stderr);
    std::FILE* capture = std::tmpfile();
    const int saved = capture ? ::dup(STDERR_FILENO) : -1;
    const bool redirected = saved >= 0 && ::dup2(::fileno(capture), STDERR_FILENO) >= 0;
    auto result = f();
    if (redirected) {
        std::fflush(stderr);
        ::dup2(saved, STDERR_FILENO);
        std::rewind(capture);
        char line[512];
        while (std::fgets(line, sizeof line, capture)) {
            std::string_view text(line);
            if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
            if (!text.empty()) log("audio: {}", text);
        }
    }
    if (saved >= 0) ::close(saved);
    if (capture) std::fclose(capture);
    return result;
}

}  // namespace

std::unique_ptr<OpenAlDevice> OpenAlDevice::open() {
    ALCdevice* device = intoTheLog([] { return alcOpenDevice(nullptr); });
    if (!device) {
        notice("sound is off: no audio device opens");
        return nullptr;
    }
    ALCcontext* context = intoTheLog([&] { return alcCreateContext(device, nullptr); });
    if (!context || !alcMakeContextCurrent(context)) {
        notice("sound is off: the audio device takes no context");
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    std::unique_ptr<OpenAlDevice> out(new OpenAlDevice);
    out->device_ = device;
    out->context_ = context;
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    log("audio: device {}", name ? name : "(unnamed)");
    return out;
}

OpenAlDevice::~OpenAlDevice() {
    for (ALuint s : voices_) {
        if (s) {
            alSourceStop(s);
            alDeleteSources(1, &s);
        }
    }
    for (auto& [clip, entry] : buffers_) alDeleteBuffers(1, &entry.second);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(ctx(context_));
    alcCloseDevice(dev(device_));
}

int OpenAlDevice::newVoice() {
    ALuint s = 0;
    alGetError();
    alGenSources(1, &s);
    if (alGetError() != AL_NO_ERROR || s == 0) {
        log("audio: out of device sources");
        return -1;
    }
    alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
    // Full loudness within 6 m: the chase camera rides about that far behind the player's
    // bike, whose engine must not sound distant; farther vehicles fade with distance.
    alSourcef(s, AL_REFERENCE_DISTANCE, 6);
    alSourcef(s, AL_MAX_DISTANCE, 500);
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        if (voices_[i] == 0) {
            voices_[i] = s;
            return static_cast<int>(i);
        }
    }
    voices_.push_back(s);
    return static_cast<int>(voices_.size() - 1);
}

void OpenAlDevice::freeVoice(int voice) {
    if (voice < 0 || voice >= static_cast<int>(voices_.size())) return;
    ALuint& s = voices_[static_cast<std::size_t>(voice)];
    if (!s) return;
    alSourceStop(s);
    alDeleteSources(1, &s);
    s = 0;
}

unsigned OpenAlDevice::bufferFor(const std::shared_ptr<AudioClip>& clip) {
    auto it = buffers_.find(clip.get());
    if (it != buffers_.end()) return it->second.second;
    ALuint b = 0;
    alGenBuffers(1, &b);
    alBufferData(b, clip->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, clip->samples().data(),
                 static_cast<ALsizei>(clip->samples().size() * sizeof(std::int16_t)), clip->sampleRate);
    buffers_[clip.get()] = {clip, b};
    return b;
}

void OpenAlDevice::start(int voice, const std::shared_ptr<AudioClip>& clip, const VoiceState& state) {
    if (voice < 0) return;
    ALuint s = voices_[static_cast<std::size_t>(voice)];
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, static_cast<ALint>(bufferFor(clip)));
    applyState(s, state);
    alSourcePlay(s);
}

void OpenAlDevice::update(int voice, const VoiceState& state) {
    if (voice < 0) return;
    applyState(voices_[static_cast<std::size_t>(voice)], state);
}

void OpenAlDevice::stop(int voice) {
    if (voice < 0) return;
    alSourceStop(voices_[static_cast<std::size_t>(voice)]);
}

}  // namespace engine
