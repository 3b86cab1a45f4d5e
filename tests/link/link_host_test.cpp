// The link host in the game's real scene, fed datagrams as the receive thread hands them over;
// its replies go to a recording network.
#include "tests/link/link_host.h"

#include <gtest/gtest.h>

#include "content/race_screens.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "link/link_protocol.h"
#include "link/network_handler.h"
#include "link/udp_receive_transform.h"
#include "link/udp_receiver.h"
#include "race/bike_info.h"
#include "scene/link_set_up.h"

namespace rovanta {
namespace {

using testlink::kApp;
using testlink::LinkHost;

TEST(LinkHost, HandshakeConnectsOneAddressOnly) {
    LinkHost t;
    t.receive("Position_1");  // before the handshake: dropped
    EXPECT_EQ(t.host->momo, 0);
    t.receive("Rovanta");
    ASSERT_TRUE(t.host->connected_);
    EXPECT_EQ(t.host->client_ip, kApp);
    ASSERT_EQ(t.texts(), std::vector<std::string>{"Acknowledge"});
    EXPECT_EQ(t.net.sent()[0].address, kApp);
    EXPECT_EQ(t.net.sent()[0].port, 2002);

    t.receive("Rovanta", "127.0.0.8");
    t.receive("Position_3", "127.0.0.8");
    EXPECT_EQ(t.host->client_ip, kApp);
    EXPECT_EQ(t.host->momo, 0);
    EXPECT_EQ(t.texts().size(), 1u);
    t.receive("Position_3");
    EXPECT_EQ(t.host->momo, 3);
}

TEST(LinkHost, StartWithMultiZeroShowsTheMenuAndPlacesTheRiderInactive) {
    LinkHost t;
    t.receive("Rovanta");
    t.receive("Position_2");
    t.receive("GameStart/0/1/4");
    t.frames(1);
    engine::SceneObject* bike = t.scene.bikes[1];
    EXPECT_FALSE(bike->activeSelf());
    EXPECT_FALSE(bike->getComponent<UdpSenderTransform>()->enabled());
    EXPECT_TRUE(testsupport::shown(t.scene.menu.root));
    EXPECT_LT(engine::distance(bike->position(), t.host->map_spawns[1].positions[2]), 1e-3f);
    EXPECT_EQ(t.host->bike_num, 4);
    EXPECT_FALSE(omni::mBool);
    t.receive("GameStart/1/7/0");  // a map the scene has none of
    EXPECT_EQ(t.host->map_num, 1);
}

TEST(LinkHost, RemoteRidersFollowAndGoOnReset) {
    LinkHost t;
    t.receive("Rovanta");
    t.receive("GameStart/1/0/0");
    t.frames(1);
    EXPECT_TRUE(t.scene.bikes[0]->activeSelf());
    EXPECT_TRUE(t.scene.bikes[0]->getComponent<UdpSenderTransform>()->enabled());

    const engine::Vector3 spawn = t.host->map_spawns[0].positions[1];
    t.receive(link::riderPacket(u'1', spawn + engine::Vector3{0, 0, 50}));
    ASSERT_EQ(t.riders(), 1u);
    engine::SceneObject* rider = (*t.host->players_list)[0].get();
    EXPECT_LT(engine::distance(rider->position(), spawn), 1e-3f);
    t.frames(1);  // its first frame: the first packet's target gives way to the spawn point
    t.receive(link::riderPacket(u'1', spawn + engine::Vector3{0, 0, 5}));
    EXPECT_EQ(t.riders(), 1u);
    t.frames(30);
    EXPECT_GT(engine::dot(rider->position() - spawn, t.scene.world.tracks[0].playerStart->forward()), 1.0f);

    t.receive(link::riderPacket(u'x', spawn));  // not a digit: slot 0, a rider of its own
    t.receive(link::riderPacket(u'0', spawn));
    EXPECT_EQ(t.riders(), 3u);

    t.receive("SetPlayerName_1_Sara");
    EXPECT_EQ(rider->getComponent<BikeInfo>()->player_name, "Sara");
    t.receive("SetPlayerName_0_Ali");  // this phone's own slot
    EXPECT_EQ(t.scene.bikes[0]->getComponent<BikeInfo>()->player_name, "Ali");

    t.receive("GameReset");
    t.frames(1);
    EXPECT_FALSE(t.host->connected_);
    EXPECT_EQ(t.host->client_ip, "null");
    EXPECT_FALSE(t.host->players_list);
    EXPECT_FALSE(t.scene.bikes[0]->activeSelf());
    t.receive(link::riderPacket(u'1', spawn));  // not connected any more
    EXPECT_EQ(t.riders(), 0u);
    t.receive("Rovanta");
    t.receive(link::riderPacket(u'1', spawn));
    EXPECT_EQ(t.riders(), 1u);
}

// The on-screen GAS button reaches the link race's bike, in a run that raced nothing before.
TEST(LinkHost, OnScreenButtonsRideTheLinkBike) {
    for (int map : {0, 1}) {
        LinkHost t;
        t.receive("Rovanta");
        t.receive(link::gameStartMessage(true, map, 0));
        t.frames(1);
        t.scene.rig->send("rrrr");
        EXPECT_TRUE(t.scene.bikes[static_cast<std::size_t>(map)]->getComponent<BikeControl>()->riderInput.suthan)
            << "map " << map;
    }
}

TEST(LinkHost, MultiplayerOverShowsThePlace) {
    LinkHost t;
    t.receive("Rovanta");
    t.receive("GameStart/1/0/0");
    t.seconds(5);
    t.receive("MPGameOver_2");
    t.seconds(2);
    EXPECT_TRUE(testsupport::shown(t.scene.screens.mpGoObj));
    EXPECT_EQ(t.scene.screens.posInfoGO->text, "your position : 2");
}

TEST(LinkHost, SecondHostDestroysItself) {
    LinkHost t;
    const engine::ObjectRef second = setUpLink(t.engine, t.scene).object().ref();
    t.frames(1);
    EXPECT_EQ(NetworkHandler::instance, t.host);
    EXPECT_FALSE(second);
    t.receive("Rovanta");
    EXPECT_TRUE(t.host->connected_);
}

TEST(LinkHost, DisconnectedSendDoesNotHoldTheSender) {
    LinkHost t;
    t.host->ddiiss();  // no peer yet: nowhere to go
    t.receive("Rovanta");
    EXPECT_EQ(t.texts(), std::vector<std::string>{"Acknowledge"});
    t.host->PressDisconnect();
    t.host->ddiiss();  // to "null"
    t.receive("Rovanta");
    EXPECT_EQ(t.texts(), (std::vector<std::string>{"Acknowledge", "Disconnect", "Acknowledge"}));
}

// Positions a few centimetres about one spot are a rider standing still: it does not lean.
TEST(LinkHost, StandingRiderDoesNotLean) {
    LinkHost t;
    t.receive("Rovanta");
    t.receive("GameStart/1/0/0");
    const engine::Vector3 spawn = t.host->map_spawns[0].positions[1];
    t.receive(link::riderPacket(u'1', spawn));
    engine::SceneObject* rider = (*t.host->players_list)[0].get();
    auto* follow = rider->getComponent<UdpReceiveTransform>();
    t.frames(2);
    for (int i = 0; i < 10; ++i) {
        follow->SendDataStream(link::positionPacket(spawn + rider->right() * (i % 2 == 0 ? 0.04f : -0.04f)));
        t.frames(6);
        EXPECT_EQ(follow->dirNum, 0);
    }
    EXPECT_EQ(follow->steer_angle, 0);
}

// The drop line goes by the wall clock: a headless game runs many game seconds in one.
TEST(LinkHost, QueueDropsAreLoggedAtMostOnceAWallSecond) {
    LinkHost t;
    UdpReceiver& receiver = *t.host->receiver_;
    double wall = 100;
    receiver.wallClock = [&wall] { return wall; };
    std::vector<std::string> lines;
    engine::setLogSink([&lines](std::string_view line) {
        if (line.find("dropped") != std::string_view::npos) lines.emplace_back(line);
    });
    // Fills the queue, then `extra` datagrams are dropped.
    auto flood = [&receiver](int extra) {
        while (receiver.pQueue.push({})) {
        }
        for (int i = 1; i < extra; ++i) receiver.pQueue.push({});
    };

    flood(3);
    t.frames(1);
    flood(2);
    t.seconds(5);  // five game seconds in no wall time: no second line
    EXPECT_EQ(lines.size(), 1u);
    wall += 0.5;
    t.frames(1);
    EXPECT_EQ(lines.size(), 1u);
    wall += 0.5;  // a wall second since the first line
    t.frames(1);
    wall += 5;
    t.frames(1);  // nothing dropped since
    engine::setLogSink({});
    EXPECT_EQ(lines, (std::vector<std::string>{"link: 3 datagrams dropped, the queue was full",
                                               "link: 2 datagrams dropped, the queue was full"}));
}

}  // namespace
}  // namespace rovanta
