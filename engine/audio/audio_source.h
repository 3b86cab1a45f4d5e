// Plays a clip from its object. The fields are scene values and may change at any time; the
// audio system applies them once per frame, after the after-frame ticks.
//
// Playback runs in real time (a paused game's sounds go on; mute them with the listener volume)
// and advances by pitch: at pitch 2 a clip ends in half its length. The playback state is the
// same with and without an audio device, so the game behaves alike in headless runs.
#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {

class AudioSystem;

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1;  // 0..1
    float pitch = 1;   // playback speed; 0 or less holds the sound where it is
    bool loop = false;
    float spatialShare = 0;  // 0 plain (2D) .. 1 placed at the object, heard from the listener
    bool ignoresListenerGain = false;
    bool playOnEnable = false;

    ~AudioSource() override;

    // From the start, also when already playing. Does nothing without a clip.
    void play();
    void stop();
    bool isPlaying() const;
    // Playback position in seconds of the clip (wrapped when looping).
    float time() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class AudioSystem;
    // Brings the playback position up to the engine's real clock.
    void advance() const;
    AudioSystem* system() const;

    mutable bool playing_ = false;
    mutable double position_ = 0;    // seconds into the clip
    mutable double lastUpdate_ = 0;  // engine real clock of the last advance
    std::shared_ptr<AudioClip> playingClip_;
    bool restart_ = false;  // play() since the system last applied it
    bool registered_ = false;
    int voice_ = -1;  // the device's source, when there is a device
};

}  // namespace engine
