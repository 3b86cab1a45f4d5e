/*
 * Keeps one process-wide sink for log lines, plus a flag saying whether it is standard error,
 * which noticeLine checks so that a notice does not appear there twice.
 */
#include "engine/core/log.h"

#include <cerrno>
#include <cstdio>

namespace engine {

namespace {
LogSink& sink() {
    static LogSink s;
    return s;
}
bool& sinkIsStderr() {
    static bool s = false;
    return s;
}
}  // namespace

void setLogSink(LogSink s) {
    sink() = std::move(s);
    sinkIsStderr() = false;
}

void logToStderr() {
    setLogSink([](std::string_view line) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    });
    // Has to follow setLogSink, which resets the flag to false.
    sinkIsStderr() = true;
}

bool logEnabled() { return static_cast<bool>(sink()); }

void logLine(std::string_view line) {
    if (sink()) sink()(line);
}

void noticeLine(std::string_view line) {
    if (!sinkIsStderr()) {
        std::fprintf(stderr, "%s: %.*s\n", program_invocation_short_name, static_cast<int>(line.size()), line.data());
    }
    logLine(line);
}

}  // namespace engine
