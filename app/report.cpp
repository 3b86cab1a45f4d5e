/*
 * Builds the report as JSON text by hand and writes it out. reportJson puts the engine's own
 * figures first and then the caller's fields, using jsonString for the keys only.
 */
#include "app/report.h"

#include <fmt/format.h>

#include <fstream>

#include "engine/core/engine.h"

namespace app {

std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            default:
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
    out += fmt::format("  \"objects\": {}", engine.scene().objectCount());
    // The comma leads each field, so the object stays valid when extra is empty.
    for (auto& [k, v] : extra) out += fmt::format(",\n  {}: {}", jsonString(k), v);
    out += "\n}\n";
    return out;
}

bool writeReport(const std::string& path, const std::string& json) {
    std::ofstream out(path, std::ios::trunc);
    out << json;
    return static_cast<bool>(out);
}

}  // namespace app
