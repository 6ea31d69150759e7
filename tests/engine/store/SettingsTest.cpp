/*
 * Checks how a Settings object takes JSON from text and files and hands values back by type. A
 * later load merges into the keys already held, and a load that fails returns false and leaves
 * them alone. File cases write their input into a TempDir first; the last case reads the real
 * config under GAME_SOURCE_DIR, which must be set.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/store/Settings.h"
#include "tests/engine/store/LogCapture.h"
#include "tests/engine/store/TempDir.h"

namespace {

using engine::Settings;
using testsupport::TempDir;

TEST(Settings, TypedGettersFallBackToDefaults) {
    Settings s;
    ASSERT_TRUE(s.LoadText(R"({"host": "127.0.0.1", "port": 7350, "ratio": 0.5, "ssl": true,
                               "big": 18446744073709551615, "list": [1, 2]})"));
    EXPECT_EQ(s.GetString("host"), "127.0.0.1");
    EXPECT_EQ(s.GetInt("port"), 7350);
    EXPECT_EQ(s.GetFloat("ratio"), 0.5);
    // An integer also reads as a float; a number read as a string, or a string as an int, gives
    // the caller's default.
    EXPECT_EQ(s.GetFloat("port"), 7350.0);
    EXPECT_TRUE(s.GetBool("ssl"));
    EXPECT_EQ(s.GetInt("big", -1), -1);  // does not fit
    EXPECT_EQ(s.GetString("port", "none"), "none");
    EXPECT_EQ(s.GetInt("host", 3), 3);
    EXPECT_FALSE(s.GetBool("missing"));
    ASSERT_NE(s.Find("list"), nullptr);
    EXPECT_EQ(s.Find("list")->size(), 2u);
}

TEST(Settings, OverrideFileLaysItsKeysOver) {
    TempDir dir;
    TempDir::Write(dir / "base.json", R"({"host": "a", "port": 1})");
    TempDir::Write(dir / "mine.json", R"({"port": 2})");
    Settings s;
    ASSERT_TRUE(s.LoadFile(dir / "base.json"));
    ASSERT_TRUE(s.LoadFile(dir / "mine.json"));
    EXPECT_EQ(s.GetString("host"), "a");
    EXPECT_EQ(s.GetInt("port"), 2);
}

TEST(Settings, BadFilesChangeNothing) {
    TempDir dir;
    TempDir::Write(dir / "broken.json", R"({"port": )");
    TempDir::Write(dir / "list.json", "[1]");
    Settings s;
    s.LoadText(R"({"port": 1})");
    // Made after the first load, so it counts just the three failures: no file, text that ends
    // mid-value, and a root that is not an object.
    LogCapture log;
    EXPECT_FALSE(s.LoadFile(dir / "missing.json"));
    EXPECT_FALSE(s.LoadFile(dir / "broken.json"));
    EXPECT_FALSE(s.LoadFile(dir / "list.json"));
    EXPECT_EQ(s.GetInt("port"), 1);
    EXPECT_EQ(log.lines.size(), 3u);
}

TEST(Settings, ShippedFileHoldsTheCipherSettings) {
    const char* root = std::getenv("GAME_SOURCE_DIR");
    // Building a path from a null pointer is undefined, so an unset variable has to stop the test
    // here.
    ASSERT_NE(root, nullptr);
    Settings s;
    ASSERT_TRUE(s.LoadFile(std::filesystem::path(root) / "config/settings.json"));
    EXPECT_EQ(s.GetString("string_cipher_key").size(), 8u);
    EXPECT_EQ(s.GetString("file_password_salt").size(), 16u);
    EXPECT_TRUE(std::filesystem::exists(Settings::DefaultFile()));
}

}  // namespace
