#include "engine/core/config.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/core/log.h"

// The data's place relative to the installed program's folder (the build sets it from the
// install layout; a program built without it, like a fuzz target, never is installed).
#ifndef ROVANTA_DATA_FROM_PROGRAM
#define ROVANTA_DATA_FROM_PROGRAM "../share/rovanta"
#endif

namespace engine {

namespace fs = std::filesystem;

namespace {

// A settings file is a few kilobytes; anything this large is something else put in its place.
constexpr off_t kMaxFileSize = 1 << 20;

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

bool validKey(std::string_view key) {
    if (key.empty()) return false;
    for (char c : key) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
                  c == '-';
        if (!ok) return false;
    }
    return true;
}

std::string homeDir() {
    const char* home = std::getenv("HOME");
    return home && *home ? home : ".";
}

std::string xdgDir(const char* variable, const char* fallbackBelowHome) {
    const char* v = std::getenv(variable);
    std::string base = v && *v ? std::string(v) : homeDir() + "/" + fallbackBelowHome;
    return base + "/rovanta";
}

enum class FileRead { missing, read, refused };

// Reads a whole regular file, through symbolic links. A FIFO or a device is refused before it
// is opened (a FIFO would block the open for ever); `why` says what was wrong.
FileRead readRegularFile(const std::string& path, std::string& text, std::string& why, mode_t* mode = nullptr) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return FileRead::missing;
        why = std::strerror(errno);
        return FileRead::refused;
    }
    if (!S_ISREG(st.st_mode)) {
        why = "not a regular file";
        return FileRead::refused;
    }
    // O_NONBLOCK still guards the open should the path be swapped for a FIFO meanwhile.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = std::strerror(errno);
        return FileRead::refused;
    }
    FileRead result = FileRead::read;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = "not a regular file";
        result = FileRead::refused;
    } else if (st.st_size > kMaxFileSize) {
        why = "too large for a settings file";
        result = FileRead::refused;
    } else {
        text.clear();
        char buffer[8192];
        for (;;) {
            ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                why = std::strerror(errno);
                result = FileRead::refused;
                break;
            }
            if (n == 0) break;
            text.append(buffer, static_cast<std::size_t>(n));
            if (text.size() > static_cast<std::size_t>(kMaxFileSize)) {
                why = "too large for a settings file";
                result = FileRead::refused;
                break;
            }
        }
    }
    if (mode) *mode = st.st_mode & 07777;
    ::close(fd);
    return result;
}

// The file a path finally names: a managed dotfile is often a link (or a chain of them) into a
// repository, and replacing the link with a plain file would leave the repository's copy stale.
fs::path followLinks(fs::path p) {
    std::error_code ec;
    for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(p, ec)); ++hops) {
        fs::path target = fs::read_symlink(p, ec);
        if (ec) break;
        p = target.is_absolute() ? target : p.parent_path() / target;
    }
    return p;
}

bool writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Replaces `path` with `text` all at once: written beside it, flushed to the disk, then renamed
// over it, so neither a crash nor a full disk ever leaves half a file. `mode` is the old file's,
// or none for a new file: then it is the owner's to write and everyone's to read, whatever the
// umask (a umask of 0 would otherwise leave the player's settings writable by anyone).
bool replaceFile(const fs::path& path, const std::string& text, const mode_t* mode, std::string& why) {
    const std::string tmp = path.string() + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    bool ok = ::fchmod(fd, mode ? *mode : 0644) == 0 && writeAll(fd, text) && ::fsync(fd) == 0;
    if (!ok) why = std::strerror(errno);
    if (::close(fd) != 0 && ok) {
        ok = false;
        why = std::strerror(errno);
    }
    if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
        ok = false;
        why = std::strerror(errno);
    }
    if (!ok) ::unlink(tmp.c_str());
    return ok;
}

}  // namespace

bool Config::load(const std::string& path) {
    std::string text, why;
    switch (readRegularFile(path, text, why)) {
        case FileRead::missing:
            return true;
        case FileRead::refused:
            notice("config: cannot read {}: {}; its settings are not used", path, why);
            return false;
        case FileRead::read:
            break;
    }
    parse(text, path);
    return true;
}

void Config::parse(std::string_view text, std::string_view source) {
    int lineNo = 0;
    while (!text.empty()) {
        auto nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        ++lineNo;
        line = trim(line);
        if (line.empty() || line.front() == '#') continue;
        auto eq = line.find('=');
        std::string_view key = eq == std::string_view::npos ? line : trim(line.substr(0, eq));
        if (eq == std::string_view::npos || !validKey(key)) {
            log("config: {}:{}: ignored malformed line", source, lineNo);
            continue;
        }
        values_[std::string(key)] = std::string(trim(line.substr(eq + 1)));
    }
}

