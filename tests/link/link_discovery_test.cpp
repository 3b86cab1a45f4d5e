// The controller app finding games by broadcasting the handshake: who answered, in what order,
// on the fake network.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/platform/fake_datagrams.h"
#include "link/link_protocol.h"
#include "tools/rovanta_link/controller.h"

namespace rovanta::tool {
namespace {

engine::Datagram from(std::string address, std::string_view text) {
    return {std::move(address), 2002, link::encodeAscii(text)};
}

// Waits for the app's socket on `port`, then delivers the answers one by one.
std::thread answer(engine::FakeDatagramNetwork& net, std::uint16_t port, std::vector<engine::Datagram> answers) {
    return std::thread([&net, port, answers = std::move(answers)] {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < until) {
            const auto ports = net.boundPorts();
            if (std::find(ports.begin(), ports.end(), port) != ports.end()) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        for (const auto& d : answers) {
            net.deliver(port, d);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
}

TEST(LinkDiscovery, GamesGoInTheOrderTheyAcknowledgedEachOnce) {
    engine::FakeDatagramNetwork net;
    const Game where{"192.168.1.255", 2102, 2202};
    std::thread games = answer(
        net, 2202,
        {from("192.168.1.30", "Acknowledge"), from("192.168.1.9", "Disconnect"), from("192.168.1.9", "Acknowledge "),
         from("192.168.1.9", "Acknowledge"), from("192.168.1.30", "Acknowledge")});
    const std::vector<Game> found = discoverGames(net, where, "Rovanta", 0.6);
    games.join();

    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].address, "192.168.1.30");
    EXPECT_EQ(found[1].address, "192.168.1.9");
    for (const Game& g : found) {
        EXPECT_EQ(g.port, 2102);
        EXPECT_EQ(g.localPort, 2202);
        EXPECT_TRUE(g.connected);
    }
    // The handshake went to the broadcast address from the app's port, again for any that missed it.
    const auto sent = net.sent();
    ASSERT_GE(sent.size(), 2u);
    for (const auto& s : sent) {
        EXPECT_EQ(s.from, 2202);
        EXPECT_EQ(s.address, "192.168.1.255");
        EXPECT_EQ(s.port, 2102);
        EXPECT_EQ(link::decodeAscii(s.bytes), "Rovanta");
    }
    EXPECT_TRUE(net.boundPorts().empty());  // the port is free for the race
}

TEST(LinkDiscovery, NothingWhenThePortIsTakenOrTheAddressIsNone) {
    engine::FakeDatagramNetwork net;
    auto taken = net.openSocket();
    ASSERT_TRUE(taken->bind(2002));
    EXPECT_TRUE(discoverGames(net, Game{"255.255.255.255", 2002, 2002}, "Rovanta", 0.2).empty());
    EXPECT_TRUE(discoverGames(net, Game{"null", 2002, 2003}, "Rovanta", 0.2).empty());
    EXPECT_TRUE(net.sent().empty());
}

}  // namespace
}  // namespace rovanta::tool
