// The config file: shipped defaults, the user's overrides, malformed lines.
#include "engine/core/config.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/core/log.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/without_file_override.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Exercises the config store against real files in a scratch directory: layered loading, malformed
// lines, saving values back, the user folders and the shipped defaults. Tests check typed values,
// the file's text or the log messages gathered in lines, which the base fixture provides. Loading
// and saving are separate: load takes its path as an argument, while saves go to the file named by
// setUserFile.
std::string readFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class ConfigTest : public testsupport::ScratchDirTest {
protected:
    void write(const fs::path& p, const std::string& text) {
        // An output stream does not create folders, so they are made first, including the user
        // folder some tests nest.
        fs::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
};

TEST_F(ConfigTest, UserFileOverridesTheShippedDefaults) {
    write(dir / "defaults.ini",
          "# shipped\nlink.port = 2002\nlink.handshake = hello there\nads.test = true\n"
          "speed = 1.5\n");
    write(dir / "user" / "config.ini", "link.port=3003\n");
    Config c;
    EXPECT_TRUE(c.load((dir / "defaults.ini").string()));
    EXPECT_TRUE(c.load((dir / "user" / "config.ini").string()));
    EXPECT_TRUE(c.load((dir / "missing.ini").string()));  // a missing user file is no error
    EXPECT_EQ(c.getInt("link.port"), 3003);
    EXPECT_EQ(c.getString("link.handshake"), "hello there");
    EXPECT_TRUE(c.getBool("ads.test"));
    EXPECT_FLOAT_EQ(c.getFloat("speed"), 1.5f);
    EXPECT_EQ(c.getInt("missing", 7), 7);
    EXPECT_EQ(c.getInt("link.handshake", 7), 7);  // not a number
    EXPECT_FALSE(c.getBool("link.handshake", false));
    EXPECT_TRUE(lines.empty());
}

TEST_F(ConfigTest, AMalformedLineIsReportedOnceAndIgnored) {
    Config c;
    c.parse("good = 1\nthis line has no equals sign\n= no key\nbad key = 2\n  # indented comment\n\nlast = 3",
            "user.ini");
    EXPECT_EQ(c.getInt("good"), 1);
    EXPECT_EQ(c.getInt("last"), 3);
    EXPECT_FALSE(c.has("bad key"));
    EXPECT_EQ(lines, (std::vector<std::string>{"config: user.ini:2: ignored malformed line",
                                               "config: user.ini:3: ignored malformed line",
                                               "config: user.ini:4: ignored malformed line"}));
}

TEST_F(ConfigTest, SaveToUserFileKeepsTheOtherLines) {
    fs::path user = dir / "user" / "config.ini";
    write(user, "# my settings\nwindow.width = 800\nlink.port = 3003\n");
    Config c;
    c.setUserFile(user.string());
    c.load(user.string());
    // A known key is rewritten where it stands and a new one is added at the end, so comments and
    // order survive.
    EXPECT_TRUE(c.saveToUserFile("link.port", "4004"));
    EXPECT_TRUE(c.saveToUserFile("input.jump", "space"));
    EXPECT_EQ(readFile(user), "# my settings\nwindow.width = 800\nlink.port = 4004\ninput.jump = space\n");
    EXPECT_EQ(c.getInt("link.port"), 4004);

    // A value with a line break would add a line of its own: refused.
    EXPECT_FALSE(c.saveToUserFile("input.jump", "x\nlink.port = 1"));
    EXPECT_FALSE(c.saveToUserFile("bad key", "1"));
    Config again;
    again.load(user.string());
    EXPECT_EQ(again.getInt("link.port"), 4004);
    EXPECT_EQ(again.getString("input.jump"), "space");

    // A user file that does not exist yet is created, with its folder.
    Config fresh;
    fresh.setUserFile((dir / "new" / "deeper" / "config.ini").string());
    EXPECT_TRUE(fresh.saveToUserFile("a", "1"));
    EXPECT_EQ(readFile(dir / "new" / "deeper" / "config.ini"), "a = 1\n");
}

// Whatever stands where the user's file should be, a save never costs the player a line of
// theirs: it writes the file it can read whole, through a link to its target, with its mode,
// and writes nothing where it cannot read.
TEST_F(ConfigTest, ASaveNeverDestroysWhatThePlayerHad) {
    const std::string mine = "# my settings\nlink.port = 3003\nwindow.width = 800\n";
    const std::string saved = "# my settings\nlink.port = 3003\nwindow.width = 1024\nwindow.height = 600\n";
    struct Case {
        const char* what;
        std::function<void(const fs::path& file)> make;
        bool loads, saves;
    };
    const auto plain = [&](const fs::path& file, fs::perms mode) {
        // The text goes in before the mode, because a file without permissions could not be opened
        // for writing afterwards.
        std::ofstream(file) << mine;
        fs::permissions(file, mode);
    };
    const std::vector<Case> cases = {
        {"a plain file", [&](const fs::path& f) { plain(f, fs::perms(0644)); }, true, true},
        {"a private file", [&](const fs::path& f) { plain(f, fs::perms(0600)); }, true, true},
        {"an unreadable file", [&](const fs::path& f) { plain(f, fs::perms::none); }, false, false},
        {"a link to a managed dotfile",
         [&](const fs::path& f) {
             fs::create_directories(dir / "dotfiles");
             plain(dir / "dotfiles" / "rovanta.ini", fs::perms(0640));
             // A relative target is resolved from the link's own folder, so the two dots lead from
             // the case's folder up to dir.
             fs::create_symlink("../dotfiles/rovanta.ini", f);
         },
         true, true},
        {"a file in a read-only folder",
         [&](const fs::path& f) {
             plain(f, fs::perms(0644));
             // The file itself stays writable, but no entry can be created or renamed in its
             // folder, and there the save must refuse.
             fs::permissions(f.parent_path(), fs::perms(0555));
         },
         true, false},
        {"a folder", [](const fs::path& f) { fs::create_directory(f); }, false, false},
        {"a FIFO", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); }, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const fs::path home = dir / k.what;
        const fs::path file = home / "config.ini";
        fs::create_directories(home);
        k.make(file);
        // Taken after make, since canonical needs an existing path, and before the save, so that
        // the link, type and mode can be compared with what they were.
        const fs::path real = fs::canonical(file);
        const fs::file_type linkType = fs::symlink_status(file).type();
        const fs::file_type type = fs::status(real).type();
        const fs::perms mode = fs::status(real).permissions();
        lines.clear();

        Config c;
        c.setUserFile(file.string());
        {
            // The unreadable and read-only cases depend on permission bits, which do not bind
            // root; the guard covers just the load and the save.
            testsupport::WithoutFileOverride asAPlayer;
            EXPECT_EQ(c.load(file.string()), k.loads);  // a FIFO must not block here
            EXPECT_EQ(c.saveToUserFile({{"window.width", "1024"}, {"window.height", "600"}}), k.saves);
        }
        // Gives back write access to the folder, without which its contents could not be removed
        // at cleanup.
        fs::permissions(home, fs::perms::owner_all);
        EXPECT_EQ(c.getInt("window.width"), 1024);  // this run still has the new size
        EXPECT_EQ(fs::symlink_status(file).type(), linkType);
        EXPECT_EQ(fs::status(real).type(), type);
        EXPECT_EQ(fs::status(real).permissions(), mode);
        // Opening a FIFO for reading waits for a writer, so only regular files have their text
        // compared.
        if (type == fs::file_type::regular) {
            EXPECT_EQ(readFile(real), k.saves ? saved : mine);
        }
        if (!k.saves) {
            EXPECT_EQ(lines.size(), k.loads ? 1u : 2u);  // the failed read, the refused save
        }
        EXPECT_FALSE(fs::exists(real.string() + ".tmp"));
    }
}

