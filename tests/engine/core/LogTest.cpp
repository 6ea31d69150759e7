/*
 * Checks where a log line ends up: in the file, on the terminal or with a subscriber. Log is
 * process-wide state behind static calls, so the tests open their files in the fixture's temporary
 * folder and TearDown puts the echo settings back. Terminal output is read by capturing stderr
 * around the calls, file content by reading the file back. Beyond levels, the tests cover
 * rotation, paths that cannot be opened, a link or FIFO in the file's place, and lines from
 * another thread.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/StderrCapture.h"
#include "tests/engine/store/TempDir.h"

using namespace engine;

namespace {

// A file that cannot be opened gives an empty string and no error, so a check that some text is
// absent would also pass on a missing file.
std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class LogFile : public ::testing::Test {
protected:
    // Runs even when an ASSERT has left the test early. The file is closed while its folder still
    // exists, since the fixture's members are destroyed after TearDown.
    void TearDown() override {
        Log::CloseFile();
        Log::SetEchoLevel(LogLevel::Info);
        Log::SetEchoAlertsOnly(false);
        Log::SetEcho(true);
    }
    testsupport::TempDir dir;
};

}  // namespace

TEST_F(LogFile, TheFileTakesEveryLevelTheTerminalOnlyFromItsLevelUp) {
    const auto path = dir / "sub" / "game.log";
    // The test does not create "sub", so OpenFile has to make the parent folder itself.
    ASSERT_TRUE(Log::OpenFile(path));
    Log::SetEchoLevel(LogLevel::Warning);
    testing::internal::CaptureStderr();
    Log::Info("deal 17");
    Log::Warning("slow frame");
    Log::Error("save failed");
    const std::string terminal = testing::internal::GetCapturedStderr();
    Log::CloseFile();
    EXPECT_EQ(terminal, "W slow frame\nE save failed\n");
    // The file is searched rather than compared whole, which leaves room for text ahead of the
    // level letter.
    const std::string file = ReadAll(path);
    EXPECT_NE(file.find("I deal 17\n"), std::string::npos);
    EXPECT_NE(file.find("W slow frame\n"), std::string::npos);
    EXPECT_NE(file.find("E save failed\n"), std::string::npos);

    Log::SetEchoLevel(LogLevel::Info);
    testing::internal::CaptureStderr();
    Log::Info("verbose");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "I verbose\n");
}

TEST_F(LogFile, WithAlertsOnlyTheTerminalShowsJustWhatToActOnAndTheFileStillEverything) {
    const auto path = dir / "game.log";
    ASSERT_TRUE(Log::OpenFile(path));
    Log::SetEchoLevel(LogLevel::Warning);
    Log::SetEchoAlertsOnly(true);
    testing::internal::CaptureStderr();
    Log::Info("deal 17");
    Log::Warning("slow frame");
    Log::Error(" tagged line ");
    Log::Alert("no game server at 127.0.0.1:7350; playing offline");
    const std::string terminal = testing::internal::GetCapturedStderr();
    Log::CloseFile();
    EXPECT_EQ(terminal, "no game server at 127.0.0.1:7350; playing offline\n");
    const std::string file = ReadAll(path);
    // The error's own spaces survive: the first space after E is the separator, the second belongs
    // to the text. The alert is filed as a warning, though the terminal showed it without a level
    // letter.
    for (const char* line : {"I deal 17\n", "W slow frame\n", "E  tagged line \n",
                             "W no game server at 127.0.0.1:7350; playing offline\n"})
        EXPECT_NE(file.find(line), std::string::npos) << line;

    // Without it an alert is a warning like any other.
    Log::SetEchoAlertsOnly(false);
    testing::internal::CaptureStderr();
    Log::Alert("act on this");
    Log::Info("not shown");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "W act on this\n");
}

TEST_F(LogFile, RotatesSoTheFilesStayBounded) {
    const auto path = dir / "game.log";
    auto old = path;
    // += extends the file name to game.log.1, while / would name an entry below game.log.
    old += ".1";
    Log::SetEcho(false);
    ASSERT_TRUE(Log::OpenFile(path, 4000));
    const std::string line(100, 'x');
    // At over 100 bytes a line, 500 lines come to more than 50000 bytes, so a limit of 4000 forces
    // many rotations.
    for (int i = 0; i < 500; ++i) Log::Info(line + std::to_string(i));
    Log::CloseFile();
    ASSERT_TRUE(std::filesystem::exists(old));
    // The extra 200 bytes allow for one line, a little over 100 bytes long, that crosses the
    // limit.
    EXPECT_LE(std::filesystem::file_size(path), 4000u + 200u);
    EXPECT_LE(std::filesystem::file_size(old), 4000u + 200u);
    // The newest line is in the current file; nothing older than the previous file is kept.
    EXPECT_NE(ReadAll(path).find(line + "499\n"), std::string::npos);
    EXPECT_EQ(ReadAll(old).find(line + "0\n"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir / "game.log.2"));

    // Reopening a full file starts afresh instead of growing it.
    {
        // The enclosing block closes the stream, so all 5000 bytes are on disk before OpenFile
        // meets the file.
        std::ofstream big(path, std::ios::binary);
        big << std::string(5000, 'y');
    }
    ASSERT_TRUE(Log::OpenFile(path, 4000));
    Log::Info("after reopen");
    Log::CloseFile();
    EXPECT_LT(std::filesystem::file_size(path), 200u);
}

TEST_F(LogFile, AnUnwritablePathIsRefused) {
    testsupport::TempDir::Write(dir / "file", "x");
    // A plain file stands where the path needs a folder, so the parent can be neither found nor
    // created.
    EXPECT_FALSE(Log::OpenFile(dir / "file" / "game.log"));
    Log::SetEcho(false);
    Log::Info("goes nowhere but does not crash");
}

TEST_F(LogFile, LinesWrittenStraightToStderrWhileHeldReachTheFileAndTheTerminalOnce) {
    const auto path = dir / "game.log";
    ASSERT_TRUE(Log::OpenFile(path));
    Log::SetEchoLevel(LogLevel::Warning);
    testing::internal::CaptureStderr();
    {
        StderrCapture held;
        const char raw[] = "lib: cannot find card '0'\n";
        // write bypasses the stdio buffer, so the capture must work on the descriptor and not just
        // on the stderr stream. The - 1 leaves out the terminating zero byte.
        ASSERT_EQ(write(STDERR_FILENO, raw, sizeof raw - 1), static_cast<ssize_t>(sizeof raw - 1));
        // The blank line is dropped, and the unfinished last line still comes out as a line of its
        // own when the capture ends.
        std::fprintf(stderr, "lib: second line\n\nlib: no newline");
        Log::Warning("our own warning");
        Log::Info("our own info");
    }
    std::fprintf(stderr, "after\n");
    const std::string terminal = testing::internal::GetCapturedStderr();
    Log::CloseFile();
    // Our own warning comes first because it reaches the terminal at once, while the raw lines
    // wait until held is destroyed. They come out as warnings and so pass the echo level that
    // keeps the info line back.
    EXPECT_EQ(terminal,
              "W our own warning\nW lib: cannot find card '0'\nW lib: second line\nW lib: no newline\nafter\n");
    const std::string file = ReadAll(path);
    for (const char* line : {"W lib: cannot find card '0'\n", "W lib: second line\n", "W lib: no newline\n",
                             "W our own warning\n", "I our own info\n"})
        EXPECT_NE(file.find(line), std::string::npos) << line;
    // Equal first and last positions mean one occurrence: the echoed warning must not be captured
    // and logged again. The loop above has already ruled out that both are npos.
    EXPECT_EQ(file.find("our own warning"), file.rfind("our own warning")) << "written once";
    EXPECT_EQ(file.find("after"), std::string::npos);
}

TEST_F(LogFile, ALinkInTheLogsPlaceIsReplacedNeverFollowed) {
    const auto other = dir / "elsewhere" / "notes.txt";
    std::filesystem::create_directories(other.parent_path());
    testsupport::TempDir::Write(other, "the player's own notes\n");
    const auto path = dir / "game.log";
    std::filesystem::create_symlink(other, path);
    Log::SetEcho(false);
    ASSERT_TRUE(Log::OpenFile(path));
    Log::Info("after start");
    EXPECT_EQ(ReadAll(other), "the player's own notes\n");
    EXPECT_FALSE(std::filesystem::is_symlink(path));
    // Read before the log is closed, so a line has to be in the file by the time Info returns.
    EXPECT_NE(ReadAll(path).find("I after start\n"), std::string::npos);
    EXPECT_NE(ReadAll(path).find("was a link"), std::string::npos) << "the log says what it did";

    // A link planted while the game runs is moved aside at rotation, not written through.
    ASSERT_TRUE(Log::OpenFile(path, 400));
    // The log still has its old file open, so the link is met when the path is next used, at
    // rotation; the lines below have to exceed the 400 bytes for that.
    std::filesystem::remove(path);
    std::filesystem::create_symlink(other, path);
    for (int i = 0; i < 20; ++i) Log::Info("line " + std::to_string(i));
    Log::CloseFile();
    EXPECT_EQ(ReadAll(other), "the player's own notes\n");
    EXPECT_FALSE(std::filesystem::is_symlink(path));

    // No file at all (a folder, a FIFO) takes the log's place.
    std::filesystem::remove(path);
    // Opening a FIFO for writing normally blocks until a reader appears, so a plain open would
    // hang the test here.
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    EXPECT_FALSE(Log::OpenFile(path)) << "a FIFO is refused, not waited on";
}

// Subscribers touch game objects: a line of another thread (the file writer's) goes to the file only.
TEST_F(LogFile, LinesOfOtherThreadsReachTheFileButNoSubscriber) {
    const auto path = dir / "game.log";
    ASSERT_TRUE(Log::OpenFile(path));
    Log::SetEcho(false);
    std::vector<std::string> heard;
    const int id = Log::Subscribe([&](LogLevel, std::string_view text) { heard.emplace_back(text); });
    // Joined at once, so the line is logged while the subscriber is still registered and the file
    // still open.
    std::thread([] { Log::Warning("cannot write prefs.json: No space left on device"); }).join();
    Log::Info("on the frame loop");
    Log::Unsubscribe(id);
    Log::CloseFile();
    EXPECT_EQ(heard, std::vector<std::string>{"on the frame loop"});
    EXPECT_NE(ReadAll(path).find("W cannot write prefs.json: No space left on device\n"), std::string::npos);
}
