#include "content/track_file.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/core/config.h"
#include "engine/core/log.h"

namespace rovanta {
namespace {

// The words are views into `line`, valid only while its text lives. A carriage return counts as a
// blank, so files with Windows line ends read the same.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
        // Trailing blanks leave j equal to i, and no empty word is added.
        if (j > i) out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

// The whole word must be used up: "12m" stops at the m and fails. from_chars also accepts "inf"
// and "nan", hence the finite test. After a failure `out` may already be changed.
bool number(std::string_view w, float& out) {
    auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), out);
    return ec == std::errc() && p == w.data() + w.size() && std::isfinite(out);
}

// All words from `first` on must be numbers within +-limit; exactly `count` of them.
bool numbers(const std::vector<std::string_view>& w, std::size_t first, std::size_t count, float* out,
             float limit = kMaxTrackNumber) {
    if (w.size() != first + count) return false;
    for (std::size_t k = 0; k < count; ++k) {
        if (!number(w[first + k], out[k]) || std::fabs(out[k]) > limit) return false;
    }
    return true;
}

// A whole number in [lo, hi], read as one: a float would round, and a huge one would not fit.
template <typename Int>
bool integer(const std::vector<std::string_view>& w, Int lo, Int hi, Int& out) {
    // Exactly the key and one value. `out` is written only after every test, so a refused value
    // leaves the setting as it was.
    if (w.size() != 2) return false;
    Int v{};
    auto [p, ec] = std::from_chars(w[1].data(), w[1].data() + w[1].size(), v);
    if (ec != std::errc() || p != w[1].data() + w[1].size() || v < lo || v > hi) return false;
    out = v;
    return true;
}

// A line whose first word is a number of any spelling is a control point, even one that cannot
// be read ("+5", "nan", "inf"): taken for an unknown setting, it would be dropped without a word.
bool looksLikeNumber(std::string_view w) {
    if (w.find_first_of("0123456789-+.") == 0) return true;
    std::string lower;
    for (char c : w.substr(0, 3)) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower == "nan" || lower == "inf";
}

// Why a control point line cannot be a point of the road, or empty when it can.
std::string pointProblem(const std::vector<std::string_view>& w, float* v) {
    // The limit is lifted here so that a point too far out gets its own message below, not the one
    // about three numbers.
    if (!numbers(w, 0, 3, v, std::numeric_limits<float>::max())) return "a control point is three numbers: x z height";
    if (std::fabs(v[0]) > kMaxTrackReach || std::fabs(v[1]) > kMaxTrackReach) {
        return fmt::format("a control point more than {:.0f} m from the origin", kMaxTrackReach);
    }
    if (std::fabs(v[2]) > kMaxTrackHeight) return fmt::format("a height beyond {:.0f} m", kMaxTrackHeight);
    return {};
}

TrackSettings refuse(std::string_view source, int lineNo, const std::string& why) {
    if (lineNo > 0) {
        engine::notice("{}:{}: track left out: {}", source, lineNo, why);
    } else {
        engine::notice("{}: track left out: {}", source, why);
    }
    return {};
}

// The lap as a polygon through the control points: the road through them is a little longer.
std::string lapProblem(const std::vector<engine::Vector3>& points, const std::vector<int>& lines, int& lineNo) {
    lineNo = 0;
    if (points.size() < kMinTrackPoints) {
        return fmt::format("{} control points; a closed road needs at least {}", points.size(), kMinTrackPoints);
    }
    double lap = 0, longest = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The modulo closes the lap: with four points the last leg runs from point 3 back to point
        // 0.
        const double leg = engine::distance(points[i], points[(i + 1) % points.size()]);
        lap += leg;
        if (leg > longest) {
            longest = leg;
            // The line of the leg's end point, which the message calls "this point".
            lineNo = lines[(i + 1) % points.size()];
        }
    }
    if (lap > kMaxLapLength) {
        return fmt::format("a lap of {:.1f} km (at most {:.0f} km); the leg to this point is {:.1f} km", lap / 1000,
                           kMaxLapLength / 1000, longest / 1000);
    }
    // A lap that is too short has no single leg to blame, so the line found above is cleared and
    // only the source is named.
    lineNo = 0;
    if (lap < kMinLapLength) return fmt::format("a lap of {:.0f} m (at least {:.0f} m)", lap, kMinLapLength);
    return {};
}

}  // namespace

