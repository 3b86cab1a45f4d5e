// The command line of the rovanta program.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace app {

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool fixedFrameTime = false;  // a window's frames each advance the game by 1/60 s
    bool realTime = false;        // headless: game time keeps pace with the wall clock
    bool log = false;
    bool dev = false;                    // the development configuration (config game.dev)
    std::optional<double> seconds;       // stop after this much game time
    std::optional<std::int64_t> frames;  // stop after this many frames
    std::optional<std::uint64_t> seed;   // all randomness; a fresh seed per run otherwise
    std::string dataDir;                 // stored settings and the user's config
    std::string reportFile;              // JSON summary written at exit
    std::string screenshotFile;          // PNG of the frame at screenshotAt game seconds
    double screenshotAt = 0;
    std::string telemetryFile;  // CSV line per physics step of the player's bike
    std::string inputFile;      // scripted device events (engine/input/input_script.h)
    bool demo = false;
    bool ride = false;
    int viewTrack = -1;
    bool freeRide = false;              // the free ride instead of the game (--free-ride, --track or --autopilot alone)
    int track = 0;                      // of the free ride
    bool autopilot = false;             // the player's bike rides itself (the free ride: against the track's riders)
    std::optional<int> quickRace;       // the game with the menu skipped: a race on this track
    std::optional<int> quickRaceLaps;   // and this many laps ("langar"); the stored setting otherwise
    std::optional<int> quickRaceLevel;  // track 2's level ("bwglvl"); the stored setting otherwise
    bool vr = false;                    // the quick race or the free ride in VR mode; the stored mode otherwise
    std::string layRouteFile;           // the free ride lays a route where the bike rides, written here at exit
};

struct ParseError {
    std::string message;  // one line
};

std::variant<Options, ParseError> parseCommandLine(int argc, const char* const* argv);
std::string usage();

}  // namespace app
