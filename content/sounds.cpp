/*
 * Builds clips from arithmetic: a named recipe in make layers noise, harmonics and enveloped tones
 * into a float buffer, and finish turns that buffer into a 16-bit clip. The layers are added at
 * whatever level suits their balance, because only finish sets the final loudness. Clips finished
 * as loops get no fades, so their content must itself meet end to start. sharedSound puts a locked
 * cache in front of the recipes and leaves the synthesis to a worker, while backgroundMusic
 * composes its own buffer on the first caller's thread.
 */
#include "content/sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <mutex>
#include <random>
#include <string>

#include "engine/core/math.h"

namespace rovanta {
namespace {

constexpr float kTwoPi = 2 * engine::kPi;
constexpr float kRate = static_cast<float>(kSoundRate);
using Buffer = std::vector<float>;

float tOf(std::size_t i) { return static_cast<float>(i) / kRate; }

// Sum of harmonics of f0 (whole Hz), each with its own phase, with amplitudes from `amp(k)`.
// Harmonics above `cutoff` Hz are left out so a clip played 3 times faster still stays clear
// of the output's Nyquist limit.
template <typename Amp>
void addHarmonics(Buffer& b, int f0, float cutoff, std::mt19937& rng, Amp amp) {
    std::uniform_real_distribution<float> phase(0, kTwoPi);
    for (int k = 1; static_cast<float>(k * f0) < cutoff; ++k) {
        // The phase is drawn before a silent harmonic is skipped, so setting one amplitude to zero
        // leaves the phases of the others as they were.
        const float a = amp(k), ph = phase(rng);
        if (a == 0) continue;
        const float w = kTwoPi * static_cast<float>(k * f0) / kRate;
        for (std::size_t i = 0; i < b.size(); ++i) b[i] += a * std::sin(w * static_cast<float>(i) + ph);
    }
}

// White noise shaped by a one-pole low-pass (and optional high-pass). With `periodic` the
// filters run twice round the buffer and keep the second pass, so the result loops cleanly.
Buffer noise(std::size_t n, float lowPassHz, float highPassHz, std::mt19937& rng, bool periodic) {
    std::uniform_real_distribution<float> u(-1, 1);
    Buffer w(n);
    for (auto& v : w) v = u(rng);
    Buffer out(n);
    // The share of the gap to the input that the filter closes in each sample: 2500 Hz at 22,050
    // samples a second gives 1 - exp(-0.712), about 0.51.
    const float al = 1 - std::exp(-kTwoPi * lowPassHz / kRate);
    const float ah = highPassHz > 0 ? 1 - std::exp(-kTwoPi * highPassHz / kRate) : 0;
    // Declared outside the pass loop on purpose: the second pass starts from the state the first
    // one ended in, over the same white noise, so out[0] follows on from out[n - 1]. Resetting
    // them per pass would put a click at the seam.
    float lp = 0, hp = 0;
    for (int pass = 0; pass < (periodic ? 2 : 1); ++pass) {
        for (std::size_t i = 0; i < n; ++i) {
            lp += al * (w[i] - lp);
            hp += ah * (lp - hp);
            // hp trails lp as a second low-pass, so subtracting it leaves the band between the two
            // cutoffs.
            out[i] = lp - (highPassHz > 0 ? hp : 0);
        }
    }
    return out;
}

void mix(Buffer& into, const Buffer& b, float gain) {
    for (std::size_t i = 0; i < into.size() && i < b.size(); ++i) into[i] += b[i] * gain;
}

// A tone with a soft attack and an exponential or linear tail, added at `start` seconds.
void tone(Buffer& b, float start, float length, float hz, float gain, int harmonics, float attack, float decay) {
    const std::size_t from = static_cast<std::size_t>(start * kRate);
    const std::size_t count = static_cast<std::size_t>(length * kRate);
    // A tone that runs past the end of the buffer is cut there, not wrapped to the start, so in a
    // loop it has to finish inside the buffer.
    for (std::size_t i = 0; i < count && from + i < b.size(); ++i) {
        const float t = tOf(i);
        // decay is the time in seconds to fall to about 37 %; 0 means no decay, and the tone holds
        // its level until the release below.
        float env = std::min(1.0f, t / attack) * (decay > 0 ? std::exp(-t / decay) : 1.0f);
        env *= std::min(1.0f, (length - t) / 0.03f);  // never end on a step
        float v = 0;
        for (int k = 1; k <= harmonics; ++k)
            v += std::sin(kTwoPi * hz * static_cast<float>(k) * t) / static_cast<float>(k * k);
        b[from + i] += gain * env * v;
    }
}

// Scales to a peak of `peak` of full scale and converts; one-shots get short fades at both ends.
std::shared_ptr<engine::AudioClip> finish(std::string_view name, Buffer b, float peak, bool loop) {
    if (!loop) {
        // 4 ms is 88 samples; half the buffer is the upper bound so the two ramps cannot overlap
        // in a very short clip.
        const std::size_t fade = std::min<std::size_t>(b.size() / 2, static_cast<std::size_t>(0.004f * kRate));
        for (std::size_t i = 0; i < fade; ++i) {
            const float g = static_cast<float>(i) / static_cast<float>(fade);
            b[i] *= g;
            b[b.size() - 1 - i] *= g;
        }
    }
    // Measured after the fades, so the requested peak holds for what is really played. An
    // all-silent buffer gets scale 0 instead of a division by zero.
    float top = 0;
    for (float v : b) top = std::max(top, std::fabs(v));
    const float scale = top > 0 ? peak / top : 0;
    std::vector<std::int16_t> s(b.size());
    for (std::size_t i = 0; i < b.size(); ++i)
        s[i] = static_cast<std::int16_t>(std::lround(engine::clamp(b[i] * scale, -1.0f, 1.0f) * 32767));
    return engine::AudioClip::fromSamples(std::string(name), kSoundRate, 1, std::move(s));
}

// An engine note: firing pulses at f0 with a resonance around `formant` Hz, a slow lope of
// `lopeHz` and intake noise.
Buffer engineLoop(int f0, float formant, float brightness, int lopeHz, float lopeDepth, float noiseGain,
                  unsigned seed) {
    std::mt19937 rng(seed);
    Buffer b(kSoundRate);
    // With f0 = 26 this adds 130 harmonics, up to 3380 Hz; played 3 times faster the top one
    // reaches 10,140 Hz, still below the 11,025 Hz limit.
    addHarmonics(b, f0, 3400, rng, [&](int k) {
        const float f = static_cast<float>(k * f0);
        // A higher brightness flattens the fall-off: 0 gives 1 / k^1.1, 0.45 gives 1 / k^0.65, so
        // the upper harmonics stay louder.
        const float body = 1 / std::pow(static_cast<float>(k), 1.1f - brightness);
        // Boosts harmonics at the formant 2.5 times; half a formant away, such as 270 Hz for 180,
        // the boost is down to about 1.55.
        const float res = 1 + 1.5f * std::exp(-std::pow((f - formant) / (formant * 0.5f), 2.0f));
        return body * res;
    });
    // Half-order harmonics give the uneven beat of a big single or twin.
    addHarmonics(b, std::max(1, f0 / 2), 1200, rng,
                 [&](int k) { return k % 2 ? 0.25f / static_cast<float>(k) : 0.0f; });
    mix(b, noise(b.size(), 2500, 300, rng, true), noiseGain);
    // The lope scales harmonics and noise together, and lopeHz is a whole number so that its last
    // cycle ends with the buffer.
    for (std::size_t i = 0; i < b.size(); ++i)
        b[i] *= 1 + lopeDepth * std::sin(kTwoPi * static_cast<float>(lopeHz) * tOf(i));
    return b;
}

std::shared_ptr<engine::AudioClip> make(std::string_view name) {
    // The seed comes from the name's length and first letter, so a sound gets the same noise each
    // time it is made. name must not be empty, because front() is read here. Recipes draw from
    // this one generator in turn, so reordering their noise calls changes the sound; the engine
    // loops use their own seeds instead.
    std::mt19937 rng(0x5eed + static_cast<unsigned>(name.size()) * 131u + static_cast<unsigned>(name.front()));
    if (name == "idleEngine") return finish(name, engineLoop(26, 180, 0.0f, 3, 0.18f, 0.6f, 1), 0.8f, true);
    if (name == "lowEngine") return finish(name, engineLoop(42, 320, 0.25f, 5, 0.08f, 0.8f, 2), 0.8f, true);
    if (name == "highEngine") return finish(name, engineLoop(84, 700, 0.45f, 7, 0.05f, 1.2f, 3), 0.8f, true);
    if (name == "nitro") {
        Buffer b = noise(kSoundRate, 5000, 900, rng, true);
        addHarmonics(b, 1400, 4500, rng, [](int k) { return k == 1 ? 0.08f : 0.02f; });
        return finish(name, b, 0.7f, true);
    }
    if (name == "wheelRoad") {
        Buffer b = noise(kSoundRate, 350, 40, rng, true);
        for (std::size_t i = 0; i < b.size(); ++i) b[i] *= 1 + 0.2f * std::sin(kTwoPi * 9 * tOf(i));
        return finish(name, b, 0.6f, true);
    }
    if (name == "skid") {
        Buffer b = noise(kSoundRate, 3000, 700, rng, true);
        for (auto& v : b) v *= 0.5f;
        // Squeal: 950 Hz swept by a 6 Hz wobble (whole Hz both, so the phase closes on the loop).
        for (std::size_t i = 0; i < b.size(); ++i) {
            const float t = tOf(i);
            // The wobble is added to the phase, so the pitch swings by 4 * 6 = 24 Hz either side
            // of 950.
            const float ph = kTwoPi * 950 * t + 4.0f * std::sin(kTwoPi * 6 * t);
            b[i] += 0.35f * std::sin(ph) + 0.1f * std::sin(2 * ph);
        }
        return finish(name, b, 0.7f, true);
    }
    if (name == "crash") {
        const std::size_t n = static_cast<std::size_t>(1.3f * kRate);
        Buffer b = noise(n, 3000, 0, rng, false);
        for (std::size_t i = 0; i < n; ++i) b[i] *= std::exp(-tOf(i) / 0.3f);
        tone(b, 0, 0.5f, 55, 1.2f, 3, 0.002f, 0.12f);
        for (float f : {523.0f, 1187.0f, 1811.0f, 2630.0f}) tone(b, 0.01f, 1.2f, f, 0.12f, 1, 0.001f, 0.35f);
        // A second, smaller hit as the bike lands.
        Buffer late = noise(n, 1800, 0, rng, false);
        for (std::size_t i = 0; i < n; ++i) {
            const float t = tOf(i) - 0.35f;
            // Silent up to 0.35 s, then it starts at half strength and dies with a 0.15 s time
            // constant.
            late[i] *= t > 0 ? 0.5f * std::exp(-t / 0.15f) : 0;
        }
        mix(b, late, 1);
        return finish(name, b, 0.9f, false);
    }
    if (name == "gearChange") {
        const std::size_t n = static_cast<std::size_t>(0.25f * kRate);
        Buffer b = noise(n, 2500, 200, rng, false);
        for (std::size_t i = 0; i < n; ++i) b[i] *= std::exp(-tOf(i) / 0.015f);
        tone(b, 0, 0.22f, 170, 0.7f, 4, 0.001f, 0.05f);
        tone(b, 0.06f, 0.15f, 240, 0.3f, 2, 0.001f, 0.04f);
        return finish(name, b, 0.7f, false);
    }
    if (name == "horn") {
        Buffer b(static_cast<std::size_t>(0.7f * kRate), 0);
        // With decay 0 both notes hold steady, and the release in tone lets them go over the last
        // 30 ms.
        tone(b, 0, 0.7f, 370, 0.6f, 8, 0.015f, 0);
        tone(b, 0, 0.7f, 466, 0.5f, 8, 0.015f, 0);
        return finish(name, b, 0.75f, false);
    }
    if (name == "countdownTick") {
        Buffer b(static_cast<std::size_t>(0.2f * kRate), 0);
        tone(b, 0, 0.2f, 880, 1, 2, 0.003f, 0.07f);
        return finish(name, b, 0.7f, false);
    }
    if (name == "go") {
        Buffer b(static_cast<std::size_t>(0.7f * kRate), 0);
        tone(b, 0, 0.7f, 1320, 0.8f, 3, 0.003f, 0.3f);
        tone(b, 0, 0.7f, 660, 0.5f, 3, 0.003f, 0.3f);
        return finish(name, b, 0.75f, false);
    }
    if (name == "newLap") {
        Buffer b(static_cast<std::size_t>(0.75f * kRate), 0);
        const float notes[] = {523.25f, 659.25f, 783.99f};
        // Each note starts 0.11 s after the one before and is shortened by as much, so all of
        // them, the top note below included, end together at 0.75 s.
        for (int i = 0; i < 3; ++i)
            tone(b, 0.11f * static_cast<float>(i), 0.75f - 0.11f * static_cast<float>(i), notes[i], 0.6f, 3, 0.004f,
                 0.18f);
        tone(b, 0.33f, 0.42f, 1046.5f, 0.5f, 3, 0.004f, 0.2f);
        return finish(name, b, 0.7f, false);
    }
    if (name == "won") {
        Buffer b(static_cast<std::size_t>(1.9f * kRate), 0);
        const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
        // The notes last 0.3 s but start 0.15 s apart, so they overlap; the closing chord enters
        // at 0.6 s and fills the rest of the 1.9 s.
        for (int i = 0; i < 4; ++i) tone(b, 0.15f * static_cast<float>(i), 0.3f, notes[i], 0.6f, 5, 0.005f, 0.2f);
        for (float f : {523.25f, 659.25f, 783.99f, 1046.5f}) tone(b, 0.6f, 1.3f, f, 0.35f, 5, 0.01f, 0.6f);
        return finish(name, b, 0.75f, false);
    }
    if (name == "notWon") {
        Buffer b(static_cast<std::size_t>(1.6f * kRate), 0);
        const float notes[] = {392.0f, 370.0f, 349.2f};
        for (int i = 0; i < 3; ++i) tone(b, 0.3f * static_cast<float>(i), 0.32f, notes[i], 0.6f, 4, 0.01f, 0.3f);
        // Last note sags with a slow vibrato.
        const std::size_t from = static_cast<std::size_t>(0.9f * kRate);
        float ph = 0;
        for (std::size_t i = from; i < b.size(); ++i) {
            const float t = tOf(i - from);
            // The phase is summed sample by sample because the frequency keeps changing;
            // multiplying the current frequency by t would bend the pitch wrongly. The sag reaches
            // about 4 Hz by the end, with a vibrato of 5 Hz either way.
            ph += kTwoPi * (329.6f - 6 * t + 5 * std::sin(kTwoPi * 5 * t)) / kRate;
            // This note has no release of its own and is still at about a quarter of its level
            // when the buffer ends; the fade in finish brings it to silence.
            b[i] += 0.6f * std::min(1.0f, t / 0.01f) * std::exp(-t / 0.5f) * (std::sin(ph) + 0.25f * std::sin(2 * ph));
        }
        return finish(name, b, 0.7f, false);
    }
    if (name == "click") {
        const std::size_t n = static_cast<std::size_t>(0.06f * kRate);
        Buffer b = noise(n, 6000, 1500, rng, false);
        for (std::size_t i = 0; i < n; ++i) b[i] *= 0.4f * std::exp(-tOf(i) / 0.006f);
        tone(b, 0, 0.06f, 2000, 0.8f, 1, 0.0005f, 0.01f);
        return finish(name, b, 0.6f, false);
    }
    return nullptr;
}

}  // namespace

const std::vector<std::string_view>& soundNames() {
    static const std::vector<std::string_view> names = {
        "idleEngine", "lowEngine",     "highEngine", "nitro",  "wheelRoad", "skid",   "crash", "gearChange",
        "horn",       "countdownTick", "go",         "newLap", "won",       "notWon", "click"};
    return names;
}

bool soundLoops(std::string_view name) {
    const auto& n = soundNames();
    const auto it = std::find(n.begin(), n.end(), name);
    // Relies on the six loops standing first in soundNames; a new loop goes before "crash" and
    // raises this number, and its recipe must also pass loop = true to finish.
    return it != n.end() && it - n.begin() < 6;
}

std::shared_ptr<engine::AudioClip> synthesize(std::string_view name) {
    // make reads the first character, so an empty name has to stop here.
    if (name.empty()) return nullptr;
    return make(name);
}

std::shared_ptr<engine::AudioClip> sharedSound(std::string_view name) {
    static std::mutex lock;
    static std::map<std::string, std::shared_ptr<engine::AudioClip>, std::less<>> made;
    // Held from the lookup to the insertion, so two threads asking for the same name cannot make
    // two clips.
    std::lock_guard<std::mutex> hold(lock);
    auto it = made.find(name);
    if (it != made.end()) return it->second;
    const auto& known = soundNames();
    // Checked up front because the worker uses the result of synthesize without a null test: each
    // listed name therefore needs a recipe in make. Unknown names are not cached.
    if (std::find(known.begin(), known.end(), name) == known.end()) return nullptr;
    // Made on a worker: the world asks for its sounds as it is built, they play a little later.
    auto clip = engine::AudioClip::madeLater(std::string(name), kSoundRate, 1,
                                             [n = std::string(name)] { return synthesize(n)->samples(); });
    made.emplace(std::string(name), clip);
    return clip;
}

std::shared_ptr<engine::AudioClip> backgroundMusic() {
    static const std::shared_ptr<engine::AudioClip> music = [] {
        constexpr float beat = 0.5f;
        Buffer b(static_cast<std::size_t>(8 * beat * kRate), 0);
        // A minor, F, C, G: one chord a beat pair, arpeggiated in eighths, the bass on each beat.
        const float chords[4][3] = {{220.0f, 261.63f, 329.63f},
                                    {174.61f, 220.0f, 261.63f},
                                    {261.63f, 329.63f, 392.0f},
                                    {196.0f, 246.94f, 293.66f}};
        for (int c = 0; c < 4; ++c) {
            const float start = 2 * beat * static_cast<float>(c);
            // The bass plays the chord's root an octave down, at the chord's start and again half
            // a second later.
            for (int beatOf = 0; beatOf < 2; ++beatOf)
                tone(b, start + beat * static_cast<float>(beatOf), beat * 0.95f, chords[c][0] / 2, 0.5f, 3, 0.01f,
                     0.18f);
            for (int n = 0; n < 4; ++n) {
                const float at = start + beat / 2 * static_cast<float>(n);
                // n % 3 plays the chord's notes as first, second, third, first, an octave up. The
                // last one starts at 3.75 s and lasts 0.225 s, ending at 3.975 s, inside the 4 s
                // buffer.
                tone(b, at, beat * 0.45f, chords[c][n % 3] * 2, 0.22f, 4, 0.004f, 0.12f);
            }
        }
        return finish("backgroundMusic", std::move(b), 0.5f, true);
    }();
    return music;
}

}  // namespace rovanta
