// The JSON summary of a run (`--report FILE`).
#pragma once

#include <map>
#include <string>

namespace engine {
class Engine;
}

namespace app {

// Fields beyond the engine's own figures; values are written as given (numbers, or JSON text).
using ReportFields = std::map<std::string, std::string>;

std::string reportJson(engine::Engine& engine, bool headless, const ReportFields& extra);
bool writeReport(const std::string& path, const std::string& json);
// A JSON string literal for text.
std::string jsonString(const std::string& text);

}  // namespace app
