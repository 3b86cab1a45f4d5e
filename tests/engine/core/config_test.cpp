// The config file: shipped defaults, the user's overrides, malformed lines.
#include "engine/core/config.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "tests/support/scratch_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class ConfigTest : public testsupport::ScratchDirTest {
protected:
    void write(const fs::path& p, const std::string& text) {
        fs::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
};

TEST_F(ConfigTest, UserFileOverridesTheShippedDefaults) {
    write(dir / "defaults.ini", "# shipped\nlink.port = 2002\nlink.handshake = hello there\nads.test = true\n"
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
    if (oldData) setenv("XDG_DATA_HOME", keepData.c_str(), 1); else unsetenv("XDG_DATA_HOME");
    if (oldConfig) setenv("XDG_CONFIG_HOME", keepConfig.c_str(), 1); else unsetenv("XDG_CONFIG_HOME");
}

TEST_F(ConfigTest, TheShippedDefaultsParseCleanly) {
    Config c;
    EXPECT_TRUE(c.load(dataDirectory() + "/config.ini"));
    EXPECT_TRUE(lines.empty()) << lines.front();
}

}  // namespace
}  // namespace engine
