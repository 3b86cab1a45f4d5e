#include "engine/core/config.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/log.h"

namespace engine {

namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

bool validKey(std::string_view key) {
    if (key.empty()) return false;
    for (char c : key) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                  c == '.' || c == '-';
        if (!ok) return false;
    }
    return true;
}

std::string homeDir() {
    const char* home = std::getenv("HOME");
    return home && *home ? home : ".";
}

std::string xdgDir(const char* variable, const char* fallbackBelowHome) {
    const char* v = std::getenv(variable);
    std::string base = v && *v ? std::string(v) : homeDir() + "/" + fallbackBelowHome;
    return base + "/rovanta";
}

}  // namespace

bool Config::load(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return true;
    std::ifstream in(path);
    if (!in) {
        log("config: cannot read {}", path);
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    parse(ss.str(), path);
    return true;
}

void Config::parse(std::string_view text, std::string_view source) {
    int lineNo = 0;
    while (!text.empty()) {
        auto nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        ++lineNo;
        line = trim(line);
        if (line.empty() || line.front() == '#') continue;
        auto eq = line.find('=');
        std::string_view key = eq == std::string_view::npos ? line : trim(line.substr(0, eq));
        if (eq == std::string_view::npos || !validKey(key)) {
            log("config: {}:{}: ignored malformed line", source, lineNo);
            continue;
        }
        values_[std::string(key)] = std::string(trim(line.substr(eq + 1)));
    }
}

bool Config::has(std::string_view key) const { return values_.find(key) != values_.end(); }

std::string Config::getString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? std::string(fallback) : it->second;
}

int Config::getInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    int v = 0;
    const std::string& s = it->second;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && p == s.data() + s.size() ? v : fallback;
}

float Config::getFloat(std::string_view key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // from_chars, unlike strtof, does not follow the process's locale ("1,5" in some).
    const std::string& s = it->second;
    float v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && p == s.data() + s.size() ? v : fallback;
}

bool Config::getBool(std::string_view key, bool fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const std::string& s = it->second;
    if (s == "1" || s == "true" || s == "yes" || s == "on") return true;
    if (s == "0" || s == "false" || s == "no" || s == "off") return false;
    return fallback;
}

void Config::set(std::string_view key, std::string value) { values_[std::string(key)] = std::move(value); }

bool Config::saveToUserFile(std::string_view key, const std::string& value) {
    // A key that would not read back, or a line break that would add a line of its own.
    if (!validKey(key) || value.find_first_of("\r\n") != std::string::npos) {
        log("config: refused to save {}", key);
        return false;
    }
    set(key, value);
    if (userFile_.empty()) return false;
    std::vector<std::string> lines;
    bool replaced = false;
    {
        std::ifstream in(userFile_);
        std::string line;
        while (std::getline(in, line)) {
            std::string_view t = trim(line);
            auto eq = t.find('=');
            if (!t.empty() && t.front() != '#' && eq != std::string_view::npos && trim(t.substr(0, eq)) == key) {
                line = std::string(key) + " = " + value;
                replaced = true;
            }
            lines.push_back(line);
        }
    }
    if (!replaced) lines.push_back(std::string(key) + " = " + value);
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(userFile_).parent_path(), ec);
    // Write beside and rename, so a crash never leaves half a file.
    std::string tmp = userFile_ + ".tmp";
    {
        std::ofstream out(tmp, std::ios::trunc);
        if (!out) return false;
        for (auto& l : lines) out << l << '\n';
        if (!out) return false;
    }
    std::filesystem::rename(tmp, userFile_, ec);
    return !ec;
}

std::string dataDirectory() {
    const char* v = std::getenv("ROVANTA_DATA");
    if (v && *v) return v;
    return ROVANTA_DATA_DIR;
}

std::string userConfigDirectory() { return xdgDir("XDG_CONFIG_HOME", ".config"); }
std::string userDataDirectory() { return xdgDir("XDG_DATA_HOME", ".local/share"); }

}  // namespace engine
