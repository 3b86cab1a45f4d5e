// Plays a tone through OpenAL Soft's `wave` backend, which writes the mix to a file, and finds
// the tone at the pitch it was played at. Its own program: OpenAL Soft reads ALSOFT_CONF once.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/scene_object.h"

namespace {

namespace fs = std::filesystem;
using engine::AudioSource;
using engine::AudioSystem;

constexpr int kRate = 44100;

struct Wav {
    int rate = 0;
    int channels = 0;
    std::vector<float> left;  // first channel, -1..1
};

// Reads the 16-bit or float PCM the wave backend writes (plain or extensible header).
Wav readWav(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> data((std::istreambuf_iterator<char>(in)), {});
    Wav w;
    auto u16 = [&](std::size_t at) {
        std::uint16_t v;
        std::memcpy(&v, &data[at], 2);
        return v;
    };
    auto u32 = [&](std::size_t at) {
        std::uint32_t v;
        std::memcpy(&v, &data[at], 4);
        return v;
    };
    if (data.size() < 12 || std::memcmp(data.data(), "RIFF", 4) != 0) return w;
    int format = 0, bits = 0;
    for (std::size_t at = 12; at + 8 <= data.size();) {
        std::uint32_t size = u32(at + 4);
        std::size_t body = at + 8;
        if (std::memcmp(&data[at], "fmt ", 4) == 0) {
            format = u16(body);
            w.channels = u16(body + 2);
            w.rate = static_cast<int>(u32(body + 4));
            bits = u16(body + 14);
            if (format == 0xFFFE) format = u16(body + 24);  // the sub-format's first two bytes
        } else if (std::memcmp(&data[at], "data", 4) == 0) {
            // A backend killed mid-write may leave the size unset: read what is there.
            std::size_t end = std::min<std::size_t>(data.size(), size ? body + size : data.size());
            std::size_t step = static_cast<std::size_t>(bits / 8 * w.channels);
            for (std::size_t p = body; step && p + step <= end; p += step) {
                if (format == 1 && bits == 16) {
                    std::int16_t s;
                    std::memcpy(&s, &data[p], 2);
                    w.left.push_back(s / 32768.0f);
                } else if (format == 3 && bits == 32) {
                    float f;
                    std::memcpy(&f, &data[p], 4);
                    w.left.push_back(f);
                }
            }
            break;
        }
        at = body + size + (size & 1);
    }
    return w;
}

// Rising zero crossings over the loud part of the recording, per second.
double toneFrequency(const Wav& w) {
    std::size_t first = 0, last = 0;
    for (std::size_t i = 0; i < w.left.size(); ++i) {
        if (std::fabs(w.left[i]) > 0.05f) {
            if (!first) first = i;
            last = i;
        }
    }
    if (last <= first + 100) return 0;
    // Skip the edges, where the mixer fades in and out.
    std::size_t margin = (last - first) / 10;
    int crossings = 0;
    std::size_t firstCrossing = 0, lastCrossing = 0;
    for (std::size_t i = first + margin; i < last - margin; ++i) {
        if (w.left[i - 1] < 0 && w.left[i] >= 0) {
            if (!crossings) firstCrossing = i;
            lastCrossing = i;
            ++crossings;
        }
    }
    if (crossings < 2) return 0;
    return (crossings - 1) * static_cast<double>(w.rate) / static_cast<double>(lastCrossing - firstCrossing);
}

class AudioWave : public ::testing::Test {
protected:
    static fs::path dir() { return fs::temp_directory_path() / ("rovanta-wave-" + std::to_string(getpid())); }
    static void SetUpTestSuite() {
        fs::create_directories(dir());
        std::ofstream conf(dir() / "alsoft.conf");
        conf << "[general]\ndrivers = wave\nfrequency = " << kRate
             << "\nchannels = stereo\nsample-type = int16\nhrtf = false\n[wave]\nfile = "
             << (dir() / "out.wav").string() << "\n";
        conf.close();
        setenv("ALSOFT_CONF", (dir() / "alsoft.conf").c_str(), 1);
    }
    static void TearDownTestSuite() { fs::remove_all(dir()); }

    // Plays 0.4 s of a 440 Hz sine at the given pitch and returns the recorded tone's frequency.
    static double record(float pitch) {
        {
            engine::Engine e;
            auto& audio = e.addSystem<AudioSystem>(e, true);
            if (!audio.hasDevice()) return -1;
            auto& source = e.scene().create("speaker").addComponent<AudioSource>();
            std::vector<std::int16_t> samples(kRate * 4 / 10);
            for (std::size_t i = 0; i < samples.size(); ++i) {
                samples[i] =
                    static_cast<std::int16_t>(12000 * std::sin(2 * engine::kPi * 440 * static_cast<float>(i) / kRate));
            }
            source.clip = engine::AudioClip::fromSamples("a440", kRate, 1, std::move(samples));
            source.pitch = pitch;
            e.runFrame(0.01f);
            source.play();
            e.runFrame(0.01f);  // the system starts the voice in its render step
            // The wave backend mixes in real time.
            std::this_thread::sleep_for(std::chrono::milliseconds(600));
            e.runFrame(0.6f);
            EXPECT_FALSE(source.isPlaying());
        }  // closing the device finishes the file
        return toneFrequency(readWav(dir() / "out.wav"));
    }
};

TEST_F(AudioWave, TheToneIsRecordedAtItsPitch) {
    double normal = record(1);
    if (normal < 0) GTEST_SKIP() << "OpenAL Soft's wave backend did not open";
    EXPECT_NEAR(normal, 440, 5);
    EXPECT_NEAR(record(2), 880, 10);
}

}  // namespace
