/*
 * Checks the link's texts and packets as plain bytes: each test builds an input, passes it to a
 * parser, a builder or dispatch, and compares the exact result. Number extraction comes first,
 * because slots and rider identities are read with it, then the byte layouts, then the order in
 * which dispatch tries its rules. The tests share no state and can run in any order.
 */
#include "link/link_protocol.h"

#include <gtest/gtest.h>

namespace rovanta::link {
namespace {

// Adds no terminating zero, so dispatch sees the text's own length: "RovantaRacing1" makes 14
// bytes.
Bytes bytesOf(std::string_view text) { return {text.begin(), text.end()}; }

// The text is split at underscores, and a later piece that parses replaces an earlier one:
// "SetPlayerName_1_42" gives 1, then 42. A piece that fails leaves the value as it was. With
// nothing parsed the result is 0, the same as for a real 0.
TEST(GetNumInString, LastWholeIntegerPieceWins) {
    struct Case {
        std::string_view text;
        int expected;
        const char* why;
    } cases[] = {
        {"Position_3", 3, "the slot message"},
        {"Player_7", 7, "a rider identity"},
        {"abc", 0, "no piece parses"},
        {"SetPlayerName_1_42", 42, "a numeric name is the last integer piece"},
        {"Position_3\n", 3, "white space around a number is allowed"},
        {"Position_ -4 ", -4, "a sign and spaces"},
        {"Position_x", 0, "not a number"},
        {"Position_3x", 0, "a piece must parse as a whole"},
        {"a_2147483647", 2147483647, "the largest 32-bit"},
        {"a_2147483648", 0, "past 32 bits does not parse"},
        {"a_-2147483648", -2147483648, "the smallest 32-bit"},
        {"5__", 5, "empty pieces are pieces and do not parse"},
        {"_+", 0, "a sign alone"},
    };
    for (const Case& c : cases) EXPECT_EQ(GetNumInString(c.text), c.expected) << c.why << ": " << c.text;
}

// Reading replaces each byte and writing each character, so the two-byte é becomes two question
// marks one way and one the other.
TEST(LinkText, NonAsciiReadsAndWritesAsQuestionMarks) {
    EXPECT_EQ(decodeAscii(Bytes{'A', 0xC3, 0xA9, 'z'}), "A??z");
    EXPECT_EQ(encodeAscii("caf\xC3\xA9!"), bytesOf("caf?!"));  // é is one character
}

// The floats go out as y, x, z: 2 is 0x40000000, sent as 00 00 00 40. Three different coordinates
// make a swapped pair visible.
TEST(LinkPackets, PositionPacketIsYXZLittleEndian) {
    const auto p = positionPacket({1, 2, 3});
    const std::array<std::uint8_t, 12> expected{0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x40, 0x40};
    EXPECT_EQ(p, expected);
    const auto back = readPositionPacket(p);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->x, 1);
    EXPECT_EQ(back->y, 2);
    EXPECT_EQ(back->z, 3);
    EXPECT_FALSE(readPositionPacket(std::span(p).first(11)));
}

// Without negative angles, each angle's rounded percentage of a turn is weighted 10000, 100 and 1:
// 25 x 10000 + 50 x 100 = 255000. A negative angle counts in rounded degrees after adding 360,
// weighted 1000000, 1000 and 1, so -10 in y gives 350 x 1000.
TEST(LinkPackets, AngleCode) {
    struct Case {
        float x, y, z;
        float code;
        const char* why;
    } cases[] = {
        {90, 180, 0, 255000, "percentages 25, 50, 0"},
        {359.9f, 0, 0, 1000000, "nearest(99.97) is 100"},
        {0, 0, 1.8f, 0, "0.5 % rounds to even: 0"},
        {0, 0, 5.4f, 2, "1.5 % rounds to even: 2"},
        {-90, 0, 0, 270000000, "a negative angle: nearest(x + 360) x 1000000"},
        {0, -10, -1, 350000 + 359, "negative y and z terms"},
    };
    // Exact comparison holds because each expected code fits a float: 270000000 is a multiple of
    // 32, the float spacing at that size.
    for (const Case& c : cases) EXPECT_EQ(angleCode(c.x, c.y, c.z), c.code) << c.why;
    EXPECT_EQ(orientationPacket(1000000), (std::array<std::uint8_t, 4>{0x00, 0x24, 0x74, 0x49}));
    EXPECT_EQ(charPacket(u'R'), (std::array<std::uint8_t, 2>{0x52, 0x00}));
}

// The word rules come before the length rule: "SetPlayerName_1_Ali" has 19 bytes and is still a
// name, not a rider packet. A case expected to be ignored has to stay under 14 bytes.
TEST(LinkDispatch, RulesInTheirOrder) {
    struct Case {
        std::string_view text;
        Rule rule;
        const char* why;
    } cases[] = {
        {"Position_2", Rule::position, "slot"},
        {"SetPlayerName_2_Position", Rule::position, "rule 1 is tested first"},
        {"GameStart/1/0/2", Rule::gameStart, "start"},
        {"AiGameStart", Rule::gameStart, "contains GameStart"},
        {"GameReset", Rule::gameReset, "exact"},
        {"GameReset ", Rule::ignored, "a trailing space breaks an exact match"},
        {"SetPlayerName_1_Ali", Rule::setPlayerName, "name"},
        {"MPGameOver_2", Rule::mpGameOver, "race over"},
        {"Connect", Rule::connect, "no effect"},
        {"Disconnect", Rule::disconnect, "exact"},
        {"Shake", Rule::shake, "no effect"},
        {"gamereset", Rule::ignored, "case-sensitive"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dispatch(bytesOf(c.text), true, true, "Rovanta").rule, c.rule) << c.why << ": " << c.text;
    // A line break breaks an exact match, not a contained word.
    EXPECT_EQ(dispatch(bytesOf("Disconnect\n"), true, true, "Rovanta").rule, Rule::ignored);
    EXPECT_EQ(dispatch(bytesOf("Position_1\n"), true, true, "Rovanta").rule, Rule::position);
}

TEST(LinkDispatch, ConnectionState) {
    // Not connected: only the handshake, which then goes on through the rules.
    EXPECT_EQ(dispatch(bytesOf("Position_1"), false, false, "Rovanta").rule, Rule::dropped);
    const Dispatch hello = dispatch(bytesOf("Rovanta"), false, false, "Rovanta");
    EXPECT_TRUE(hello.handshake);
    EXPECT_EQ(hello.rule, Rule::ignored);
    // A handshake text that contains a rule's word does both: it sets the flag and the rule
    // applies to the same datagram.
    const Dispatch wordy = dispatch(bytesOf("Position_4"), false, false, "Position_4");
    EXPECT_TRUE(wordy.handshake);
    EXPECT_EQ(wordy.rule, Rule::position);
    const Dispatch longHello = dispatch(bytesOf("RovantaRacing1"), false, false, "RovantaRacing1");
    EXPECT_TRUE(longHello.handshake);
    EXPECT_EQ(longHello.rule, Rule::riderPacket);     // 14 characters: a rider packet too
    EXPECT_EQ(longHello.rider.identity, "Player_?");  // "Ro" is one code unit, 0x6F52: not ASCII
    // Connected: another address is dropped, the handshake text included.
    EXPECT_EQ(dispatch(bytesOf("Rovanta"), true, false, "Rovanta").rule, Rule::dropped);
    EXPECT_FALSE(dispatch(bytesOf("Rovanta"), true, true, "Rovanta").handshake);
}

// Two bytes of identity and twelve of position make 14, the least that counts as a rider packet;
// 12 and 13 bytes fall through to ignored.
TEST(LinkDispatch, RiderPackets) {
    Bytes packet = riderPacket(u'1', {4, 5, 6});
    ASSERT_EQ(packet.size(), 14u);
    const Dispatch d = dispatch(packet, true, true, "Rovanta");
    EXPECT_EQ(d.rule, Rule::riderPacket);
    EXPECT_EQ(d.rider.identity, "Player_1");
    EXPECT_EQ(readPositionPacket(d.rider.payload)->y, 5);

    EXPECT_EQ(dispatch(std::span(packet).first(12), true, true, "x").rule, Rule::ignored);
    EXPECT_EQ(dispatch(std::span(packet).first(13), true, true, "x").rule, Rule::ignored);
    Bytes longer = packet;
    longer.resize(20, 0xEE);
    const Dispatch twenty = dispatch(longer, true, true, "x");
    EXPECT_EQ(twenty.rule, Rule::riderPacket);
    EXPECT_EQ(twenty.rider.payload, d.rider.payload);  // read from its first 14 bytes

    const Dispatch odd = dispatch(riderPacket(u'x', {}), true, true, "x");
    EXPECT_EQ(odd.rider.identity, "Player_x");
    EXPECT_EQ(GetNumInString(odd.rider.identity), 0);  // a non-digit id is slot 0
}

// A text that dispatch takes as a start may still not parse, as "AiGameStart" shows, so the
// optional has to be tested before use. All four pieces must be there, but one that is not a
// number reads as 0.
TEST(LinkMessages, StartAndNamePieces) {
    const auto start = parseGameStart("GameStart/1/2/3");
    ASSERT_TRUE(start);
    EXPECT_TRUE(start->multi);
    EXPECT_EQ(start->map, 2);
    EXPECT_EQ(start->bike, 3);
    EXPECT_FALSE(parseGameStart("AiGameStart"));
    EXPECT_FALSE(parseGameStart("GameStart/1/2"));
    EXPECT_FALSE(parseGameStart("GameStart/0/x/0")->multi);
    EXPECT_EQ(parseGameStart("GameStart/0/x/0")->map, 0);

    const auto name = parsePlayerName("SetPlayerName_3_Ali");
    ASSERT_TRUE(name);
    EXPECT_EQ(name->slot, 3);
    EXPECT_EQ(name->name, "Ali");
    EXPECT_EQ(parsePlayerName("SetPlayerName_1_42")->slot, 42);  // a numeric name is the slot
    EXPECT_FALSE(parsePlayerName("SetPlayerName_1"));

    EXPECT_EQ(gameStartMessage(true, 1, 0), "GameStart/1/1/0");
    EXPECT_EQ(playerNameMessage(2, "Sara"), "SetPlayerName_2_Sara");
    EXPECT_EQ(mpGameOverMessage(1), "MPGameOver_1");
    EXPECT_EQ(positionMessage(4), "Position_4");
}

}  // namespace
}  // namespace rovanta::link