// A settings file the game cannot use is said once on standard error (the log alone is quiet
// unless asked); a new one is the player's to write whatever the umask.
TEST_F(ConfigTest, AnUnusableFileIsSaidAndANewOneIsNotWorldWritable) {
    const fs::path large = dir / "large.ini";
    std::ofstream(large) << std::string(2 << 20, '#');
    for (const fs::path& file : {large, dir}) {
        Config c;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(c.load(file.string()));
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find("cannot read " + file.string()), std::string::npos) << said;
    }

    const mode_t old = ::umask(0);
    Config fresh;
    fresh.setUserFile((dir / "new" / "config.ini").string());
    EXPECT_TRUE(fresh.saveToUserFile("a", "1"));
    ::umask(old);
    EXPECT_EQ(fs::status(dir / "new" / "config.ini").permissions(), fs::perms(0644));
}

TEST_F(ConfigTest, UserDirectoriesFollowXdg) {
    const char* oldData = std::getenv("XDG_DATA_HOME");
    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    std::string keepData = oldData ? oldData : "", keepConfig = oldConfig ? oldConfig : "";
    setenv("XDG_DATA_HOME", "/tmp/xdg-data", 1);
    setenv("XDG_CONFIG_HOME", "/tmp/xdg-config", 1);
    EXPECT_EQ(userDataDirectory(), "/tmp/xdg-data/rovanta");
    EXPECT_EQ(userConfigDirectory(), "/tmp/xdg-config/rovanta");
    setenv("XDG_DATA_HOME", "", 1);
    const char* home = std::getenv("HOME");
    EXPECT_EQ(userDataDirectory(), std::string(home && *home ? home : ".") + "/.local/share/rovanta");
    if (oldData) setenv("XDG_DATA_HOME", keepData.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
    if (oldConfig) setenv("XDG_CONFIG_HOME", keepConfig.c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");
}

TEST_F(ConfigTest, TheShippedDefaultsParseCleanly) {
    Config c;
    EXPECT_TRUE(c.load(dataDirectory() + "/config.ini"));
    // The streamed message is evaluated only on failure, so front is not called on an empty
    // vector.
    EXPECT_TRUE(lines.empty()) << lines.front();
}

// The folder found holds the data; it is printed for the copies of this program run below.
TEST(DataDirectory, HoldsTheShippedData) {
    const std::string data = dataDirectory();
    EXPECT_TRUE(fs::is_regular_file(data + "/config.ini")) << data;
    EXPECT_TRUE(fs::is_directory(data + "/tracks")) << data;
    std::printf("data directory: %s\n", data.c_str());
}

// A copy of this test program, laid out as an installed program in bin/, runs the test above.
class InstalledDataDirectory : public ConfigTest {
protected:
    std::string dataDirectoryOf(const fs::path& program) {
        const std::string command =
            "env -u ROVANTA_DATA " + program.string() + " --gtest_filter=DataDirectory.HoldsTheShippedData 2>&1";
        std::string out;
        if (FILE* p = ::popen(command.c_str(), "r")) {
            char buffer[4096];
            while (std::fgets(buffer, sizeof buffer, p)) out += buffer;
            ::pclose(p);
        }
        const std::string mark = "data directory: ";
        const auto at = out.find(mark);
        if (at == std::string::npos) return "(none) " + out;
        return out.substr(at + mark.size(), out.find('\n', at) - at - mark.size());
    }
    void install(const fs::path& prefix) {
        fs::create_directories(prefix / "bin");
        fs::copy_file("/proc/self/exe", prefix / "bin" / "core_tests");
    }
};

TEST_F(InstalledDataDirectory, IsTheDataBesideTheProgramElseTheSources) {
    // This program, in the build tree, finds the sources' data.
    const std::string sources = dataDirectoryOf(fs::read_symlink("/proc/self/exe"));
    ASSERT_TRUE(fs::is_regular_file(sources + "/config.ini")) << sources;
    install(dir / "usr");
    // No data beside it, or only part of it: the program still runs from the sources' data.
    EXPECT_EQ(dataDirectoryOf(dir / "usr/bin/core_tests"), sources);
    write(dir / "usr/share/rovanta/config.ini", "# shipped\n");
    EXPECT_EQ(dataDirectoryOf(dir / "usr/bin/core_tests"), sources);
    fs::create_directories(dir / "usr/share/rovanta/tracks");
    EXPECT_EQ(dataDirectoryOf(dir / "usr/bin/core_tests"), (dir / "usr/share/rovanta").string());
    // Started through a link from elsewhere, it still reads the data beside its real place.
    fs::create_directories(dir / "links");
    fs::create_symlink(dir / "usr/bin/core_tests", dir / "links/core_tests");
    EXPECT_EQ(dataDirectoryOf(dir / "links/core_tests"), (dir / "usr/share/rovanta").string());
}

}  // namespace
}  // namespace engine
