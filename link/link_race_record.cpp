/*
 * Samples the link race once a frame and writes what it gathered as JSON on demand. Each frame
 * updates the records of the remote riders on the host's list, then checks whether the result
 * panel has just come up. Records stay after a rider is gone, and one who returns under the same
 * identity adds to the old record.
 */
#include "link/link_race_record.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/ui/ui_text.h"
#include "link/network_handler.h"
#include "link/udp_receive_transform.h"

namespace rovanta {

namespace {

// A JSON string of text from the network: what is not printable ASCII, a quote or a backslash
// reads as '?'.
std::string quoted(const std::string& text) {
    std::string out = text;
    for (char& c : out) {
        if (c < 0x20 || c > 0x7E || c == '"' || c == '\\') c = '?';
    }
    return '"' + out + '"';
}

}  // namespace

void LinkRaceRecord::onFrame() {
    if (host && host->players_list) {
        for (const engine::ObjectRef& ref : *host->players_list) {
            const engine::SceneObject* rider = ref.get();
            const auto* follow = rider ? rider->getComponent<UdpReceiveTransform>() : nullptr;
            const auto slot = follow ? static_cast<std::size_t>(follow->player_number) : 0;
            // A negative slot number becomes a huge size_t in the cast above, so this one test
            // turns it away too.
            if (!follow || slot >= host->player_positions.size()) continue;
            Rider& seen = riders[follow->player_id];
            // The first sighting counts even if the position equals the default target; after that
            // an unchanged position adds nothing.
            if (seen.positions == 0 || follow->position_ != seen.target) ++seen.positions;
            seen.target = follow->position_;
            seen.farthest = std::max(seen.farthest, engine::distance(rider->position(), host->player_positions[slot]));
        }
    }
    const bool shown = resultPanel && resultPanel->activeInHierarchy();
    // Only the frame in which the panel turns visible adds a line, so a panel left open is
    // recorded once.
    if (shown && !panelShown_ && resultText) results.push_back(resultText->text);
    panelShown_ = shown;
}

std::string LinkRaceRecord::json() const {
    std::string seen;
    for (const auto& [id, r] : riders) {
        seen += fmt::format("{}{}: {{\"positions\": {}, \"farthest\": {:.1f}}}", seen.empty() ? "" : ", ", quoted(id),
                            r.positions, r.farthest);
    }
    std::string shown;
    for (const std::string& r : results) shown += (shown.empty() ? "" : ", ") + quoted(r);
    return fmt::format("{{\"riders\": {{{}}}, \"results\": [{}]}}", seen, shown);
}

const LinkRaceRecord* findLinkRaceRecord(engine::Engine& engine) {
    const engine::SceneObject* host = engine.scene().find("NetWorkHandler");
    return host ? host->getComponent<LinkRaceRecord>() : nullptr;
}

}  // namespace rovanta
