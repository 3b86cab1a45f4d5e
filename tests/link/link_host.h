// The link host in the game's real scene, fed datagrams as the receive thread hands them over;
// its replies go to a recording network.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/fake_datagrams.h"
#include "link/link_protocol.h"
#include "link/network_handler.h"
#include "link/udp_receiver.h"
#include "link/udp_sender.h"
#include "link/udp_sender_transform.h"
#include "tests/support/game_scene_fixture.h"

namespace rovanta::testlink {

inline constexpr const char* kApp = "127.0.0.9";

// The host and the bikes' senders hold plain pointers to net, so it has to outlive their last use.
struct LinkHost : testsupport::HeadlessGame {
    engine::FakeDatagramNetwork net;
    GameScene scene;
    NetworkHandler* host = nullptr;

    LinkHost() : HeadlessGame(7, {}) {
        engine.config().set("link.port", "0");  // the system's choice: tests never hold 2002
        engine.config().set("link.appPort", "2002");
        engine.config().set("link.handshake", "Rovanta");
        scene = buildGameScene(engine);
        host = scene.rig->scene().find("NetWorkHandler")->getComponent<NetworkHandler>();
        // Replies and the bikes' own packets land in the same record, redirected before the first
        // frame runs.
        host->sender_->network = &net;
        for (auto* bike : scene.bikes) bike->getComponent<UdpSenderTransform>()->network = &net;
        frames(1);
    }
    // Shuts the engine down while net and scene still exist: members are destroyed before the base
    // that holds the engine.
    ~LinkHost() { engine.shutdown(); }
    void receive(std::string_view text, const char* from = kApp) {
        receive(link::Bytes(text.begin(), text.end()), from);
    }
    // Calls the handler directly on the test's thread, so a test can check the host's state right
    // after it, without running a frame.
    void receive(const link::Bytes& bytes, const char* from = kApp) { host->messageHandler(bytes, from); }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& s : net.sent()) out.push_back(link::decodeAscii(s.bytes));
        return out;
    }
    // The list is null after a reset, which counts as no riders.
    std::size_t riders() const { return host->players_list ? host->players_list->size() : 0; }
};

}  // namespace rovanta::testlink
