/*
 * Builds the run's JSON report as text and writes it to a file. reportJson puts the engine's own
 * figures first and appends the caller's extra fields, some of which the quickRace functions here
 * prepare from a race result. Text from outside goes through jsonString, while numbers and nested
 * objects are inserted as they are.
 */
#include "app/report.h"

#include <fmt/format.h>

#include <fstream>

#include "engine/core/engine.h"
#include "engine/store/store.h"
#include "game/stored_keys.h"
#include "race/race_result.h"

namespace app {

std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be
                // negative, count as below 0x20 and be escaped. Bytes from 0x80 up are passed
                // through unchanged.
                if (static_cast<unsigned char>(c) < 0x20) {
                    out += fmt::format("\\u{:04x}", static_cast<int>(c));
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

std::string reportJson(engine::Engine& engine, bool headless, const ReportFields& extra) {
    const auto& t = engine.time();
    std::string out = "{\n";
    out += fmt::format("  \"headless\": {},\n", headless ? "true" : "false");
    out += fmt::format("  \"frames\": {},\n", t.frameCount);
    out += fmt::format("  \"physicsSteps\": {},\n", t.physicsSteps);
    out += fmt::format("  \"gameSeconds\": {:.4f},\n", t.time);
    out += fmt::format("  \"realSeconds\": {:.4f},\n", t.realtime);
    // No comma or line end here: each extra field brings its own in front, so the JSON stays valid
    // with no extras at all. They come out sorted by key, the order of the map.
    out += fmt::format("  \"objects\": {}", engine.scene().objectCount());
    for (auto& [k, v] : extra) out += fmt::format(",\n  {}: {}", jsonString(k), v);
    out += "\n}\n";
    return out;
}

bool writeReport(const std::string& path, const std::string& json) {
    std::ofstream out(path, std::ios::trunc);
    out << json;
    // False when the file could not be opened or the stream has failed by now.
    return static_cast<bool>(out);
}

std::string quickRaceRiders(const rovanta::QuickRaceResult& r) {
    std::string out = "[";
    for (std::size_t k = 0; k < r.riders.size(); ++k) {
        const rovanta::RiderResult& x = r.riders[k];
        out += fmt::format(
            "{}\n    {{\"name\": {}, \"country\": {}, \"finishPlace\": {}, \"lapsCrossed\": {}, \"finishTime\": {}}}",
            k ? "," : "", jsonString(x.name), jsonString(x.country), x.finishPlace, x.lapsCrossed,
            x.finishTime < 0 ? std::string("null") : fmt::format("{:.2f}", x.finishTime));
    }
    return out + "\n  ]";
}

std::string quickRaceLevel(const rovanta::QuickRaceResult& r) {
    return fmt::format("{{\"number\": {}, \"passed\": {}, \"reward\": {}}}", r.level, r.levelPassed ? "true" : "false",
                       r.levelPassed ? r.reward : 0);
}

std::string quickRacePlayer(engine::Engine& engine, const rovanta::QuickRaceResult& r) {
    auto* store = engine.system<engine::Store>();
    // Without a store both amounts are reported as 0.
    const int rokra = store ? rovanta::keys::read(*store, rovanta::keys::rokra) : 0;
    const int pakkiRozi = store ? rovanta::keys::read(*store, rovanta::keys::pakkiRozi) : 0;
    return fmt::format(
        "{{\"finishPlace\": {}, \"reward\": {}, \"rokra\": {}, \"pakkiRozi\": {}, \"collisions\": {}, \"penalties\": "
        "{}, "
        "\"nearMissBonus\": {}, \"headOnCrash\": {}}}",
        r.playerPlace, r.reward, rokra, pakkiRozi, r.collisions, r.penalties, r.nearMissBonus,
        r.headOnCrash ? "true" : "false");
}

}  // namespace app
