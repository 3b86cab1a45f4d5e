/*
 * Carries one run from parsed options to exit status. runProgram layers the configuration, checks
 * the input script and output paths, opens the store and the session, builds the scene asked for,
 * runs it under its limits and then writes the route and the report. Trouble found before the run
 * prints a line to stderr and returns at once, while trouble after it only sets the status, so the
 * remaining outputs are still attempted. The helpers read the script, probe output files and work
 * out figures for the report.
 */
#include "app/program.h"

#include <fmt/format.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/demo_hud.h"
#include "app/demo_scene.h"
#include "app/report.h"
#include "app/runner.h"
#include "app/session.h"
#include "bike/safety_net.h"
#include "bike/telemetry.h"
#include "bike/test_ride.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input_script.h"
#include "engine/render/renderer.h"
#include "engine/store/store.h"
#include "link/link_race_record.h"
#include "route/place_way_points.h"
#include "scene/free_ride.h"
#include "scene/game_scene.h"
#include "scene/quick_race.h"
#include "scene/track_view.h"

namespace {

// The scripted device events of --input; a problem is one line naming the file and line.
// Only a regular file is read, and only so much of it as a script can sensibly be: a folder, a
// device or a pipe given by mistake would abort the read or never end it.
std::optional<std::vector<engine::InputEvent>> readInputScript(const std::string& path, const engine::Config& config) {
    // 4 << 20 is 4 * 1,048,576 = 4,194,304 bytes; the message below spells out the same 4 MiB, so
    // change both together.
    constexpr std::uintmax_t kMaxBytes = 4 << 20;
    std::error_code failed;
    const auto status = std::filesystem::status(path, failed);
    const bool regular = std::filesystem::is_regular_file(status);
    const std::uintmax_t size = regular ? std::filesystem::file_size(path, failed) : 0;
    std::ifstream in;
    if (regular && !failed && size <= kMaxBytes) in.open(path, std::ios::binary);
    if (!in.is_open()) {
        // The first reason that applies is given: a folder passes the existence test and stops at
        // the second one. The last covers a regular file of fitting size that still would not
        // open, such as one without read permission.
        const char* why = !std::filesystem::exists(status) ? "there is no such file"
                          : !regular                       ? "it is not a regular file"
                          : size > kMaxBytes               ? "it is larger than 4 MiB"
                                                           : "it cannot be opened";
        std::fprintf(stderr, "rovanta: cannot read the input script %s: %s\n", path.c_str(), why);
        return std::nullopt;
    }
    std::string text(kMaxBytes, '\0');  // a file that grows meanwhile is read no further than this
    // A short read puts the stream in a failed state, which does not matter here: gcount tells how
    // much arrived, and the resize drops the unused zeros, so a 120-byte script is parsed as 120
    // characters.
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    auto parsed = engine::parseInputScript(text, config);
    if (auto* error = std::get_if<engine::InputScriptError>(&parsed)) {
        std::fprintf(stderr, "rovanta: %s:%d: %s\n", path.c_str(), error->line, error->problem.c_str());
        return std::nullopt;
    }
    return std::get<std::vector<engine::InputEvent>>(std::move(parsed));
}

// An output file that cannot be written is found before the run, not after it; a file made
// to find out is removed again.
bool writable(const std::string& path, const char* what) {
    if (path.empty()) return true;
    std::error_code error;
    // Must be asked before fopen, which creates a missing file; asked afterwards, the probe would
    // take its own empty file for an old one and leave it behind.
    bool existed = std::filesystem::exists(path, error);
    // Append mode leaves an existing file's contents alone; "w" would empty it even if the run
    // then never started.
    if (std::FILE* f = std::fopen(path.c_str(), "a")) {
        std::fclose(f);
        if (!existed) std::filesystem::remove(path, error);
        return true;
    }
    std::fprintf(stderr, "rovanta: cannot write the %s to %s\n", what, path.c_str());
    return false;
}

double peakMemoryMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
}

