// Spoken announcements. They are rendered at build time (content/voice_lines.txt, when
// espeak-ng is installed) into WAV files in the build tree; without them the game runs silent
// on these lines.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace rovanta {

// Names of content/voice_lines.txt: "intro", "raceStart", "collision", "sideImpact",
// "positionGain", "praise1", "praise2", "praise3".
const std::vector<std::string_view>& voiceNames();
// The WAV files' folder: voices/ in the data when installed, else where the build put them
// ($ROVANTA_VOICES overrides both).
std::string voiceDirectory();
// The announcement of that name, or nullptr when its file is absent or unreadable.
std::shared_ptr<engine::AudioClip> loadVoice(std::string_view name);

// 16-bit PCM WAV (mono or stereo) from memory; nullptr for anything else or a damaged file.
std::shared_ptr<engine::AudioClip> parseWav(std::string name, const std::vector<unsigned char>& bytes);

}  // namespace rovanta
