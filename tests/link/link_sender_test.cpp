// The position sender's rate limit and movement threshold, and the orientation broadcaster's.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/platform/fake_datagrams.h"
#include "link/link_protocol.h"
#include "link/network_handler.h"
#include "link/udp_sender_gyro_tennis_racket.h"
#include "link/udp_sender_transform.h"

namespace rovanta {
namespace {

// An engine with one connected host and one position sender, whose datagrams are recorded in net.
// The sender keeps a pointer to net, and net is destroyed before engine, so the destructor shuts
// the engine down while net still exists.
struct Senders {
    engine::Engine engine{1};
    engine::FakeDatagramNetwork net;
    NetworkHandler* host = nullptr;
    engine::SceneObject* bike = nullptr;
    UdpSenderTransform* sender = nullptr;

    Senders() {
        host = &engine.scene().create("NetWorkHandler").addComponent<NetworkHandler>();
        // Set by hand in place of a handshake; client_ip is the address the packets must go to.
        host->connected_ = true;
        host->client_ip = "127.0.0.9";
        bike = &engine.scene().create("myBike");
        sender = &bike->addComponent<UdpSenderTransform>();
        sender->network = &net;
        frame();  // finds the host
    }
    ~Senders() { engine.shutdown(); }
    void frame() { engine.runFrame(1.0f / 30.0f); }
    // A check: with a high rate the countdown takes one frame, the check the next.
    void check() {
        frame();
        frame();
    }
    std::size_t sent() const { return net.sent().size(); }
};

// The distance is measured from the last position sent, not the last one checked: had the check at
// 0.4 moved the reference, 0.6 would be only 0.2 away and nothing would leave.
TEST(PositionSender, SendsOnlyPastHalfAUnit) {
    Senders s;
    s.sender->frames_ = 1000;
    s.bike->setPosition({0.4f, 0, 0});
    s.check();
    EXPECT_EQ(s.sent(), 0u);
    s.bike->setPosition({0.6f, 0, 0});
    s.check();
    ASSERT_EQ(s.sent(), 1u);
    EXPECT_EQ(s.net.sent()[0].address, "127.0.0.9");
    EXPECT_EQ(s.net.sent()[0].port, 2002);
    const auto expected = link::positionPacket({0.6f, 0, 0});
    EXPECT_EQ(s.net.sent()[0].bytes, link::Bytes(expected.begin(), expected.end()));
    s.bike->setPosition({1.0f, 0, 0});  // 0.4 from the new reference
    s.check();
    EXPECT_EQ(s.sent(), 1u);
    EXPECT_FALSE(s.sender->u_connection);  // a socket per packet, closed after it
}

// A tenth of a second is three frames of 1/30 s, and the check takes one more, hence every fourth
// frame. The bike moves a whole unit per frame, so the threshold holds nothing back and only the
// rate decides.
TEST(PositionSender, TenPerSecondAtThirtyFramesIsEveryFourthFrame) {
    Senders s;
    s.sender->frames_ = 10;
    std::vector<int> sendingFrames;
    for (int f = 0; f < 16; ++f) {
        s.bike->setPosition({static_cast<float>(f + 1), 0, 0});
        const std::size_t before = s.sent();
        s.frame();
        ASSERT_LE(s.sent() - before, 1u);
        if (s.sent() > before) sendingFrames.push_back(f);
    }
    EXPECT_EQ(sendingFrames, (std::vector<int>{0, 4, 8, 12}));
}

TEST(PositionSender, StopsWhenTheHostDisconnects) {
    Senders s;
    s.sender->frames_ = 1000;
    s.host->connected_ = false;
    // Ten times the threshold, so only the lost connection can keep the packet back.
    s.bike->setPosition({5, 0, 0});
    s.frame();
    EXPECT_EQ(s.sent(), 0u);
    s.sender->ConnectionReset();
    EXPECT_FALSE(s.bike->activeSelf());
}

TEST(OrientationBroadcaster, QuietWithinTwoDegrees) {
    Senders s;
    auto& racket = s.engine.scene().create("racket").addComponent<UdpSenderGyroTennisRacket>();
    racket.network = &s.net;
    racket.network_ = s.host;
    racket.frames_ = 1000;
    for (int i = 0; i < 5; ++i) s.frame();
    // Both senders write to the same net, so later counts are taken from this baseline. The bike
    // stands still and adds nothing.
    const auto quiet = s.sent();  // (0, 0, 0) is the last sent already
    racket.object().setLocalEulerAngles({1.5f, 0, 0});
    for (int i = 0; i < 10; ++i) s.frame();
    EXPECT_EQ(s.sent(), quiet);
    // 25 % and 50 % of a turn: 25 x 10000 + 50 x 100 = 255000. The angles then stay put, so three
    // frames bring a single packet.
    racket.object().setLocalEulerAngles({90, 180, 0});
    for (int i = 0; i < 3; ++i) s.frame();
    ASSERT_EQ(s.sent(), quiet + 1);
    const auto packet = s.net.sent().back();
    EXPECT_EQ(packet.address, "255.255.255.255");
    EXPECT_EQ(link::getFloat(packet.bytes.data()), 255000);
}

// The rate is one orientation a second, yet two presses within three frames, a tenth of a second,
// both go out: a reset does not wait for the countdown.
TEST(OrientationBroadcaster, QuickResetPressesEachSendOne) {
    Senders s;
    s.engine.config().set("input.actions", "racketReset");
    s.engine.config().set("input.action.racketReset.keys", "q");
    auto& input = s.engine.addSystem<engine::Input>(s.engine);
    auto& racket = s.engine.scene().create("racket").addComponent<UdpSenderGyroTennisRacket>();
    racket.network = &s.net;
    racket.network_ = s.host;
    racket.frames_ = 1;
    s.frame();  // the broadcast socket opens
    // Orientation packets go to the same address, so the two bytes of 'R' are what tells a reset
    // apart.
    auto resets = [&s] {
        const auto sent = s.net.sent();
        return std::count_if(sent.begin(), sent.end(), [](const auto& d) {
            return d.bytes == link::Bytes{0x52, 0x00} && d.address == "255.255.255.255";
        });
    };
    input.tapKey("q");
    s.frame();
    // A frame without a tap: the total of 2 also shows that a press is not sent again on the next
    // frame.
    s.frame();
    input.tapKey("q");
    s.frame();
    EXPECT_EQ(resets(), 2);
}

}  // namespace
}  // namespace rovanta
