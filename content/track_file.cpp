#include "content/track_file.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/config.h"
#include "engine/core/log.h"

namespace rovanta {
namespace {

std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
        if (j > i) out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

bool number(std::string_view w, float& out) {
    auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), out);
    return ec == std::errc() && p == w.data() + w.size() && std::isfinite(out);
}

// All words from `first` on must be numbers; exactly `count` of them.
bool numbers(const std::vector<std::string_view>& w, std::size_t first, std::size_t count, float* out) {
    if (w.size() != first + count) return false;
    for (std::size_t k = 0; k < count; ++k) {
        if (!number(w[first + k], out[k])) return false;
    }
    return true;
}

}  // namespace

TrackSettings parseTrackFile(std::string_view text, std::string_view source) {
    TrackSettings t;
    int lineNo = 0;
    while (!text.empty()) {
        std::size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        ++lineNo;
        if (std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        auto w = words(line);
        if (w.empty()) continue;

        float v[3];
        bool ok = true;
        const std::string_view key = w[0];
        if (numbers(w, 0, 3, v)) {
            t.points.push_back({v[0], v[2], v[1]});
        } else if (key == "name" && w.size() >= 2) {
            t.name.clear();
            for (std::size_t k = 1; k < w.size(); ++k) {
                if (k > 1) t.name += ' ';
                t.name.append(w[k]);
            }
        } else if (key == "origin" && (ok = numbers(w, 1, 3, v))) {
            t.origin = {v[0], v[1], v[2]};
        } else if ((key == "sky" || key == "fog" || key == "ground") && (ok = numbers(w, 1, 3, v))) {
            engine::Color c(engine::clamp01(v[0]), engine::clamp01(v[1]), engine::clamp01(v[2]));
            (key == "sky" ? t.sky : key == "fog" ? t.fog : t.ground) = c;
        } else if (key == "fog_range" && (ok = numbers(w, 1, 2, v) && v[0] >= 0 && v[1] > v[0])) {
            t.fogStart = v[0];
            t.fogEnd = v[1];
        } else if (key == "lanes" && (ok = numbers(w, 1, 1, v) && v[0] >= 1 && v[0] <= 4)) {
            t.lanes = static_cast<int>(v[0]);
        } else if (key == "lane_width" && (ok = numbers(w, 1, 1, v) && v[0] >= 2.5f && v[0] <= 6)) {
            t.laneWidth = v[0];
        } else if (key == "shoulder" && (ok = numbers(w, 1, 1, v) && v[0] >= 0.5f && v[0] <= 10)) {
            t.shoulder = v[0];
        } else if (key == "barrier_height" && (ok = numbers(w, 1, 1, v) && v[0] > 0.2f && v[0] <= 5)) {
            t.barrierHeight = v[0];
        } else if (key == "blades" && (ok = numbers(w, 1, 1, v) && v[0] >= 0 && v[0] <= 32)) {
            t.blades = static_cast<int>(v[0]);
        } else if (key == "seed" && (ok = numbers(w, 1, 1, v) && v[0] >= 0)) {
            t.seed = static_cast<unsigned>(v[0]);
        } else {
            ok = false;
        }
        if (!ok) engine::log("{}:{}: ignored track line '{}'", source, lineNo, line);
    }
    return t;
}

TrackSettings loadTrack(int index) {
    const std::string path = engine::dataDirectory() + "/tracks/track" + std::to_string(index) + ".txt";
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::log("track file {} missing", path);
        return {};
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return parseTrackFile(ss.str(), path);
}

}  // namespace rovanta
