// Any bytes as a track file: the reader never crashes, and what it hands on to the road
// builder is always within the bounds it promises (or no road at all).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "content/track_file.h"

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace rovanta;
    const TrackSettings t = parseTrackFile(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    require(t.lanes >= 1 && t.lanes <= 4);
    require(t.blades >= 0 && t.blades <= 32);
    require(std::isfinite(t.laneWidth) && std::isfinite(t.fogStart) && std::isfinite(t.fogEnd));
    if (t.points.empty()) return 0;
    require(t.points.size() >= kMinTrackPoints && t.points.size() <= kMaxTrackPoints);
    for (const auto& p : t.points) {
        require(std::fabs(p.x) <= kMaxTrackReach && std::fabs(p.z) <= kMaxTrackReach);
        require(std::fabs(p.y) <= kMaxTrackHeight);
    }
    require(std::fabs(t.origin.x) <= kMaxTrackOrigin && std::fabs(t.origin.y) <= kMaxTrackOrigin &&
            std::fabs(t.origin.z) <= kMaxTrackOrigin);
    return 0;
}
