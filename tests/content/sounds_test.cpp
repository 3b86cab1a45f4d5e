/*
 * Checks the synthesized sounds, the shared clips made from them, and the reading of recorded
 * voices. The sounds are judged by measurement: length, peak, loudness, clicks at the ends and a
 * rough pitch. The WAV reader is fed byte arrays built in memory by wav(), so its cases need no
 * files. Only the last test reads voice files, and it skips itself when the probe file cannot be
 * opened.
 */
#include "content/sounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "content/voices.h"

using namespace rovanta;

namespace {

// Returns loudness as a fraction of full scale. An empty clip gives 0/0, a NaN, which fails both
// level checks.
float rms(const std::vector<std::int16_t>& s) {
    double sum = 0;
    for (auto v : s) sum += static_cast<double>(v) * v;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())) / 32768.0);
}

TEST(Sounds, EveryClipIsCleanAndAudible) {
    ASSERT_EQ(soundNames().size(), 15u);
    for (std::string_view name : soundNames()) {
        SCOPED_TRACE(std::string(name));
        const auto clip = synthesize(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->channels, 1);
        EXPECT_EQ(clip->sampleRate, kSoundRate);
        EXPECT_GT(clip->length(), 0.04f);
        EXPECT_LT(clip->length(), 2.5f);
        const auto& s = clip->samples();
        int peak = 0, fullScale = 0;
        for (auto v : s) {
            // Widened to int first, since the magnitude of -32768 does not fit in 16 bits.
            peak = std::max(peak, std::abs(static_cast<int>(v)));
            fullScale += std::abs(static_cast<int>(v)) >= 32767;
        }
        EXPECT_EQ(fullScale, 0) << "clipped";
        EXPECT_GT(peak, 32767 / 2);
        const float level = rms(s);
        EXPECT_GT(level, 0.02f);
        EXPECT_LT(level, 0.5f);

        // Typical step between neighbouring samples, for judging the ends.
        double step = 0;
        for (std::size_t i = 1; i < s.size(); ++i) step += std::fabs(static_cast<double>(s[i]) - s[i - 1]);
        step /= static_cast<double>(s.size() - 1);
        if (soundLoops(name)) {
            EXPECT_NEAR(clip->length(), 1.0f, 1e-3f);
            // A loop plays its first sample right after its last, so this jump is held against the
            // clip's own average step. With an average of 300, a seam below 4 * 300 + 64 = 1264
            // passes.
            const double seam = std::fabs(static_cast<double>(s.front()) - s.back());
            EXPECT_LT(seam, 4 * step + 64) << "loop seam clicks";
        } else {
            EXPECT_LT(std::abs(s.front()), 200) << "starts with a click";
            EXPECT_LT(std::abs(s.back()), 200) << "ends with a click";
        }
    }
    EXPECT_EQ(synthesize("noSuchSound"), nullptr);
    EXPECT_EQ(synthesize(""), nullptr);
}

// The shared clips are worked out on worker threads: the same sound, one clip per name.
TEST(Sounds, SharedClipsAreTheSynthesizedOnes) {
    for (std::string_view name : {"idleEngine", "skid", "won"}) {
        const auto shared = sharedSound(name);
        ASSERT_NE(shared, nullptr) << name;
        EXPECT_EQ(shared->name, name);
        EXPECT_EQ(shared->samples(), synthesize(name)->samples()) << name;
        // Compares the handles, not the samples: a second request must return the very same clip.
        EXPECT_EQ(sharedSound(name), shared) << name;
    }
    EXPECT_EQ(sharedSound("noSuchSound"), nullptr);
}

TEST(Sounds, EngineLoopsRiseInPitch) {
    // Zero crossings per second as a rough pitch: idle < low < high.
    auto crossings = [](std::string_view n) {
        const auto clip = synthesize(n);  // held: the samples live in it
        const auto& s = clip->samples();
        int k = 0;
        // Zero counts as positive here, so a wave that touches zero from above and rises again
        // adds no crossing.
        for (std::size_t i = 1; i < s.size(); ++i) k += (s[i - 1] < 0) != (s[i] < 0);
        return k;
    };
    const int idle = crossings("idleEngine"), low = crossings("lowEngine"), high = crossings("highEngine");
    EXPECT_LT(idle, low);
    EXPECT_LT(low, high);
}

// Builds a 44-byte header and then the samples, low byte first. The samples are written as 16 bits
// whatever `bits` says, so the 8-bit case differs from the good one only in its header.
std::vector<unsigned char> wav(int format, int channels, int rate, int bits, const std::vector<std::int16_t>& data,
                               bool truncateSize) {
    std::vector<unsigned char> b;
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    auto u16 = [&](unsigned v) {
        b.push_back(static_cast<unsigned char>(v));
        b.push_back(static_cast<unsigned char>(v >> 8));
    };
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    // Counts what follows this field: 4 bytes of "WAVE", 24 of format chunk, 8 of data chunk
    // header, then the samples. Six samples give 36 + 12 = 48.
    u32(36 + static_cast<std::uint32_t>(data.size() * 2));
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    u32(16);
    u16(static_cast<unsigned>(format));
    u16(static_cast<unsigned>(channels));
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate * channels * bits / 8));
    u16(static_cast<unsigned>(channels * bits / 8));
    u16(static_cast<unsigned>(bits));
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    // Only this size is replaced by the all-ones value; the RIFF size above stays correct.
    u32(truncateSize ? 0xffffffffu : static_cast<std::uint32_t>(data.size() * 2));
    for (auto v : data) u16(static_cast<std::uint16_t>(v));
    return b;
}

TEST(Voices, WavReader) {
    const std::vector<std::int16_t> pcm = {0, 1000, -1000, 32767, -32768, 5};
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
        bool ok;
        int frames;
    };
    const Case cases[] = {
        {"mono 16-bit", wav(1, 1, 22050, 16, pcm, false), true, 6},
        {"stereo 16-bit", wav(1, 2, 44100, 16, pcm, false), true, 3},
        {"unset data size from a streaming writer", wav(1, 1, 22050, 16, pcm, true), true, 6},
        {"8-bit", wav(1, 1, 22050, 8, pcm, false), false, 0},
        {"float", wav(3, 1, 22050, 16, pcm, false), false, 0},
        {"no rate", wav(1, 1, 0, 16, pcm, false), false, 0},
        {"not RIFF", {'J', 'U', 'N', 'K', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, false, 0},
        {"cut short", {'R', 'I', 'F', 'F'}, false, 0},
    };
    for (const Case& c : cases) {
        const auto clip = parseWav("t", c.bytes);
        EXPECT_EQ(clip != nullptr, c.ok) << c.what;
        if (clip) {
            EXPECT_EQ(clip->frames(), c.frames) << c.what;
            // Index 3 counts single samples, not frames, so the stereo case also finds 32767
            // there, as the second half of its second frame.
            EXPECT_EQ(clip->samples()[3], 32767) << c.what;
        }
    }
}

TEST(Voices, BuiltAnnouncementsLoadWhenPresent) {
    const std::string probe = voiceDirectory() + "/intro.wav";
    // One file stands for the whole set: once it opens, every listed name has to load.
    if (!std::ifstream(probe)) GTEST_SKIP() << "no spoken lines in this build (espeak-ng missing)";
    for (std::string_view name : voiceNames()) {
        const auto clip = loadVoice(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GT(clip->length(), 0.3f) << name;
    }
    EXPECT_EQ(loadVoice("noSuchLine"), nullptr);
}

}  // namespace
