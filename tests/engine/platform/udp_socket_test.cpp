// The system's UDP on loopback, and the address rule both it and the fake keep.
#include "engine/platform/udp_socket.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/core/hand_off_queue.h"
#include "engine/platform/datagram_socket.h"

namespace engine {
namespace {

// Copies the characters only, with no terminating zero, so sizes on both ends match the text.
std::vector<std::uint8_t> bytes(std::string_view s) { return {s.begin(), s.end()}; }

TEST(Ipv4Address, OnlyFourDottedNumbersUpTo255) {
    for (const char* ok : {"127.0.0.1", "0.0.0.0", "255.255.255.255", "192.168.10.200"})
        EXPECT_TRUE(isIpv4Address(ok)) << ok;
    // Leading zeros, signs, surrounding spaces and empty parts are refused too, not just numbers
    // above 255.
    for (const char* bad : {"", "null", "localhost", "1.2.3", "1.2.3.4.5", "256.1.1.1", "1.2.3.4 ", " 1.2.3.4",
                            "1..3.4", "01.2.3.4", "1.2.3.-4", "1.2.3.4.", "1234.1.1.1", "::1"}) {
        EXPECT_FALSE(isIpv4Address(bad)) << bad;
    }
}

// Gives a test two sockets on loopback, with ports picked by the system so that runs don't collide
// on a fixed number. The network is declared first and so outlives both sockets.
struct UdpLoopback : testing::Test {
    UdpNetwork net;
    std::unique_ptr<DatagramSocket> a = net.openSocket(), b = net.openSocket();
    void SetUp() override {
        ASSERT_TRUE(a->bind(0));
        ASSERT_TRUE(b->bind(0));
        ASSERT_NE(a->localPort(), 0);
        ASSERT_NE(a->localPort(), b->localPort());
    }
};

TEST_F(UdpLoopback, ADatagramArrivesWholeWithItsSender) {
    std::vector<std::uint8_t> big(1400);
    // The values wrap at 256, so index 300 holds 44. A cut or shifted payload would show in the
    // comparison.
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i);
    ASSERT_TRUE(a->send("127.0.0.1", b->localPort(), bytes("Acknowledge")));
    ASSERT_TRUE(a->send("127.0.0.1", b->localPort(), big));
    // Both datagrams were sent before this first read, yet one call returns one datagram: they are
    // not joined as a stream would be.
    auto first = b->receive(2.0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->address, "127.0.0.1");
    EXPECT_EQ(first->port, a->localPort());
    EXPECT_EQ(first->bytes, bytes("Acknowledge"));
    auto second = b->receive(2.0);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->bytes, big);
    ASSERT_TRUE(a->send("127.0.0.1", b->localPort(), {}));
    auto empty = b->receive(2.0);
    ASSERT_TRUE(empty) << "an empty datagram is still one";
    EXPECT_TRUE(empty->bytes.empty());
}

TEST_F(UdpLoopback, NothingToReceiveOrNowhereToSendReturnsAtOnce) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(b->receive(0));
    EXPECT_FALSE(b->receive(0.05));
    for (const char* nowhere : {"null", "", "example.com"})
        EXPECT_FALSE(a->send(nowhere, b->localPort(), bytes("GameOver"))) << nowhere;
    // The only real wait is 0.05 s, so a send that stalled on looking up a host name would break
    // this limit.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));

    auto again = net.openSocket();
    EXPECT_FALSE(again->bind(b->localPort())) << "the port is taken";
    EXPECT_EQ(again->localPort(), 0);
    EXPECT_FALSE(again->send("127.0.0.1", b->localPort(), bytes("x"))) << "not bound";
    EXPECT_FALSE(again->receive(0));

    // The port is saved first because close() resets localPort() to 0.
    const std::uint16_t port = b->localPort();
    b->close();
    EXPECT_EQ(b->localPort(), 0);
    EXPECT_FALSE(b->receive(0));
    EXPECT_TRUE(again->bind(port)) << "free again once closed";
}

// The way the game receives: a background thread waits on the socket and hands what comes to
// the main thread through a bounded queue, and stops within its wait once asked to.
TEST_F(UdpLoopback, AReceivingThreadHandsDatagramsToTheMainThread) {
    // Room for 64 is well above the ten datagrams sent, so the bound is not reached here.
    HandOffQueue<Datagram> queue(64);
    std::atomic<bool> stop{false};
    std::thread receiver([&] {
        while (!stop) {
            // The short wait lets the loop look at the stop flag about every 50 ms even when
            // nothing arrives.
            if (auto d = b->receive(0.05)) queue.push(std::move(*d));
        }
    });
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(a->send("127.0.0.1", b->localPort(), bytes("Position_" + std::to_string(i))));
    std::vector<std::string> got;
    // UDP does not promise delivery, so the deadline keeps a lost datagram from hanging the test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (got.size() < 10 && std::chrono::steady_clock::now() < deadline) {
        while (auto d = queue.pop()) got.emplace_back(d->bytes.begin(), d->bytes.end());
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The flag has to be set before join(), or the receiver would loop on and join() would never
    // return.
    stop = true;
    receiver.join();
    // Stops the test here on a shortfall, since front() and back() need a non-empty list.
    ASSERT_EQ(got.size(), 10u);
    EXPECT_EQ(got.front(), "Position_0");
    EXPECT_EQ(got.back(), "Position_9");
}

}  // namespace
}  // namespace engine
