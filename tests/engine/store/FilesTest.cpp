/*
 * Checks reads, writes and clean-up against real files in temporary folders, and the choice of
 * data folder against the environment. Failures come from the state of the disk, such as a folder
 * standing where the file should go, or from a hook that makes one step report an error while an
 * InjectedFault lives. After a failed write the tests look for the old content and for no
 * temporary beside it. The environment, the data folder and the hook belong to the whole process,
 * so a scope object or the test itself puts them back.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/store/Files.h"
#include "tests/engine/store/FileFault.h"
#include "tests/engine/store/LogCapture.h"
#include "tests/engine/store/TempDir.h"

namespace {

using engine::Files;
using testsupport::TempDir;

// Looks only at entries directly in the folder, not in its subfolders. A folder that does not
// exist makes the iterator throw, so it cannot pass for one without temporaries.
int TempFilesIn(const std::filesystem::path& dir) {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string().find(".tmp.") != std::string::npos) ++n;
    return n;
}

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
  public:
    // A null value removes the variable for the scope, which differs from setting it to an empty
    // string.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old text is copied before the change, because setenv may invalidate what getenv
        // returned.
        if (const char* old = std::getenv(name)) old_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

  private:
    // Only the pointer is kept, so the name must outlive the object; the string literals used here
    // do.
    const char* name_;
    // Empty when the variable was not set, so the destructor removes it again.
    std::optional<std::string> old_;
};

TEST(Files, DataDirFollowsXdgThenHome) {
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/data/xdg");
        EXPECT_EQ(Files::DefaultDataDir(), "/data/xdg/klondike");
    }
    ScopedEnv home("HOME", "/home/player");
    // Unset, empty and relative all lead to HOME, since the XDG rules accept only absolute paths.
    // The cast gives the list one element type; a bare nullptr beside string literals would not
    // deduce.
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
    // Shorter than the first text, so writing in place without truncating would leave a tail of
    // the old bytes.
    ASSERT_TRUE(Files::WriteAtomic(file, "short"));
    EXPECT_EQ(Files::Read(file), "short");
    // The length is given because the text starts with a zero byte: 1 + 3 + 1 makes 5 bytes, where
    // a plain C string would come out empty.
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
    // An empty file gives an empty string, which a caller can tell from no file at all.
    EXPECT_EQ(Files::Read(dir / "empty"), "");
}

}  // namespace

namespace {

using testsupport::InjectedFault;

TEST(Files, ReadUpToTellsMissingUnreadableAndTooLargeApart) {
    TempDir dir;
    TempDir::Write(dir / "ten", "0123456789");
    struct Case {
        const char* name;
        std::size_t limit;
        bool denied;
        engine::ReadStatus status;
    };
    // The limit itself is allowed: ten bytes pass at 10 and are too large at 9.
    const Case cases[] = {
        {"ten", 10, false, engine::ReadStatus::Ok},
        {"ten", 9, false, engine::ReadStatus::TooLarge},
        {"missing", 10, false, engine::ReadStatus::Missing},
        {"ten", 10, true, engine::ReadStatus::Unreadable},
    };
    for (const Case& c : cases) {
        // Declared outside the if so that the fault lasts through both reads of this round and
        // ends with it.
        std::optional<InjectedFault> fault;
        if (c.denied) fault.emplace(engine::FileStep::Read, "ten", EACCES);
        const engine::ReadResult r = Files::ReadUpTo(dir / c.name, c.limit);
        EXPECT_EQ(r.status, c.status) << c.name << " " << c.limit;
        if (c.status == engine::ReadStatus::Ok) {
            EXPECT_EQ(r.bytes, "0123456789");
        }
        if (c.denied) {
            EXPECT_EQ(Files::Read(dir / c.name), std::nullopt);
        }
    }
}

TEST(Files, DamagedCopiesKeepTheirOwnNamesAndOnlyTheNewestFew) {
    TempDir dir;
    LogCapture log;
    const auto file = dir / "prefs.json";
    // Two more than are kept, so copies 0 and 1 must go and the oldest one left reads "damaged 2".
    const int rounds = Files::kKeptAside + 2;
    for (int i = 0; i < rounds; ++i) {
        TempDir::Write(file, "damaged " + std::to_string(i));
        ASSERT_TRUE(Files::KeepAside(file));
        EXPECT_FALSE(std::filesystem::exists(file));
    }
    const auto kept = TempDir::AsideCopies(file);
    ASSERT_EQ(kept.size(), static_cast<std::size_t>(Files::kKeptAside));
    for (int i = 0; i < Files::kKeptAside; ++i)
        EXPECT_EQ(TempDir::Read(kept[static_cast<std::size_t>(i)]), "damaged " + std::to_string(rounds - Files::kKeptAside + i));
    // A copy of bytes whose file stays goes the same way.
    TempDir::Write(file, "still here");
    ASSERT_TRUE(Files::KeepCopyAside(file, "a copy"));
    EXPECT_EQ(TempDir::Read(file), "still here");
    EXPECT_EQ(TempDir::Read(TempDir::AsideCopies(file).back()), "a copy");
}

TEST(Files, LeftoverTemporariesOfOursAreRemovedAndNothingElse) {
    TempDir dir;
    LogCapture log;
    std::filesystem::create_directories(dir / "Downloads/Background/deeper");
    std::filesystem::create_directories(dir / "Save");
    // Writes and downloads that a kill cut short, in the data folder and the folders the game keeps in it.
    const char* ours[] = {".prefs.json.tmp.Ab12Cd", ".userprofile.tmp.x9Y8z7", "Save/.test.json.tmp.Qq11Ww",
                          "Downloads/.pellordata.json.part-aB3dE5", "Downloads/Background/.bg12.jpg.part-Zz09yx"};
    for (const char* name : ours) TempDir::Write(dir / name, "half");
    // Near misses: a suffix of three characters instead of six, no leading dot, no name before the
    // suffix, or a finished file.
    const char* others[] = {"prefs.json", ".prefs.json.tmp.abc", "notes.tmp.123456", ".tmp.abcdef",
                            "prefs.json.bad-20260101T000000Z", ".bg1.jpg.part-abc", "bg1.jpg.part-Ab12Cd",
                            ".part-Ab12Cd", "Downloads/Background/bg12.jpg",
                            // Deeper than the game writes: not walked.
                            "Downloads/Background/deeper/.bg3.jpg.part-Ab12Cd"};
    for (const char* other : others) TempDir::Write(dir / other, "keep");
    // Behind a link to a folder lies what is not ours.
    TempDir elsewhere;
    TempDir::Write(elsewhere / ".notes.txt.part-Ab12Cd", "theirs");
    std::filesystem::create_directory_symlink(elsewhere.path(), dir / "linked");
    EXPECT_EQ(Files::RemoveLeftoverTemporaries(dir.path()), 5);
    for (const char* name : ours) EXPECT_FALSE(std::filesystem::exists(dir / name)) << name;
    for (const char* other : others) EXPECT_TRUE(std::filesystem::exists(dir / other)) << other;
    EXPECT_TRUE(std::filesystem::exists(elsewhere / ".notes.txt.part-Ab12Cd"));
    EXPECT_TRUE(log.Contains("did not finish"));
}

TEST(Files, RefusedWriteLeavesTheOldFile) {
    TempDir dir;
    LogCapture log;
    const auto file = dir / "prefs.json";
    ASSERT_TRUE(Files::WriteAtomic(file, "old"));
    for (int error : {ENOSPC, EROFS}) {
        // The text is looked for anywhere in the file name, so a temporary named after prefs.json
        // is hit as well.
        InjectedFault full(engine::FileStep::Write, "prefs.json", error);
        EXPECT_FALSE(Files::WriteAtomic(file, "new"));
        EXPECT_EQ(TempDir::Read(file), "old");
        EXPECT_EQ(TempFilesIn(dir.path()), 0);
    }
    // The fault ended with the loop body, so the same write now goes through.
    EXPECT_TRUE(Files::WriteAtomic(file, "new"));
    EXPECT_EQ(TempDir::Read(file), "new");
}

}  // namespace
