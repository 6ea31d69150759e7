#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/store/Files.h"
#include "tests/engine/store/LogCapture.h"
#include "tests/engine/store/TempDir.h"

namespace {

using engine::Files;
using testsupport::TempDir;

int TempFilesIn(const std::filesystem::path& dir) {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string().find(".tmp.") != std::string::npos) ++n;
    return n;
}

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(Files, DataDirFollowsXdgThenHome) {
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/data/xdg");
        EXPECT_EQ(Files::DefaultDataDir(), "/data/xdg/klondike");
    }
    ScopedEnv home("HOME", "/home/player");
    for (const char* xdg : {static_cast<const char*>(nullptr), "", "relative/dir"}) {
        ScopedEnv env("XDG_DATA_HOME", xdg);
        EXPECT_EQ(Files::DefaultDataDir(), "/home/player/.local/share/klondike");
    }
}

TEST(Files, DataDirCanBeOverridden) {
    const std::filesystem::path before = Files::DataDir();
    Files::SetDataDir("/some/where");
    EXPECT_EQ(Files::DataDir(), "/some/where");
    Files::SetDataDir(before);
}

TEST(Files, WriteAtomicCreatesFoldersAndReplacesWhole) {
    TempDir dir;
    const auto file = dir / "a/b/c.txt";
    ASSERT_TRUE(Files::WriteAtomic(file, "a long first version"));
    ASSERT_TRUE(Files::WriteAtomic(file, "short"));
    EXPECT_EQ(Files::Read(file), "short");
    ASSERT_TRUE(Files::WriteAtomic(file, std::string("\0bin\xff", 5)));
    EXPECT_EQ(Files::Read(file), std::string("\0bin\xff", 5));
    EXPECT_EQ(TempFilesIn(dir / "a/b"), 0);
}

TEST(Files, FailedWriteKeepsOldFileAndLeavesNoTemporary) {
    TempDir dir;
    LogCapture log;
    // The target is a folder: the rename fails after the temporary file was written.
    std::filesystem::create_directories(dir / "target/inside");
    EXPECT_FALSE(Files::WriteAtomic(dir / "target", "data"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "target/inside"));
    EXPECT_EQ(TempFilesIn(dir.path()), 0);
    // The folder cannot be made because a file sits where it should be.
    TempDir::Write(dir / "plain", "x");
    EXPECT_FALSE(Files::WriteAtomic(dir / "plain/child.txt", "data"));
    EXPECT_EQ(TempDir::Read(dir / "plain"), "x");
    EXPECT_FALSE(log.lines.empty());
}

TEST(Files, ReadMissingOrFolderIsNone) {
    TempDir dir;
    EXPECT_EQ(Files::Read(dir / "missing"), std::nullopt);
    EXPECT_EQ(Files::Read(dir.path()), std::nullopt);
    TempDir::Write(dir / "empty", "");
    EXPECT_EQ(Files::Read(dir / "empty"), "");
}

}  // namespace
