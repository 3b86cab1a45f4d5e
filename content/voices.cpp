/*
 * Finds, reads and decodes the spoken clips. loadVoice takes the folder from voiceDirectory, reads
 * the named file whole and hands the bytes to parseWav, which walks the chunks and copies the
 * samples into a clip. A file that cannot be opened or decoded comes back as nullptr, so callers
 * check the pointer before playing.
 */
#include "content/voices.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/config.h"
#include "engine/core/log.h"

namespace rovanta {
namespace {

// Puts the bytes together lowest first, whatever the machine's own order: 44 AC 00 00 gives 44100.
// The casts come before the shifts so a high top byte cannot overflow an int.
std::uint32_t le32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

}  // namespace

const std::vector<std::string_view>& voiceNames() {
    static const std::vector<std::string_view> names = {"intro",        "raceStart", "collision", "sideImpact",
                                                        "positionGain", "praise1",   "praise2",   "praise3"};
    return names;
}

std::string voiceDirectory() {
    if (const char* v = std::getenv("ROVANTA_VOICES"); v && *v) return v;
    // Installed, they lie with the rest of the data; a build tree keeps them in the build (the
    // program built for installing knows no build: ROVANTA_VOICE_DIR is empty).
    std::string installed = engine::dataDirectory() + "/voices";
    std::error_code ec;
    // With an error code passed in, is_directory answers false on a failure instead of throwing.
    if (std::filesystem::is_directory(installed, ec) || !*ROVANTA_VOICE_DIR) return installed;
    return ROVANTA_VOICE_DIR;
}

std::shared_ptr<engine::AudioClip> parseWav(std::string name, const std::vector<unsigned char>& b) {
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE")
        return nullptr;
    int channels = 0, rate = 0, bits = 0, format = 0;
    std::size_t at = 12;
    // Each pass needs a whole 8-byte chunk header, so at stays within the buffer and the
    // subtraction below cannot wrap.
    while (at + 8 <= b.size()) {
        const std::string id(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4);
        std::size_t size = le32(&b[at + 4]);
        at += 8;
        // A streaming writer may leave the size unset; take what is there.
        if (size > b.size() - at) size = b.size() - at;
        if (id == "fmt " && size >= 16) {
            format = le16(&b[at]);
            channels = le16(&b[at + 2]);
            rate = static_cast<int>(le32(&b[at + 4]));
            bits = le16(&b[at + 14]);
        } else if (id == "data") {
            // The format chunk has to come before the data: until it is read, format is 0 and the
            // samples are refused.
            if (format != 1 || bits != 16 || (channels != 1 && channels != 2) || rate <= 0 || rate > 192000)
                return nullptr;
            std::vector<std::int16_t> s(size / 2);
            for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<std::int16_t>(le16(&b[at + 2 * i]));
            return engine::AudioClip::fromSamples(std::move(name), rate, channels, std::move(s));
        }
        // Chunks are padded to an even length, so one of 5 bytes takes up 6.
        at += size + (size & 1);
    }
    return nullptr;
}

std::shared_ptr<engine::AudioClip> loadVoice(std::string_view name) {
    const std::string path = voiceDirectory() + "/" + std::string(name) + ".wav";
    std::ifstream in(path, std::ios::binary);
    // A missing file stays quiet; one that opens but cannot be parsed is logged.
    if (!in) return nullptr;
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto clip = parseWav(std::string(name), bytes);
    if (!clip) engine::log("voice file {} is not 16-bit PCM WAV", path);
    return clip;
}

}  // namespace rovanta
