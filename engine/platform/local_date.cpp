/*
 * Turns local dates and times into text and back, and checks that the fields name a real moment.
 * parseDateTime moves a Scanner from left to right, chooses between two layouts after the first
 * number, and uses readTime for the time in either. A failed step marks the scanner instead of
 * stopping it, so the final check must look at that mark, at leftover text and at isValid
 * together.
 */
#include "engine/platform/local_date.h"

#include <fmt/format.h>

#include <cctype>
#include <ctime>

namespace engine {

namespace {

// 2024 and 2000 are leap years, 1900 is not.
bool leapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month must be 1 to 12, as it indexes the table; isValid tests it first.
int daysIn(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && leapYear(year) ? 29 : kDays[month - 1];
}

// A tiny reader over the text; each step fails softly and the caller checks ok().
struct Scanner {
    std::string_view s;
    std::size_t at = 0;
    bool failed = false;

    bool done() const { return at >= s.size(); }
    char peek() const { return done() ? '\0' : s[at]; }
    void spaces() {
        while (!done() && std::isspace(static_cast<unsigned char>(s[at]))) ++at;
    }
    // Stops at maxDigits and leaves the rest unread: number(2) on "123" gives 12, and the "3" then
    // fails the next step. The limit also keeps the value within an int.
    int number(int maxDigits) {
        int v = 0, digits = 0;
        while (!done() && digits < maxDigits && std::isdigit(static_cast<unsigned char>(s[at]))) {
            v = v * 10 + (s[at++] - '0');
            ++digits;
        }
        if (digits == 0) failed = true;
        return v;
    }
    bool accept(char c) {
        if (peek() != c) return false;
        ++at;
        return true;
    }
    void expect(char c) {
        if (!accept(c)) failed = true;
    }
    // The word must be given in upper case; the position moves only on a full match.
    bool acceptWord(std::string_view w) {
        if (s.size() - at < w.size()) return false;
        for (std::size_t i = 0; i < w.size(); ++i) {
            if (std::toupper(static_cast<unsigned char>(s[at + i])) != w[i]) return false;
        }
        at += w.size();
        return true;
    }
};

void readTime(Scanner& sc, LocalDateTime& t) {
    t.hour = sc.number(2);
    sc.expect(':');
    t.minute = sc.number(2);
    if (sc.accept(':')) t.second = sc.number(2);
    if (sc.accept('.') || sc.accept(',')) sc.number(9);  // fraction of a second: dropped
}

}  // namespace

bool isValid(const LocalDateTime& t) {
    return t.year >= 1 && t.year <= 9999 && t.month >= 1 && t.month <= 12 && t.day >= 1 &&
           t.day <= daysIn(t.year, t.month) && t.hour >= 0 && t.hour < 24 && t.minute >= 0 && t.minute < 60 &&
           t.second >= 0 && t.second < 60;
}

LocalDateTime localNow() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    // tm counts years from 1900 and months from 0. A leap second may read 60, which isValid would
    // refuse, so it is capped.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, std::min(tm.tm_sec, 59)};
}

std::string formatDateTime(const LocalDateTime& t) {
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", t.year, t.month, t.day, t.hour, t.minute, t.second);
}

std::optional<LocalDateTime> parseDateTime(std::string_view text) {
    Scanner sc{text};
    LocalDateTime t;
    sc.spaces();
    std::size_t start = sc.at;
    int first = sc.number(4);
    if (sc.failed) return std::nullopt;
    bool isoForm = sc.at - start == 4 && sc.peek() == '-';
    if (isoForm) {
        t.year = first;
        sc.expect('-');
        t.month = sc.number(2);
        sc.expect('-');
        t.day = sc.number(2);
        // Spaces start a time only when more text follows, so "2025-03-14 " is still midnight.
        if (sc.accept('T') || sc.accept('t') ||
            (std::isspace(static_cast<unsigned char>(sc.peek())) && (sc.spaces(), !sc.done()))) {
            readTime(sc, t);
        }
        // The mark is dropped without converting: the hour stays as written.
        sc.accept('Z');
    } else {
        // month/day/year, then an optional 12- or 24-hour time.
        t.month = first;
        sc.expect('/');
        t.day = sc.number(2);
        sc.expect('/');
        t.year = sc.number(4);
        sc.spaces();
        if (!sc.done()) {
            readTime(sc, t);
            sc.spaces();
            bool pm = sc.acceptWord("PM");
            bool am = !pm && sc.acceptWord("AM");
            if (am || pm) {
                if (t.hour < 1 || t.hour > 12) return std::nullopt;
                // 12 AM becomes 0, 12 PM stays 12 and 8 PM becomes 20.
                t.hour = t.hour % 12 + (pm ? 12 : 0);
            }
        }
    }
    sc.spaces();
    if (sc.failed || !sc.done() || !isValid(t)) return std::nullopt;
    return t;
}

}  // namespace engine
