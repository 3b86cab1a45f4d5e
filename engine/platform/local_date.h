// The local calendar date and time, its text form and a lenient reader of that text. The game
// keeps dates as text in its stored settings and compares calendar days.
#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct LocalDateTime {
    int year = 1, month = 1, day = 1;  // month 1-12, day 1-31
    int hour = 0, minute = 0, second = 0;

    auto operator<=>(const LocalDateTime&) const = default;
    // The same day at midnight.
    LocalDateTime date() const { return {year, month, day, 0, 0, 0}; }
    // What a text that does not read stands for: before every real date.
    static constexpr LocalDateTime earliest() { return {}; }
};

LocalDateTime localNow();
// The platform's default text form: "2025-03-14 00:00:00".
std::string formatDateTime(const LocalDateTime& t);
// Reads the default form and the common variants: "2025-03-14", "2025-03-14T08:30",
// "3/14/2025 8:30:00 PM", surrounding spaces, a trailing fraction of seconds or zone mark.
// Nothing for a text that is not a real date and time.
std::optional<LocalDateTime> parseDateTime(std::string_view text);
bool isValid(const LocalDateTime& t);

}  // namespace engine
