// The game's settings that are not player progress: store addresses, ad ids, the link's
// handshake text and port, key bindings, the window size. Shipped defaults live in the repo
// (data/config.ini, each setting with a line of help); the user's own file overrides them.
//
// Format: one "key = value" per line; '#' starts a comment line. A malformed line is reported
// once in the log and ignored.
#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class Config {
public:
    // Reads a file over the current values; a missing file is no error. Returns false when the
    // file exists but cannot be read, or is not a regular file (a FIFO, a device: never opened
    // for reading, so nothing blocks).
    bool load(const std::string& path);
    // Parses text over the current values; `source` names it in log lines.
    void parse(std::string_view text, std::string_view source);

    bool has(std::string_view key) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    // The fallback also stands for a value that is not a number.
    int getInt(std::string_view key, int fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0) const;
    bool getBool(std::string_view key, bool fallback = false) const;

    void set(std::string_view key, std::string value);

    struct Setting {
        std::string_view key;
        std::string value;
    };
    // Writes keys into the user's file in one replacement of the file (creating it), keeping its
    // other lines, its mode, and a symbolic link (the target is written). Refuses (false) a key
    // that is not letters, digits, '_', '.', '-', or a value with a line break; and writes
    // nothing when the old file exists but cannot be read whole, so no line of it is lost.
    bool saveToUserFile(std::initializer_list<Setting> settings);
    bool saveToUserFile(std::string_view key, const std::string& value) { return saveToUserFile({{key, value}}); }
    void setUserFile(std::string path) { userFile_ = std::move(path); }
    const std::string& userFile() const { return userFile_; }

private:
    std::map<std::string, std::string, std::less<>> values_;
    std::string userFile_;
};

// The directory of the shipped data files (config defaults, track files): $ROVANTA_DATA, else
// the data installed beside the program (../share/rovanta from its folder), else the sources'. Without config.ini and
// tracks/ there the game cannot start: one line on standard error and exit status 1.
std::string dataDirectory();
// $XDG_CONFIG_HOME/rovanta, else ~/.config/rovanta.
std::string userConfigDirectory();
// $XDG_DATA_HOME/rovanta, else ~/.local/share/rovanta.
std::string userDataDirectory();

}  // namespace engine
