// The JSON summary of a run (`--report FILE`).
#pragma once

#include <map>
#include <string>

namespace engine {
class Engine;
}

namespace rovanta {
struct QuickRaceResult;
}

namespace app {

// Fields beyond the engine's own figures; values are written as given (numbers, or JSON text).
using ReportFields = std::map<std::string, std::string>;

std::string reportJson(engine::Engine& engine, bool headless, const ReportFields& extra);
bool writeReport(const std::string& path, const std::string& json);
// A JSON string literal for text.
std::string jsonString(const std::string& text);

// A quick race's "riders" and "player" fields (the stored cash read now), and track 2's
// "level".
std::string quickRaceRiders(const rovanta::QuickRaceResult& r);
std::string quickRaceLevel(const rovanta::QuickRaceResult& r);
std::string quickRacePlayer(engine::Engine& engine, const rovanta::QuickRaceResult& r);

}  // namespace app
