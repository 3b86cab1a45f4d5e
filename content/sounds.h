// The game's sounds, synthesized as they are first asked for (no sound files ship with the
// game): engine loops that pitch well from 1 to 3, effects and jingles. Mono 16-bit PCM at
// 22,050 Hz.
//
// Loops ("idleEngine", "lowEngine", "highEngine", "nitro", "wheelRoad", "skid") are built only
// from frequencies that are whole multiples of 1 Hz over a 1 s buffer, so they repeat without a
// seam. One-shots start and end in silence.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace rovanta {

constexpr int kSoundRate = 22050;

// Every name synthesize() knows, loops first.
const std::vector<std::string_view>& soundNames();
bool soundLoops(std::string_view name);
// The clip of that name; nullptr for an unknown name.
std::shared_ptr<engine::AudioClip> synthesize(std::string_view name);
// The same clip, synthesized once per program on a worker thread and then shared (every bike
// plays the same engine notes); playing it waits for its samples. nullptr for an unknown name.
std::shared_ptr<engine::AudioClip> sharedSound(std::string_view name);

// The menu's background music: a calm 4 s loop of plucked chords over a bass (two bars at
// 120 beats a minute), made once and shared. Every note dies away inside the loop, so it
// repeats without a seam.
std::shared_ptr<engine::AudioClip> backgroundMusic();

}  // namespace rovanta
