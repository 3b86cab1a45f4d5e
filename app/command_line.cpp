/*
 * Turns the argument vector into an Options value or a one-line ParseError, and holds the usage
 * text. One pass over the arguments checks each value's form and range on the spot and stops at
 * the first error. Rules that span several options run after that pass, so the order of arguments
 * does not affect them. Two small parsers serve the numeric options, and both accept a value only
 * when the whole text is a number.
 */
#include "app/command_line.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace app {

namespace {

// from_chars takes no leading space or plus sign, and no minus sign for an unsigned T. The end
// pointer must reach the end of s, so "12x" fails although 12 has already been written to out;
// callers must not use out after false. A number too large for T fails through ec.
template <typename T>
bool parseInteger(std::string_view s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

// strtod needs a terminated string, hence the copy. Empty text needs its own test, because there
// the end pointer equals the end of the string. strtod also reads "inf" and "nan", and turns
// "1e999" into infinity; isfinite rejects all three.
bool parseSeconds(std::string_view s, double& out) {
    std::string copy(s);
    char* end = nullptr;
    out = std::strtod(copy.c_str(), &end);
    return !copy.empty() && end == copy.c_str() + copy.size() && std::isfinite(out) && out >= 0;
}

}  // namespace

std::string usage() {
    return "usage: rovanta [options]\n"
           "  --help                 show this help and exit\n"
           "  --version              show the version and exit\n"
           "  --headless             no window and no audio device; fixed frame time\n"
           "  --fixed-frame-time     with a window too: each frame is 1/60 s of game time, whatever\n"
           "                         the clock (repeatable runs, for benchmarks)\n"
           "  --seconds S            stop after S seconds of game time\n"
           "  --frames N             stop after N frames\n"
           "  --seed N               seed of all randomness\n"
           "  --data-dir DIR         where stored progress and the user's config live\n"
           "  --log                  debug log to standard error\n"
           "  --dev                  the development configuration (keyboard axes ride the bike)\n"
           "  --report FILE          write a JSON summary of the run at exit\n"
           "  --screenshot FILE      write a PNG of the frame at the time given by --at\n"
           "  --at S                 game time of the screenshot, seconds (default 0)\n"
           "  --demo                 a small demo scene of the engine\n"
           "  --ride                 test ride of the player's bike on a straight road\n"
           "  --telemetry FILE       CSV line per physics step of the player's bike\n"
           "  --input FILE           play timed device events from FILE (\"0.5 press up\", ...)\n"
           "  --view-track N         fly along the route of track N (0, 1 or 2)\n"
           "  --free-ride            ride the player's bike on a track, no race (instead of the game)\n"
           "  --track N              the track of the free ride (0, 1 or 2; default 0)\n"
           "  --quick-race T[,L]     skip the menu: a race on track T (0, 1 or 2) of L laps\n"
           "  --level L              with --quick-race 2: play level L (0 to 9)\n"
           "  --autopilot            the player's bike rides itself (a quick race, or the free ride\n"
           "                         against the track's computer riders)\n"
           "  --lay-route FILE       lay a route where the bike rides: a waypoint every 8 m, written\n"
           "                         to FILE at exit (a line \"0000 x y z\" per waypoint)\n"
           "  without a scene option the game starts at its menu\n";
}

// A repeated option overwrites its earlier value. The parts of --quick-race are kept apart, so
// "--quick-race 1,5 --quick-race 2" ends as track 2 with 5 laps.
std::variant<Options, ParseError> parseCommandLine(int argc, const char* const* argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Moves i past the value, so the loop does not read it as an option. The next argument is
        // taken whatever it looks like: "--seconds --log" fails with a bad value "--log", while
        // "--report --log" names a file.
        auto value = [&](std::string_view& out) -> bool {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string_view v;
        auto missing = [&] { return ParseError{std::string(arg) + " needs a value"}; };
        // Captures v by reference, so the message shows what value() stored there after this
        // lambda was made.
        auto bad = [&] { return ParseError{"bad value for " + std::string(arg) + ": " + std::string(v)}; };
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--version") {
            o.version = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--fixed-frame-time") {
            o.fixedFrameTime = true;
        } else if (arg == "--log") {
            o.log = true;
        } else if (arg == "--dev") {
            o.dev = true;
        } else if (arg == "--demo") {
            o.demo = true;
        } else if (arg == "--ride") {
            o.ride = true;
        } else if (arg == "--autopilot") {
            o.autopilot = true;
        } else if (arg == "--free-ride") {
            o.freeRide = true;
        } else if (arg == "--quick-race") {
            if (!value(v)) return missing();
            // Without a comma, find gives npos and substr(0, npos) is the whole text. "2,5" splits
            // into track 2 and 5 laps; "2," leaves an empty lap text, which parseInteger refuses.
            const auto comma = v.find(',');
            int t = 0, laps = 0;
            if (!parseInteger(v.substr(0, comma), t) || t < 0 || t > 2) return bad();
            if (comma != std::string_view::npos) {
                if (!parseInteger(v.substr(comma + 1), laps) || laps < 1 || laps > 99) return bad();
                o.quickRaceLaps = laps;
            }
            o.quickRace = t;
        } else if (arg == "--level") {
            if (!value(v)) return missing();
            int level = 0;
            if (!parseInteger(v, level) || level < 0 || level > 9) return bad();
            o.quickRaceLevel = level;
        } else if (arg == "--seconds" || arg == "--at") {
            if (!value(v)) return missing();
            double s = 0;
            if (!parseSeconds(v, s)) return bad();
            if (arg == "--seconds") {
                o.seconds = s;
            } else {
                o.screenshotAt = s;
            }
        } else if (arg == "--frames") {
            if (!value(v)) return missing();
            std::int64_t n = 0;
            // Zero is accepted and still counts as a limit, since the optional then holds a value.
            if (!parseInteger(v, n) || n < 0) return bad();
            o.frames = n;
        } else if (arg == "--seed") {
            if (!value(v)) return missing();
            std::uint64_t n = 0;
            if (!parseInteger(v, n)) return bad();
            o.seed = n;
        } else if (arg == "--view-track" || arg == "--track") {
            if (!value(v)) return missing();
            int n = 0;
            if (!parseInteger(v, n) || n < 0 || n > 2) return bad();
            (arg == "--track" ? o.track : o.viewTrack) = n;
            // Naming a track for the free ride also selects the free ride; --view-track only sets
            // its own number.
            if (arg == "--track") o.freeRide = true;
        } else if (arg == "--data-dir" || arg == "--report" || arg == "--screenshot" || arg == "--telemetry" ||
                   arg == "--input" || arg == "--lay-route") {
            if (!value(v)) return missing();
            // An empty string in Options means the option was not given, so an empty name cannot
            // be let through.
            if (v.empty()) return bad();
            std::string s(v);
            if (arg == "--data-dir") o.dataDir = s;
            if (arg == "--report") o.reportFile = s;
            if (arg == "--screenshot") o.screenshotFile = s;
            if (arg == "--telemetry") o.telemetryFile = s;
            if (arg == "--input") o.inputFile = s;
            if (arg == "--lay-route") o.layRouteFile = s;
        } else {
            return ParseError{"unknown argument: " + std::string(arg)};
        }
    }
    // Must come before the checks below, which read freeRide. The test asks whether quickRace
    // holds a value, not whether it is nonzero, so "--quick-race 0 --autopilot" stays a quick
    // race.
    if (o.autopilot && !o.quickRace) o.freeRide = true;
    // --track has set freeRide by now, so "--quick-race 1 --track 0" is refused too.
    if (o.quickRace && (o.freeRide || o.demo || o.ride || o.viewTrack >= 0)) {
        return ParseError{"--quick-race starts the game's own race: it goes with no other scene"};
    }
    // An empty optional compares unequal to 2, so --level without any --quick-race is refused as
    // well, and so is level 0 on another track.
    if (o.quickRaceLevel && o.quickRace != 2) return ParseError{"--level needs the level challenges (--quick-race 2)"};
    const bool game = !o.demo && !o.ride && o.viewTrack < 0 && !o.freeRide && !o.quickRace;
    if (!o.telemetryFile.empty() && (o.demo || o.viewTrack >= 0 || game)) {
        return ParseError{"--telemetry needs a scene with the player's bike (the free ride, a quick race or --ride)"};
    }
    // --autopilot alone passes here, because it has already turned freeRide on.
    if (!o.layRouteFile.empty() && !o.freeRide) {
        return ParseError{"--lay-route needs the free ride (--free-ride or --track N)"};
    }
    return o;
}

}  // namespace app
