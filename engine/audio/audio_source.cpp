/*
 * Tracks whether a sound is playing, and where, by the engine's real clock. play() and stop() set
 * that state, and advance() brings it up to date on demand, so isPlaying() and time() call it
 * before answering. The first play() with something to play attaches the source to the audio
 * system.
 */
#include "engine/audio/audio_source.h"

#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace engine {

AudioSource::~AudioSource() {
    if (registered_) {
        if (auto* s = system()) s->detach(*this);
    }
}

AudioSystem* AudioSource::system() const { return engine().system<AudioSystem>(); }

void AudioSource::play() {
    playingClip_ = clip;
    // frames() waits for a clip still being made. Refusing empty clips also keeps the length used
    // by advance() above zero.
    playing_ = clip && clip->frames() > 0;
    position_ = 0;
    lastUpdate_ = engine().time().realtime;
    restart_ = playing_;
    if (playing_ && !registered_) {
        if (auto* s = system()) s->attach(*this);
    }
    if (!playing_ && registered_) system()->stopVoice(*this);
}

void AudioSource::stop() {
    playing_ = false;
    restart_ = false;
    position_ = 0;
    if (registered_) system()->stopVoice(*this);
}

void AudioSource::advance() const {
    double now = engine().time().realtime;
    double elapsed = now - lastUpdate_;
    // Moved on even at pitch 0, so held time is not made up later.
    lastUpdate_ = now;
    if (!playing_) return;
    // Changing the clip of a playing source stops it.
    if (clip != playingClip_) {
        playing_ = false;
        position_ = 0;
        return;
    }
    position_ += elapsed * std::max(0.0f, pitch);
    double length = playingClip_->length();
    if (position_ < length) return;
    if (loop) {
        // In a 2 s clip, position 2.5 wraps to 0.5.
        position_ = std::fmod(position_, length);
    } else {
        playing_ = false;
        position_ = 0;
    }
}

bool AudioSource::isPlaying() const {
    advance();
    return playing_;
}

float AudioSource::time() const {
    advance();
    return static_cast<float>(position_);
}

void AudioSource::onEnable() {
    if (playOnEnable) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() {
    stop();
    if (registered_) system()->detach(*this);
}

}  // namespace engine
