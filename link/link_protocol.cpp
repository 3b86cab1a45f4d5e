/*
 * Turns message bytes into text and numbers and back, keeping no state between calls. Received
 * bytes go through dispatch, which picks one rule; parseGameStart and parsePlayerName then take
 * the fields out of the text, and readPositionPacket the numbers out of a rider's payload. The
 * builders at the end write the separators and field order the parsers expect, so the two sides
 * must change together.
 */
#include "link/link_protocol.h"

#include <fmt/format.h>

#include <bit>
#include <cmath>
#include <limits>

namespace rovanta::link {

namespace {

bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// A whole signed 32-bit decimal: optional white space, an optional sign, digits, optional
// white space.
std::optional<int> wholeInt(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // A sign with nothing after it is not a number.
    if (s.empty()) return std::nullopt;
    std::int64_t value = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // The limit is one above the largest int, so the digits of -2147483648 pass until the sign
        // is applied. Returning at once also keeps a long run of digits from overflowing the
        // 64-bit value.
        if (value > std::int64_t{std::numeric_limits<int>::max()} + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min()) return std::nullopt;
    return static_cast<int>(value);
}

bool contains(std::string_view text, std::string_view word) { return text.find(word) != std::string_view::npos; }

double nearest(double v) { return std::nearbyint(v); }  // the default rounding: halves to even

}  // namespace

std::string decodeAscii(std::span<const std::uint8_t> bytes) {
    std::string text(bytes.size(), '?');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] < 0x80) text[i] = static_cast<char>(bytes[i]);
    }
    return text;
}

Bytes encodeAscii(std::string_view text) {
    Bytes out;
    out.reserve(text.size());
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        // Continuation bytes (10xxxxxx) match neither branch and add nothing, so the two bytes C3
        // A9 give a single "?".
        if (c < 0x80) {
            out.push_back(c);
        } else if ((c & 0xC0) != 0x80) {
            out.push_back('?');  // a UTF-8 lead byte (or a stray one): one character
        }
    }
    return out;
}

// The pieces are views into the caller's text, which must outlive them. There is one more piece
// than there are separators: "a//b" gives "a", "" and "b", and an empty text gives one empty
// piece.
std::vector<std::string_view> pieces(std::string_view text, char separator) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            out.push_back(text.substr(start));
            return out;
        }
        out.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

int GetNumInString(std::string_view text) {
    int result = 0;
    for (std::string_view piece : pieces(text, '_')) {
        if (auto n = wholeInt(piece)) result = *n;
    }
    return result;
}

void putFloat(std::uint8_t* out, float value) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    // Shifting puts the low byte first whatever the host's byte order: 1.0f (0x3F800000) goes out
    // as 00 00 80 3F.
    for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

float getFloat(const std::uint8_t* in) {
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= std::uint32_t{in[i]} << (8 * i);
    return std::bit_cast<float>(bits);
}

std::array<std::uint8_t, kPositionPacketSize> positionPacket(engine::Vector3 p) {
    std::array<std::uint8_t, kPositionPacketSize> out{};
    putFloat(&out[0], p.y);
    putFloat(&out[4], p.x);
    putFloat(&out[8], p.z);
    return out;
}

std::optional<engine::Vector3> readPositionPacket(std::span<const std::uint8_t> payload) {
    if (payload.size() < kPositionPacketSize) return std::nullopt;
    // Undoes the order of positionPacket: y is at offset 0 and x at offset 4. Bytes after the
    // twelfth are ignored.
    return engine::Vector3{getFloat(&payload[4]), getFloat(&payload[0]), getFloat(&payload[8])};
}

Bytes riderPacket(char16_t id, engine::Vector3 position) {
    Bytes out;
    const auto c = charPacket(id);
    out.insert(out.end(), c.begin(), c.end());
    const auto p = positionPacket(position);
    out.insert(out.end(), p.begin(), p.end());
    return out;
}

