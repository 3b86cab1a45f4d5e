/*
 * Once per frame, turns the state of the attached sources into device calls that stop, start or
 * update their voices. The list holds plain pointers, so a source must detach before it is
 * destroyed. Without a device the same walk runs but reaches no voice.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/audio/openal_device.h"
#include "engine/core/scene_object.h"

namespace engine {

AudioSystem::AudioSystem(Engine& engine, bool openDevice) : engine_(engine) {
    if (openDevice) device_ = OpenAlDevice::open();
}

AudioSystem::~AudioSystem() {
    for (auto* s : sources_) {
        s->registered_ = false;
        s->voice_ = -1;
    }
}

void AudioSystem::setListenerVolume(float volume) { listenerVolume_ = clamp01(volume); }

float AudioSystem::gainOf(const AudioSource& source) const {
    // Volume 0.5 under listener volume 0.4 gives 0.2, or 0.5 when the source ignores the listener.
    return clamp01(source.volume) * (source.ignoresListenerGain ? 1.0f : listenerVolume_);
}

void AudioSystem::attach(AudioSource& source) {
    if (source.registered_) return;
    source.registered_ = true;
    sources_.push_back(&source);
}

void AudioSystem::detach(AudioSource& source) {
    if (!source.registered_) return;
    if (device_ && source.voice_ >= 0) device_->freeVoice(source.voice_);
    source.voice_ = -1;
    source.registered_ = false;
    sources_.erase(std::remove(sources_.begin(), sources_.end(), &source), sources_.end());
}

void AudioSystem::stopVoice(AudioSource& source) {
    if (device_ && source.voice_ >= 0) device_->stop(source.voice_);
}

void AudioSystem::render() {
    // The listener's own volume is left at 1: the master volume goes into each source's gain,
    // which lets a source ignore it.
    SceneObject* listener = listener_.get();
    Vector3 listenerPos = listener ? listener->position() : Vector3::zero();
    // The inverse rotation turns world offsets into the listener's own axes.
    Quaternion toListener = listener ? listener->rotation().inverse() : Quaternion::identity();
    for (AudioSource* s : sources_) {
        // Read before isPlaying(), which can change it, so that a clip ending now is noticed and
        // its voice stopped.
        bool wasPlaying = s->playing_;
        bool playing = s->isPlaying();
        if (!device_) {
            s->restart_ = false;
            continue;
        }
        if (wasPlaying && !playing) device_->stop(s->voice_);
        if (!playing) continue;
        VoiceState v;
        v.gain = gainOf(*s);
        v.pitch = s->pitch;
        v.loop = s->loop;
        // A partial blend moves the sound part of the way from the listener's head to the object.
        float blend = clamp01(s->spatialShare);
        if (blend > 0 && s->playingClip_->channels == 1) {
            // At blend 0.5 an object 10 units away is placed 5 away; stereo clips keep the default
            // position.
            v.position = (toListener * (s->object().position() - listenerPos)) * blend;
        }
        // A held sound is muted, not stopped, so its voice remains for when the pitch rises again.
        if (v.pitch <= 0) v.gain = 0;
        if (s->restart_) {
            // The voice is made at the first start and reused by later ones.
            if (s->voice_ < 0) s->voice_ = device_->newVoice();
            device_->start(s->voice_, s->playingClip_, v);
            s->restart_ = false;
        } else {
            device_->update(s->voice_, v);
        }
    }
}

}  // namespace engine