TrackSettings parseTrackFile(std::string_view text, std::string_view source) {
    TrackSettings t;
    std::vector<int> pointLines;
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
        if (looksLikeNumber(key)) {
            // The points are the road itself: without one of them it is another road, so a
            // bad point leaves the track out rather than play something nobody drew.
            if (std::string why = pointProblem(w, v); !why.empty()) return refuse(source, lineNo, why);
            if (t.points.size() == kMaxTrackPoints) {
                return refuse(source, lineNo, fmt::format("more than {} control points", kMaxTrackPoints));
            }
            t.points.push_back({v[0], v[2], v[1]});
            pointLines.push_back(lineNo);
        } else if (key == "name" && w.size() >= 2) {
            t.name.clear();
            for (std::size_t k = 1; k < w.size(); ++k) {
                if (k > 1) t.name += ' ';
                t.name.append(w[k]);
            }
        } else if (key == "origin") {
            if (!numbers(w, 1, 3, v, kMaxTrackOrigin)) {
                return refuse(source, lineNo,
                              fmt::format("the origin is three numbers within {:.0f} m", kMaxTrackOrigin));
            }
            t.origin = {v[0], v[1], v[2]};
        } else if ((key == "sky" || key == "fog" || key == "ground") && (ok = numbers(w, 1, 3, v))) {
            engine::Color c(engine::clamp01(v[0]), engine::clamp01(v[1]), engine::clamp01(v[2]));
            (key == "sky" ? t.sky : key == "fog" ? t.fog : t.ground) = c;
        } else if (key == "fog_range" && (ok = numbers(w, 1, 2, v) && v[0] >= 0 && v[1] > v[0])) {
            t.fogStart = v[0];
            t.fogEnd = v[1];
        } else if (key == "lanes") {
            ok = integer(w, 1, 4, t.lanes);
        } else if (key == "lane_width" && (ok = numbers(w, 1, 1, v) && v[0] >= 2.5f && v[0] <= 6)) {
            t.laneWidth = v[0];
        } else if (key == "shoulder" && (ok = numbers(w, 1, 1, v) && v[0] >= 0.5f && v[0] <= 10)) {
            t.shoulder = v[0];
        } else if (key == "barrier_height" && (ok = numbers(w, 1, 1, v) && v[0] > 0.2f && v[0] <= 5)) {
            t.barrierHeight = v[0];
        } else if (key == "blades") {
            ok = integer(w, 0, 32, t.blades);
        } else if (key == "seed") {
            ok = integer(w, 0u, std::numeric_limits<unsigned>::max(), t.seed);
        } else {
            ok = false;
        }
        if (!ok) engine::log("{}:{}: ignored track line '{}'", source, lineNo, line);
    }
    int badLine = 0;
    if (std::string why = lapProblem(t.points, pointLines, badLine); !why.empty()) return refuse(source, badLine, why);
    return t;
}

TrackSettings loadTrack(int index) {
    const std::string path = engine::dataDirectory() + "/tracks/track" + std::to_string(index) + ".txt";
    std::error_code ec;
    // Checked before opening: a FIFO put there would block the open for ever.
    if (!std::filesystem::exists(path, ec)) return refuse(path, 0, "the file is missing");
    if (!std::filesystem::is_regular_file(path, ec)) return refuse(path, 0, "not a regular file");
    // On an error file_size returns the largest possible value, so a file whose size cannot be
    // read is refused here too.
    if (std::filesystem::file_size(path, ec) > kMaxTrackFileSize) return refuse(path, 0, "the file is too large");
    std::ifstream in(path, std::ios::binary);
    if (!in) return refuse(path, 0, "the file cannot be read");
    std::stringstream ss;
    ss << in.rdbuf();
    // The temporary string outlives the call, and the settings returned keep no views into it.
    return parseTrackFile(ss.str(), path);
}

}  // namespace rovanta