AngleTerms angleTerms(float x, float y, float z) {
    // A zero or positive angle counts as percent of a turn, a negative one as whole degrees after
    // adding 360. The angles (90, 180, 36) give 25 * 10000 + 50 * 100 + 10 = 255010, while an x of
    // -90 gives the term 270 * 1000000.
    auto term = [](float a, double positiveScale, double negativeScale) {
        if (a >= 0) return nearest(a / 360.0 * 100.0) * positiveScale;
        return nearest(a + 360.0) * negativeScale;
    };
    return {term(x, 10000, 1000000), term(y, 100, 1000), term(z, 1, 1)};
}

float angleCode(float x, float y, float z) { return static_cast<float>(angleTerms(x, y, z).code()); }

std::array<std::uint8_t, kOrientationPacketSize> orientationPacket(float code) {
    std::array<std::uint8_t, kOrientationPacketSize> out{};
    putFloat(out.data(), code);
    return out;
}

std::array<std::uint8_t, 2> charPacket(char16_t c) {
    return {static_cast<std::uint8_t>(c & 0xFF), static_cast<std::uint8_t>(c >> 8)};
}

Dispatch dispatch(std::span<const std::uint8_t> datagram, bool connected, bool fromPeer, std::string_view appName) {
    Dispatch d;
    if (connected && !fromPeer) return d;
    d.text = decodeAscii(datagram);
    if (!connected) {
        if (d.text != appName) return d;
        d.handshake = true;
    }
    const std::string_view t = d.text;
    // The text rules have to come before the size test, because text can be 14 bytes or longer
    // too: "GameStart/1/2/0" has 15. The first match wins, so a text with both "Position" and
    // "GameStart" in it is a position.
    if (contains(t, kPosition)) {
        d.rule = Rule::position;
    } else if (contains(t, kGameStart)) {
        d.rule = Rule::gameStart;
    } else if (t == kGameReset) {
        d.rule = Rule::gameReset;
    } else if (contains(t, kSetPlayerName)) {
        d.rule = Rule::setPlayerName;
    } else if (contains(t, kMPGameOver)) {
        d.rule = Rule::mpGameOver;
    } else if (t == kConnect) {
        d.rule = Rule::connect;
    } else if (t == kDisconnect) {
        d.rule = Rule::disconnect;
    } else if (t == kShake) {
        d.rule = Rule::shake;
    } else if (datagram.size() >= kRiderPacketSize) {
        d.rule = Rule::riderPacket;
        // Low byte first: the bytes 31 00 are the character '1' and give the identity "Player_1".
        const char16_t id = static_cast<char16_t>(datagram[0] | (datagram[1] << 8));
        d.rider.identity = "Player_";
        d.rider.identity += id < 0x80 ? static_cast<char>(id) : '?';
        std::copy(datagram.begin() + 2, datagram.begin() + kRiderPacketSize, d.rider.payload.begin());
    } else {
        d.rule = Rule::ignored;
    }
    return d;
}

std::optional<GameStart> parseGameStart(std::string_view text) {
    const auto p = pieces(text, '/');
    if (p.size() < 4) return std::nullopt;
    // "GameStart/1/2/0" gives multi on, map 2 and bike 0. A field that is not a number counts as
    // 0, and pieces after the fourth are ignored.
    return GameStart{GetNumInString(p[1]) != 0, GetNumInString(p[2]), GetNumInString(p[3])};
}

std::optional<PlayerName> parsePlayerName(std::string_view text) {
    const auto p = pieces(text, '_');
    if (p.size() < 3) return std::nullopt;
    return PlayerName{GetNumInString(text), std::string(p[2])};
}

std::string positionMessage(int slot) { return fmt::format("{}_{}", kPosition, slot); }
std::string gameStartMessage(bool multi, int map, int bike) {
    return fmt::format("{}/{}/{}/{}", kGameStart, multi ? 1 : 0, map, bike);
}
std::string playerNameMessage(int slot, std::string_view name) {
    return fmt::format("{}_{}_{}", kSetPlayerName, slot, name);
}
std::string mpGameOverMessage(int place) { return fmt::format("{}_{}", kMPGameOver, place); }

}  // namespace rovanta::link
