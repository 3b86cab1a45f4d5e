// The debug log: one line per event, quiet unless switched on (`--log`), capturable in tests.
// Main thread only, like every other piece of game state.
#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace engine {

using LogSink = std::function<void(std::string_view line)>;

// Replaces where log lines go; an empty sink makes the log quiet (the default).
void setLogSink(LogSink sink);
// Sends lines to standard error.
void logToStderr();
bool logEnabled();
void logLine(std::string_view line);

template <typename... Args>
void log(fmt::format_string<Args...> format, Args&&... args) {
    if (logEnabled()) logLine(fmt::format(format, std::forward<Args>(args)...));
}

// A line the player must see even without the log: the run goes on, but something they care
// about (progress, a track, sound) is missing. Goes to standard error, after the program's name,
// and into the log (once, when the log is standard error itself).
void noticeLine(std::string_view line);

template <typename... Args>
void notice(fmt::format_string<Args...> format, Args&&... args) {
    noticeLine(fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace engine
