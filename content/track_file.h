// A track as its designer edits it: a text file of control points (x z height, metres, local to
// the track's origin) and a few named settings. The generator turns it into the road.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace rovanta {

struct TrackSettings {
    std::string name = "track";
    engine::Vector3 origin;      // world position of the track's local (0, 0, 0)
    int lanes = 2;               // per direction
    float laneWidth = 4;         // m
    float shoulder = 2.5f;       // m of kerb and verge between the outer lane and the barrier
    float barrierHeight = 1.1f;  // m
    engine::Color sky = engine::Color(0.45f, 0.62f, 0.85f);
    engine::Color fog = engine::Color(0.72f, 0.77f, 0.82f);
    float fogStart = 150;  // m
    float fogEnd = 900;    // m
    engine::Color ground = engine::Color(0.32f, 0.52f, 0.24f);
    int blades = 0;                       // blade obstacles placed along the lap
    unsigned seed = 1;                    // scenery draw
    std::vector<engine::Vector3> points;  // control points: x, height, z (local)

    float halfRoad() const { return lanes * laneWidth; }
    float halfWidth() const { return halfRoad() + shoulder; }  // centre to barrier
};

// Bounds of a track file. Coordinates are metres; a lap is measured along the control points.
constexpr float kMaxTrackReach = 5000;      // of a control point across or along from the origin
constexpr float kMaxTrackHeight = 1000;     // of a control point above or below the origin
constexpr float kMaxTrackOrigin = 20000;    // of the origin from the world's centre
constexpr float kMaxTrackNumber = 100000;   // of any other number
constexpr std::size_t kMinTrackPoints = 4;  // a closed road through fewer has no shape
constexpr std::size_t kMaxTrackPoints = 2000;
constexpr float kMinLapLength = 300;    // room for the grid, the line and the checkpoints
constexpr float kMaxLapLength = 10000;  // three of the longest shipped laps: start-up stays a few seconds
constexpr std::size_t kMaxTrackFileSize = 1 << 20;

// Reads "key value..." settings and bare "x z height" point lines; '#' starts a comment. A
// setting that is unknown, malformed or out of range is logged and skipped (its default
// stays). A track whose road cannot be built as drawn (a bad point line, a bad origin, too few
// or too many points, a lap out of proportion) is left out: one line on standard error naming
// the file and line, and no points. A typo never stops the game; the other tracks still play.
TrackSettings parseTrackFile(std::string_view text, std::string_view source);
// Reads data/tracks/track<N>.txt from the data directory; no points when it is missing, not a
// regular file, too large or refused.
TrackSettings loadTrack(int index);

}  // namespace rovanta
