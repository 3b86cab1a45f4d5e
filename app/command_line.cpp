/*
 * Turns the program's arguments into `Options`, or into one error message. The table `kOptions`
 * drives both the parser and the help text: a row gives an option's names, the form of its value,
 * its help and the setter that checks and stores the value. `parseCommandLine` looks up each
 * argument, runs its setter, and at the end has `checkCombination` fill in implied options and
 * refuse those that don't go together.
 */
#include "app/command_line.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace app {

namespace {

// The whole text must be the number: "12x" stops before its end, an empty text is refused, and a
// number too large for `T` sets `ec`. `std::from_chars` takes no leading space or plus sign
// either.
template <typename T>
bool parseInteger(std::string_view s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

// `std::strtod` needs a terminated string, which a view doesn't promise, hence the copy. "2.5"
// passes; "2.5s" leaves `end` short of the end, and "inf", "nan" or the overflowing "1e999" fail
// the finite test.
bool parseSeconds(std::string_view s, double& out) {
    std::string copy(s);
    char* end = nullptr;
    out = std::strtod(copy.c_str(), &end);
    return !copy.empty() && end == copy.c_str() + copy.size() && std::isfinite(out) && out >= 0;
}

bool parseTrack(std::string_view s, int& out) { return parseInteger(s, out) && out >= 0 && out <= 2; }

// A row's setter writes what the option sets into the options; false: the value is bad (the
// options are then thrown away, so a setter may have written part of them).
using Setter = bool (*)(Options&, std::string_view value);

// The field is a template argument, so each use is a plain function that fits `Setter` and needs
// no captured state.
template <bool Options::*field>
bool flag(Options& o, std::string_view) {
    o.*field = true;
    return true;
}

template <std::string Options::*field>
bool path(Options& o, std::string_view v) {
    o.*field = v;
    return !v.empty();
}

// A non-empty `value` does more than fill the help: it makes the parser take the next argument as
// the option's value.
struct Option {
    std::array<std::string_view, 2> names;  // the second an alias, or empty
    std::string_view value;                 // the value's form in the help ("N", "FILE" ...); empty: none
    std::string_view help;                  // its lines broken with '\n'
    Setter set;
};

// Every option of the program, in the order of the help.
constexpr Option kOptions[] = {
    {{"--help", "-h"}, "", "show this help and exit", flag<&Options::help>},
    {{"--version"}, "", "show the version and exit", flag<&Options::version>},
    {{"--headless"}, "", "no window and no audio device; fixed frame time", flag<&Options::headless>},
    {{"--fixed-frame-time"},
     "",
     "with a window too: each frame is 1/60 s of game time, whatever\n"
     "the clock (repeatable runs, for benchmarks)",
     flag<&Options::fixedFrameTime>},
    {{"--real-time"},
     "",
     "headless: game time keeps pace with the wall clock (to race other\n"
     "games over the link)",
     flag<&Options::realTime>},
    {{"--seconds"},
     "S",
     "stop after S seconds of game time",
     [](Options& o, std::string_view v) { return parseSeconds(v, o.seconds.emplace()); }},
    {{"--frames"},
     "N",
     "stop after N frames",
     [](Options& o, std::string_view v) { return parseInteger(v, o.frames.emplace()) && *o.frames >= 0; }},
    {{"--seed"},
     "N",
     "seed of all randomness",
     [](Options& o, std::string_view v) { return parseInteger(v, o.seed.emplace()); }},
    {{"--data-dir"}, "DIR", "where stored progress and the user's config live", path<&Options::dataDir>},
    {{"--log"}, "", "debug log to standard error", flag<&Options::log>},
    {{"--dev"}, "", "the development configuration (keyboard axes ride the bike)", flag<&Options::dev>},
    {{"--report"}, "FILE", "write a JSON summary of the run at exit", path<&Options::reportFile>},
    {{"--screenshot"}, "FILE", "write a PNG of the frame at the time given by --at", path<&Options::screenshotFile>},
    {{"--at"},
     "S",
     "game time of the screenshot, seconds (default 0)",
     [](Options& o, std::string_view v) { return parseSeconds(v, o.screenshotAt); }},
    {{"--demo"}, "", "a small demo scene of the engine", flag<&Options::demo>},
    {{"--ride"}, "", "test ride of the player's bike on a straight road", flag<&Options::ride>},
    {{"--telemetry"}, "FILE", "CSV line per physics step of the player's bike", path<&Options::telemetryFile>},
    {{"--input"}, "FILE", "play timed device events from FILE (\"0.5 press up\", ...)", path<&Options::inputFile>},
    {{"--view-track"},
     "N",
     "fly along the route of track N (0, 1 or 2)",
     [](Options& o, std::string_view v) { return parseTrack(v, o.viewTrack); }},
    {{"--free-ride"}, "", "ride the player's bike on a track, no race (instead of the game)", flag<&Options::freeRide>},
    {{"--track"},
     "N",
     "the track of the free ride (0, 1 or 2; default 0)",
     [](Options& o, std::string_view v) {
         // Choosing a track implies the free ride, so this option also clashes with
         // `--quick-race`.
         o.freeRide = true;
         return parseTrack(v, o.track);
     }},
    {{"--quick-race"},
     "T[,L]",
     "skip the menu: a race on track T (0, 1 or 2) at lap setting L (2, 3\n"
     "or 4, as the menu offers: a race of L - 1 laps)",
     [](Options& o, std::string_view v) {
         // For "2,3" the comma is at 1, giving track "2" and laps "3". For "2" alone `find`
         // returns npos, `substr` takes the whole text and the laps stay unset. "2," is refused,
         // since its lap part is empty.
         const auto comma = v.find(',');
         if (!parseTrack(v.substr(0, comma), o.quickRace.emplace())) return false;
         if (comma == std::string_view::npos) return true;
         return parseInteger(v.substr(comma + 1), o.quickRaceLaps.emplace()) && *o.quickRaceLaps >= 2 &&
                *o.quickRaceLaps <= 4;
     }},
    {{"--level"},
     "L",
     "with --quick-race 2: play level L (0 to 9)",
     [](Options& o, std::string_view v) {
         return parseInteger(v, o.quickRaceLevel.emplace()) && *o.quickRaceLevel >= 0 && *o.quickRaceLevel <= 9;
     }},
    {{"--vr"},
     "",
     "with --quick-race or --free-ride: ride in VR mode, the headset's\n"
     "stereo view (the mouse turns the head)",
     flag<&Options::vr>},
    {{"--autopilot"},
     "",
     "the player's bike rides itself (a quick race, or the free ride\n"
     "against the track's computer riders)",
     flag<&Options::autopilot>},
    {{"--lay-route"},
     "FILE",
     "lay a route where the bike rides: a waypoint every 8 m, written\n"
     "to FILE at exit (a line \"0000 x y z\" per waypoint)",
     path<&Options::layRouteFile>},
};

const Option* findOption(std::string_view arg) {
    for (const Option& option : kOptions) {
        // The alias is compared only when there is one; otherwise an empty argument would match
        // the first row without an alias, `--version`.
        if (arg == option.names[0] || (!option.names[1].empty() && arg == option.names[1])) return &option;
    }
    return nullptr;
}

// The rules between options, once all are read.
std::optional<ParseError> checkCombination(Options& o) {
    // Must come before the tests below, which then see the implied free ride: `--autopilot --vr`
    // passes without `--free-ride` being given.
    if (o.autopilot && !o.quickRace) o.freeRide = true;
    if (o.quickRace && (o.freeRide || o.demo || o.ride || o.viewTrack >= 0)) {
        return ParseError{"--quick-race starts the game's own race: it goes with no other scene"};
    }
    // An unset `quickRace` also compares unequal to 2, so `--level` without a quick race is
    // refused here too.
    if (o.quickRaceLevel && o.quickRace != 2) return ParseError{"--level needs the level challenges (--quick-race 2)"};
    // True when no scene was chosen, which means the game starts at its menu.
    const bool game = !o.demo && !o.ride && o.viewTrack < 0 && !o.freeRide && !o.quickRace;
    if (!o.telemetryFile.empty() && (o.demo || o.viewTrack >= 0 || game)) {
        return ParseError{"--telemetry needs a scene with the player's bike (the free ride, a quick race or --ride)"};
    }
    if (o.realTime && !o.headless) return ParseError{"--real-time paces a headless run (--headless)"};
    if (o.vr && !o.quickRace && !o.freeRide) return ParseError{"--vr needs --quick-race or --free-ride"};
    if (!o.layRouteFile.empty() && !o.freeRide) {
        return ParseError{"--lay-route needs the free ride (--free-ride or --track N)"};
    }
    return std::nullopt;
}

}  // namespace

std::string usage() {
    constexpr std::size_t kHelpColumn = 25;
    std::string out = "usage: rovanta [options]\n";
    for (const Option& option : kOptions) {
        std::string line = "  " + std::string(option.names[0]);
        if (!option.names[1].empty()) line += ", " + std::string(option.names[1]);
        if (!option.value.empty()) line += " " + std::string(option.value);
        // Pads the names to the help column, with one space at least if they are too long: "
        // --help, -h" has 12 characters and grows to 25.
        line.resize(std::max(line.size() + 1, kHelpColumn), ' ');
        line += option.help;
        // Indents the help's further lines to the same column; the search resumes after each line
        // break, so it passes over the spaces just put in.
        for (auto p = line.find('\n'); p != std::string::npos; p = line.find('\n', p + 1))
            line.insert(p + 1, kHelpColumn, ' ');
        out += line + "\n";
    }
    return out + "  without a scene option the game starts at its menu\n";
}

// Stops at the first bad argument. An option given twice keeps its later value, and `--help`
// doesn't end the parsing, so an error after it is still returned.
std::variant<Options, ParseError> parseCommandLine(int argc, const char* const* argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const Option* option = findOption(arg);
        if (!option) return ParseError{"unknown argument: " + std::string(arg)};
        std::string_view value;
        if (!option->value.empty()) {
            if (i + 1 >= argc) return ParseError{std::string(arg) + " needs a value"};
            // The next argument is taken as it stands, even if it begins with a dash, and the loop
            // then goes on after it.
            value = argv[++i];
        }
        if (!option->set(o, value)) return ParseError{"bad value for " + std::string(arg) + ": " + std::string(value)};
    }
    // Checked only once everything is read, so the order of the options on the command line
    // doesn't matter.
    if (auto error = checkCombination(o)) return *error;
    return o;
}

}  // namespace app
