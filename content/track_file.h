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
    engine::Vector3 origin;          // world position of the track's local (0, 0, 0)
    int lanes = 2;                   // per direction
    float laneWidth = 4;             // m
    float shoulder = 2.5f;           // m of kerb and verge between the outer lane and the barrier
    float barrierHeight = 1.1f;      // m
    engine::Color sky = engine::Color(0.45f, 0.62f, 0.85f);
    engine::Color fog = engine::Color(0.72f, 0.77f, 0.82f);
    float fogStart = 150;            // m
    float fogEnd = 900;              // m
    engine::Color ground = engine::Color(0.32f, 0.52f, 0.24f);
    int blades = 0;                  // blade obstacles placed along the lap
    unsigned seed = 1;               // scenery draw
    std::vector<engine::Vector3> points;  // control points: x, height, z (local)

    float halfRoad() const { return lanes * laneWidth; }
    float halfWidth() const { return halfRoad() + shoulder; }  // centre to barrier
};

// Reads "key value..." settings and bare "x z height" point lines; '#' starts a comment.
// Unknown keys and malformed lines are logged and skipped, so a typo never stops the game.
TrackSettings parseTrackFile(std::string_view text, std::string_view source);
// Reads data/tracks/track<N>.txt from the data directory; empty points when it is missing.
TrackSettings loadTrack(int index);

}  // namespace rovanta