// Median, 95th percentile and worst of the frame times, in milliseconds, as a JSON object.
std::string frameFigures(std::vector<float> seconds) {
    // For an empty list size() - 1 would wrap around and the index below would lie far outside it.
    if (seconds.empty()) return "null";
    std::sort(seconds.begin(), seconds.end());
    auto at = [&](double q) {
        // The position is cut down to a whole index, without interpolation. With 10 frames the
        // median is index 4 (0.5 * 9 = 4.5), p95 index 8 (8.55) and the worst index 9.
        return 1000.0 * seconds[static_cast<std::size_t>(q * static_cast<double>(seconds.size() - 1))];
    };
    return fmt::format("{{\"median\": {:.2f}, \"p95\": {:.2f}, \"worst\": {:.2f}}}", at(0.5), at(0.95), at(1.0));
}

// Serves the scenes without a quick race; one with no myBike, or no SafetyNet on it, counts 0.
int rescuesOfPlayer(engine::Engine& engine) {
    auto* bike = engine.scene().find("myBike");
    auto* net = bike ? bike->getComponent<rovanta::SafetyNet>() : nullptr;
    return net ? net->rescues : 0;
}

}  // namespace

namespace app {

int runProgram(const Options& options) {
    if (options.log) engine::logToStderr();
    // The seed is logged and reported, so that a run with a random one can be repeated by passing
    // it in options.seed.
    std::uint64_t seed = options.seed ? *options.seed : std::random_device{}();
    engine::Engine engine(seed);
    engine::log("rovanta {} seed {}", kVersion, seed);

    auto& config = engine.config();
    config.load(engine::dataDirectory() + "/config.ini");
    // A given dataDir takes the place of both the user's configuration directory and, further
    // down, the store's directory.
    std::string userDir = options.dataDir.empty() ? engine::userConfigDirectory() : options.dataDir;
    config.setUserFile(userDir + "/config.ini");
    config.load(config.userFile());
    // Set after both files are loaded, so that neither load can replace it.
    if (options.dev) config.set("game.dev", "true");

    std::optional<std::vector<engine::InputEvent>> script;
    if (!options.inputFile.empty()) {
        script = readInputScript(options.inputFile, config);
        if (!script) return 2;
    }
    if (!writable(options.reportFile, "report") || !writable(options.screenshotFile, "screenshot") ||
        !writable(options.layRouteFile, "route")) {
        return 1;
    }
    engine.adoptSystem(engine::openStore(options.dataDir.empty() ? engine::userDataDirectory() : options.dataDir));
    // Added before the devices, so an event due at a frame's start is seen in that frame.
    if (script) engine.addSystem<engine::InputScriptPlayer>(engine, std::move(*script));

    app::Session session(engine, options.headless);
    // From here on session.windowed(), not options.headless, tells the mode, because a run that
    // wanted a window may have fallen back to none.
    if (!options.headless && !session.windowed()) {
        std::fputs("rovanta: no window could be opened (no display?); running headless\n", stderr);
    }
    session.showLoadingView();
    session.screenshotAt(options.screenshotFile, options.screenshotAt);
    std::string failed;
    rovanta::QuickRace* quick = nullptr;
    // The first match wins, in the order demo, track view, test ride, free ride, full game. A
    // negative viewTrack means none was asked for. A builder's problem is kept in failed and
    // reported once, below the chain.
    if (options.demo) {
        app::buildDemoScene(engine);
        app::buildDemoHud(engine);
    } else if (options.viewTrack >= 0) {
        if (!rovanta::buildTrackView(engine, options.viewTrack)) {
            failed = fmt::format("track {} cannot be played: its file was left out", options.viewTrack);
        }
    } else if (options.ride) {
        engine::SceneObject& bike = rovanta::buildTestRide(engine);
        if (!options.telemetryFile.empty() && !rovanta::attachTelemetry(bike, options.telemetryFile)) {
            failed = "cannot write the telemetry to " + options.telemetryFile;
        }
    } else if (options.freeRide) {
        failed = rovanta::buildFreeRide(engine, options.track, options.telemetryFile, options.autopilot, options.vr);
        // layRoute needs a bike to work from, so it runs only when the free ride was built without
        // a problem.
        if (failed.empty() && !options.layRouteFile.empty()) rovanta::layRoute(*engine.scene().find("myBike"));
    } else {
        rovanta::GameScene game = rovanta::buildGameScene(engine);
        if (options.quickRace) {
            // A null result means the race could not be set up. Otherwise the pointer is kept,
            // since the limits and the report below depend on it.
            quick = rovanta::startQuickRace(game, *options.quickRace, options.quickRaceLaps, options.autopilot,
                                            !session.windowed());
            if (quick) quick->level = options.quickRaceLevel;
            if (quick) quick->vr = options.vr;
            if (!quick) {
                failed = fmt::format("track {} cannot be played: its file was left out", *options.quickRace);
            } else if (!options.telemetryFile.empty() &&
                       !rovanta::attachTelemetry(*quick->bike.get(), options.telemetryFile)) {
                failed = "cannot write the telemetry to " + options.telemetryFile;
            }
        }
    }
    if (!failed.empty()) {
        std::fprintf(stderr, "rovanta: %s\n", failed.c_str());
        return 1;
    }

    // Filled by position, so the order must match the fields of RunLimits.
    app::RunLimits limits{options.seconds, options.frames, options.fixedFrameTime, options.realTime};
    // Nobody plays a headless run: without limits it stops after a few seconds, except the test
    // ride, which ends itself when the bike stands (within two minutes).
    // A quick race ends itself; the cap only stops one that never would.
    if (!session.windowed() && !limits.seconds && !limits.frames)
        limits.seconds = options.ride ? 120.0 : quick ? 1200.0 : 3.0;
    const auto wallStart = std::chrono::steady_clock::now();
    session.run(limits);
    const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    int status = 0;
    if (session.screenshotFailed()) {
        std::fprintf(stderr, "rovanta: the screenshot %s could not be written\n", options.screenshotFile.c_str());
        status = 1;
    }
    if (!options.layRouteFile.empty()) {
        const engine::SceneObject* laid = engine.scene().find("laidRoute");
        std::ofstream out(options.layRouteFile, std::ios::trunc);
        out << (laid ? rovanta::laidRouteText(*laid) : std::string());
        if (!out) {
            std::fprintf(stderr, "rovanta: cannot write the route to %s\n", options.layRouteFile.c_str());
            status = 1;
        }
    }
    if (!options.reportFile.empty()) {
        const auto& stats = session.renderer().stats();
        // The values go into the JSON unquoted and unescaped, so each must already be a number or
        // finished JSON text.
        app::ReportFields extra{{"seed", std::to_string(seed)},
                                {"drawCalls", std::to_string(stats.drawCalls)},
                                {"triangles", std::to_string(stats.triangles)},
                                {"rescues", std::to_string(quick ? quick->result.rescues : rescuesOfPlayer(engine))},
                                {"wallSeconds", fmt::format("{:.3f}", wallSeconds)},
                                {"peakMemoryMiB", fmt::format("{:.1f}", peakMemoryMiB())}};
        if (quick) {
            extra["track"] = std::to_string(quick->result.track);
            extra["laps"] = std::to_string(quick->result.laps);
            extra["riders"] = app::quickRaceRiders(quick->result);
            extra["player"] = app::quickRacePlayer(engine, quick->result);
            if (quick->result.track == 2) extra["level"] = app::quickRaceLevel(quick->result);
        }
        if (const auto* link = rovanta::findLinkRaceRecord(engine)) extra["link"] = link->json();
        // Frame times are gathered only by the windowed loop, so a headless report leaves these
        // fields out.
        if (session.windowed()) {
            extra["firstFrameSeconds"] = fmt::format("{:.3f}", session.firstFrameSeconds());
            extra["firstViewSeconds"] = fmt::format("{:.3f}", session.firstViewSeconds());
            extra["frameMs"] = frameFigures(session.frameTimes());
        }
        if (!app::writeReport(options.reportFile, app::reportJson(engine, !session.windowed(), extra))) {
            std::fprintf(stderr, "rovanta: cannot write the report to %s\n", options.reportFile.c_str());
            status = 1;
        }
    }
    // Comes after the report, which reads the scene, the renderer and quick, and while session
    // still exists, because the renderer and the input's event hook use the window it holds.
    engine.shutdown();
    return status;
}

}  // namespace app
