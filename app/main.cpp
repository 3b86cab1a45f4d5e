// rovanta: the game, its headless runner and its tools for looking at it.
#include <cstdio>
#include <random>
#include <string>

#include "app/command_line.h"
#include "app/report.h"
#include "app/demo_hud.h"
#include "app/demo_scene.h"
#include "app/free_ride.h"
#include "app/modes.h"
#include "app/runner.h"
#include "app/session.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/store/store.h"

namespace {

constexpr const char* kVersion = "0.1.0";

int run(const app::Options& options) {
    if (options.log) engine::logToStderr();
    // Tests for presence, so --seed 0 is used as given. The chosen seed is logged and also goes
    // into the report, so a random run can be repeated.
    std::uint64_t seed = options.seed ? *options.seed : std::random_device{}();
    engine::Engine engine(seed);
    engine::log("rovanta {} seed {}", kVersion, seed);

    auto& config = engine.config();
    config.load(engine::dataDirectory() + "/config.ini");
    // --data-dir replaces two defaults at once, the user's config directory here and the store's
    // directory below.
    std::string userDir = options.dataDir.empty() ? engine::userConfigDirectory() : options.dataDir;
    config.setUserFile(userDir + "/config.ini");
    config.load(config.userFile());
    engine.adoptSystem(engine::openStore(options.dataDir.empty() ? engine::userDataDirectory() : options.dataDir));

    app::Session session(engine, options.headless);
    // windowed() can be false although a window was wanted; the run then goes on instead of
    // failing.
    if (!options.headless && !session.windowed()) {
        std::fputs("rovanta: no window could be opened (no display?); running headless\n", stderr);
    }
    session.screenshotAt(options.screenshotFile, options.screenshotAt);
    // The parser lets these scene options be combined, so the order decides: --demo wins over
    // --view-track, which wins over --ride.
    if (options.demo) {
        app::buildDemoScene(engine);
        app::buildDemoHud(engine);
    } else if (options.viewTrack >= 0) {
        app::buildTrackView(engine, options.viewTrack);
    } else if (options.ride) {
        if (!app::buildRide(engine, options.telemetryFile)) {
            std::fprintf(stderr, "rovanta: cannot write the telemetry to %s\n", options.telemetryFile.c_str());
            return 1;
        }
    } else {
        app::buildFreeRide(engine, options.track, options.autopilot);
    }

    // The default limit below depends on windowed(), not on --headless, so it also covers a window
    // that failed to open. --frames 0 counts as a limit and keeps the default away.
    app::RunLimits limits{options.seconds, options.frames};
    // Nobody plays a headless run: without limits it stops after a few seconds, except the test
    // ride, which ends itself when the bike stands (within two minutes).
    if (!session.windowed() && !limits.seconds && !limits.frames) limits.seconds = options.ride ? 120.0 : 3.0;
    session.run(limits);

    if (!options.reportFile.empty()) {
        // Read after the run and before shutdown, while the session's renderer is still there.
        const auto& stats = session.renderer().stats();
        app::ReportFields extra{{"seed", std::to_string(seed)},
                                {"drawCalls", std::to_string(stats.drawCalls)},
                                {"triangles", std::to_string(stats.triangles)}};
        if (!app::writeReport(options.reportFile, app::reportJson(engine, !session.windowed(), extra))) {
            std::fprintf(stderr, "rovanta: cannot write the report to %s\n", options.reportFile.c_str());
            return 1;
        }
    } else {
        app::buildFreeRide(engine, options.track);
    }
    engine.shutdown();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    auto parsed = app::parseCommandLine(argc, argv);
    // A bad command line exits with 2, a file that cannot be written with 1.
    if (auto* error = std::get_if<app::ParseError>(&parsed)) {
        std::fprintf(stderr, "rovanta: %s\n%s", error->message.c_str(), app::usage().c_str());
        return 2;
    }
    const auto& options = std::get<app::Options>(parsed);
    // Reached only when the whole line parsed, so "--help --bogus" reports the error instead. With
    // both flags, help wins over version.
    if (options.help) {
        std::fputs(app::usage().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("rovanta %s\n", kVersion);
        return 0;
    }
    return run(options);
}