bool Config::has(std::string_view key) const { return values_.find(key) != values_.end(); }

std::string Config::getString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? std::string(fallback) : it->second;
}

int Config::getInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    int v = 0;
    const std::string& s = it->second;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && p == s.data() + s.size() ? v : fallback;
}

float Config::getFloat(std::string_view key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // from_chars, unlike strtof, does not follow the process's locale ("1,5" in some).
    const std::string& s = it->second;
    float v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && p == s.data() + s.size() ? v : fallback;
}

bool Config::getBool(std::string_view key, bool fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const std::string& s = it->second;
    if (s == "1" || s == "true" || s == "yes" || s == "on") return true;
    if (s == "0" || s == "false" || s == "no" || s == "off") return false;
    return fallback;
}

void Config::set(std::string_view key, std::string value) { values_[std::string(key)] = std::move(value); }

bool Config::saveToUserFile(std::initializer_list<Setting> settings) {
    // A key that would not read back, or a line break that would add a line of its own.
    for (const Setting& s : settings) {
        if (!validKey(s.key) || s.value.find_first_of("\r\n") != std::string::npos) {
            log("config: refused to save {}", s.key);
            return false;
        }
    }
    for (const Setting& s : settings) set(s.key, s.value);
    if (userFile_.empty()) return false;

    const fs::path target = followLinks(userFile_);
    std::string old, why;
    mode_t mode = 0;
    const FileRead read = readRegularFile(target.string(), old, why, &mode);
    if (read == FileRead::refused) {
        // Rewriting a file we could not read would throw away every line of it.
        log("config: cannot read {} ({}), so the settings are not saved", target.string(), why);
        return false;
    }

    // Each key's lines are rewritten in place; keys the file does not have yet go at the end.
    std::vector<bool> written(settings.size(), false);
    auto settingOf = [&](std::string_view line) -> std::size_t {
        const std::string_view t = trim(line);
        const std::size_t eq = t.find('=');
        if (t.empty() || t.front() == '#' || eq == std::string_view::npos) return settings.size();
        const std::string_view key = trim(t.substr(0, eq));
        std::size_t i = 0;
        for (const Setting& s : settings) {
            if (s.key == key) break;
            ++i;
        }
        return i;
    };
    std::string text;
    for (std::string_view rest = old; !rest.empty();) {
        const std::size_t nl = rest.find('\n');
        const std::string_view line = rest.substr(0, nl);
        rest = nl == std::string_view::npos ? std::string_view{} : rest.substr(nl + 1);
        const std::size_t i = settingOf(line);
        if (i < settings.size()) {
            const Setting& s = settings.begin()[i];
            text += std::string(s.key) + " = " + s.value;
            written[i] = true;
        } else {
            text += line;
        }
        text += '\n';
    }
    std::size_t i = 0;
    for (const Setting& s : settings) {
        if (!written[i++]) text += std::string(s.key) + " = " + s.value + "\n";
    }

    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    if (!replaceFile(target, text, read == FileRead::read ? &mode : nullptr, why)) {
        log("config: cannot write {}: {}", target.string(), why);
        return false;
    }
    return true;
}

std::string dataDirectory() {
    auto hasData = [](const fs::path& dir) {
        std::error_code ec;
        return fs::is_regular_file(dir / "config.ini", ec) && fs::is_directory(dir / "tracks", ec);
    };
    auto noData = [](const std::string& where) {
        std::fprintf(stderr,
                     "%s: no game data in %s (config.ini and tracks/ belong there; ROVANTA_DATA names the folder)\n",
                     program_invocation_short_name, where.c_str());
        std::exit(1);
    };
    if (const char* v = std::getenv("ROVANTA_DATA"); v && *v) {
        if (!hasData(v)) noData(v);
        return v;
    }
    // An installed program reads the data installed beside it, wherever the tree was installed
    // or unpacked; only a program run from its build tree falls back to the sources' data (the
    // program built for installing has no such place: ROVANTA_DATA_DIR is empty).
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    const fs::path installed = (program.parent_path() / ROVANTA_DATA_FROM_PROGRAM).lexically_normal();
    if (!ec && hasData(installed)) return installed.string();
    const std::string sources = ROVANTA_DATA_DIR;
    if (sources.empty() || !hasData(sources)) {
        std::string tried = ec ? std::string() : installed.string();
        if (!sources.empty()) tried += (tried.empty() ? "" : " or ") + sources;
        noData(tried);
    }
    return sources;
}

std::string userConfigDirectory() { return xdgDir("XDG_CONFIG_HOME", ".config"); }
std::string userDataDirectory() { return xdgDir("XDG_DATA_HOME", ".local/share"); }

}  // namespace engine
