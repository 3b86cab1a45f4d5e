/*
 * Enabling makes this object the audio system's listener; disabling withdraws it.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_system.h"
#include "engine/core/scene_object.h"

namespace engine {

void AudioListener::onEnable() {
    if (auto* audio = engine().system<AudioSystem>()) audio->setListener(object().ref());
}

void AudioListener::onDisable() {
    auto* audio = engine().system<AudioSystem>();
    // A listener enabled since then has taken over and must stay.
    if (audio && audio->listener().get() == &object()) audio->setListener({});
}

}  // namespace engine
