// The datagrams between the game and the controller app, built and parsed: no sockets, no scene.
//
// UDP over IPv4, one message per datagram, no framing. Text messages are 7-bit ASCII (any other
// character reads and writes as "?"), compared exactly, case-sensitive, nothing trimmed.
// Binary numbers are IEEE 754 float32, little-endian; a character field is one UTF-16 code
// unit, little-endian. Positions travel in the order y, x, z.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace rovanta::link {

using Bytes = std::vector<std::uint8_t>;

inline constexpr std::size_t kPositionPacketSize = 12;
inline constexpr std::size_t kRiderPacketSize = 14;  // id character + a position packet
inline constexpr std::size_t kOrientationPacketSize = 4;

// --- the game's replies and reports ----------------------------------------------------------
inline constexpr std::string_view kAcknowledge = "Acknowledge";
inline constexpr std::string_view kAiGameStart = "AiGameStart";
inline constexpr std::string_view kGameOver = "GameOver";
inline constexpr std::string_view kDisconnect = "Disconnect";

// --- the controller app's words ----------------------------------------------------------------
inline constexpr std::string_view kPosition = "Position";    // "Position_<slot>"
inline constexpr std::string_view kGameStart = "GameStart";  // "GameStart/<multi>/<map>/<bike>"
inline constexpr std::string_view kGameReset = "GameReset";
inline constexpr std::string_view kSetPlayerName = "SetPlayerName";  // "SetPlayerName_<slot>_<name>"
inline constexpr std::string_view kMPGameOver = "MPGameOver";        // "MPGameOver_<place>"
inline constexpr std::string_view kConnect = "Connect";
inline constexpr std::string_view kShake = "Shake";

// --- text ------------------------------------------------------------------------------------
std::string decodeAscii(std::span<const std::uint8_t> bytes);
// UTF-8 text in, one "?" per character outside ASCII (a multi-byte sequence is one character).
Bytes encodeAscii(std::string_view text);

// The text split at every `separator`; empty pieces count.
std::vector<std::string_view> pieces(std::string_view text, char separator);
// The number extraction rule: of the "_"-separated pieces, the last that is a whole signed
// 32-bit decimal (white space around it allowed) wins; 0 when none is.
int GetNumInString(std::string_view text);

// --- binary packets ----------------------------------------------------------------------------
void putFloat(std::uint8_t* out, float value);
float getFloat(const std::uint8_t* in);

// The local rider's world position as the game sends it: y, x, z.
std::array<std::uint8_t, kPositionPacketSize> positionPacket(engine::Vector3 position);
// The position carried by a 12-byte payload; none when it is shorter.
std::optional<engine::Vector3> readPositionPacket(std::span<const std::uint8_t> payload);
// A rider packet as the controller app relays it: the slot digit, then the position packet.
Bytes riderPacket(char16_t id, engine::Vector3 position);

// The angle code of three orientation angles in degrees: each angle's share of a full turn
// in percent (0..100), as px * 10000 + py * 100 + pz; a negative angle has its own term.
// Rounding is to the nearest integer, halves to even.
struct AngleTerms {
    double x = 0, y = 0, z = 0;
    double code() const { return x + y + z; }
};
AngleTerms angleTerms(float x, float y, float z);
float angleCode(float x, float y, float z);
std::array<std::uint8_t, kOrientationPacketSize> orientationPacket(float code);
// One character as a UTF-16 code unit: the reset packet is charPacket(u'R').
std::array<std::uint8_t, 2> charPacket(char16_t c);

// --- what a received datagram is ----------------------------------------------------------------

enum class Rule {
    dropped,        // not connected and not the handshake, or from another address
    position,       // contains "Position"
    gameStart,      // contains "GameStart"
    gameReset,      // equals "GameReset"
    setPlayerName,  // contains "SetPlayerName"
    mpGameOver,     // contains "MPGameOver"
    connect,        // equals "Connect": no effect
    disconnect,     // equals "Disconnect"
    shake,          // equals "Shake": no effect
    riderPacket,    // 14 bytes or more
    ignored,        // anything else
};

struct RiderPacket {
    std::string identity;  // "Player_" and the id character ("?" when it is not ASCII)
    std::array<std::uint8_t, kPositionPacketSize> payload{};
};

struct Dispatch {
    bool handshake = false;  // the datagram connects (and then goes on through the rules)
    Rule rule = Rule::dropped;
    std::string text;   // the datagram as ASCII
    RiderPacket rider;  // for Rule::riderPacket
};

// The rules in their order. `fromPeer`: the sender's address is the connected peer's.
Dispatch dispatch(std::span<const std::uint8_t> datagram, bool connected, bool fromPeer, std::string_view appName);

// "GameStart/<multi>/<map>/<bike>": none with fewer than four "/" pieces.
struct GameStart {
    bool multi = false;
    int map = 0;
    int bike = 0;
};
std::optional<GameStart> parseGameStart(std::string_view text);

// "SetPlayerName_<slot>_<name>": the slot by the number rule over the whole text, the name
// the third piece; none with fewer than three "_" pieces.
struct PlayerName {
    int slot = 0;
    std::string name;
};
std::optional<PlayerName> parsePlayerName(std::string_view text);

// The controller app's messages, built.
std::string positionMessage(int slot);
std::string gameStartMessage(bool multi, int map, int bike);
std::string playerNameMessage(int slot, std::string_view name);
std::string mpGameOverMessage(int place);

}  // namespace rovanta::link
