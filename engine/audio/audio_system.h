// The audio module's part in the frame: the listener (usually the camera), the listener volume
// (the master volume) and the device. With no device (headless runs, or none opens) it keeps
// the same state without sound.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object_ref.h"

namespace engine {

class AudioSource;
class OpenAlDevice;

class AudioSystem : public System {
public:
    // openDevice false: no sound at all (headless). A device that fails to open is logged and
    // also gives the silent backend. ALSOFT_CONF picks OpenAL Soft's config (the `wave`
    // backend writes what is played to a file).
    AudioSystem(Engine& engine, bool openDevice);
    ~AudioSystem() override;

    bool hasDevice() const { return device_ != nullptr; }

    float listenerVolume() const { return listenerVolume_; }
    void setListenerVolume(float volume);  // clamped to 0..1
    // Sounds of 3D blend are heard from this object; with none, from the world's origin.
    void setListener(ObjectRef listener) { listener_ = listener; }
    ObjectRef listener() const { return listener_; }

    // The gain the source is played at: volume × listener volume, unless it ignores it.
    float gainOf(const AudioSource& source) const;

    void render() override;

    // Called by sources.
    void attach(AudioSource& source);
    void detach(AudioSource& source);
    void stopVoice(AudioSource& source);

private:
    Engine& engine_;
    std::unique_ptr<OpenAlDevice> device_;
    std::vector<AudioSource*> sources_;
    float listenerVolume_ = 1;
    ObjectRef listener_;
};

}  // namespace engine
