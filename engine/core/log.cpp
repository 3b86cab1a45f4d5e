#include "engine/core/log.h"

#include <cstdio>

namespace engine {

namespace {
LogSink& sink() {
    static LogSink s;
    return s;
}
}  // namespace

void setLogSink(LogSink s) { sink() = std::move(s); }

void logToStderr() {
    setLogSink([](std::string_view line) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    });
}

bool logEnabled() { return static_cast<bool>(sink()); }

void logLine(std::string_view line) {
    if (sink()) sink()(line);
}

}  // namespace engine
