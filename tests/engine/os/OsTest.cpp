/*
 * Exercises the OS layer from outside: opening links, keeping a device id on disk, the clock, and
 * looking up installed apps. Hooks for the URL opener, the app query, file faults and the current
 * time replace the real environment where a test has to dictate the outcome; elsewhere real files
 * in temporary folders are used. These hooks and the log's echo are process-wide, so a test that
 * sets one puts it back before the next test runs. The desktop's application folder is different:
 * it is prepared during static initialisation, before any test starts.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <fstream>
#include <string>
#include <vector>

#include <stdlib.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/os/Clock.h"
#include "engine/os/Os.h"
#include "engine/store/Files.h"
#include "tests/engine/store/TempDir.h"

using namespace engine;

TEST(OsTest, OpenURLRefusesMalformedLinksAndPassesOthersWhole) {
    Log::SetEcho(false);
    std::vector<std::string> opened;
    // The opener records into a local vector by reference, so it has to be removed before the test
    // returns.
    os::SetUrlOpener([&](const std::string& u) {
        opened.push_back(u);
        return true;
    });
    EXPECT_TRUE(os::OpenURL("market://details?id=com.example.app"));
    for (const char* bad : {"", "-h", "http://x y", "http://x\ny", "http://x;\x7f"}) EXPECT_FALSE(os::OpenURL(bad)) << bad;
    EXPECT_TRUE(os::OpenURL("https://example.com/a?b=1&c=$(rm)"));  // no shell: passed as it is
    // Exact equality also shows that none of the malformed links reached the opener, and that the
    // `$(rm)` text arrived unchanged.
    EXPECT_EQ(opened, (std::vector<std::string>{"market://details?id=com.example.app", "https://example.com/a?b=1&c=$(rm)"}));
    os::SetUrlOpener(nullptr);
    Log::SetEcho(true);
}

// A link the desktop cannot open is logged with the link, never dropped without a word: a store
// scheme no application handles (the desktop's own opener), or an opener that says no.
TEST(OsTest, ALinkTheDesktopCannotOpenIsLogged) {
    // No application folders: nothing handles any scheme here.
    const auto empty = std::filesystem::temp_directory_path() / ("no-apps-" + std::to_string(::getpid()));
    std::filesystem::create_directories(empty);
    for (const char* var : {"XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS"})
        ::setenv(var, empty.c_str(), 1);
    std::vector<std::string> warnings;
    // Subscribers still receive lines while the echo is off, so the console stays quiet and the
    // warnings are collected all the same.
    const int id = Log::Subscribe([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Warning) warnings.emplace_back(line);
    });
    Log::SetEcho(false);
    // With no opener set this takes the desktop's own route; the next call fails through an opener
    // instead. Both must end in the same form of warning, once per link.
    EXPECT_FALSE(os::OpenURL("market://details?id=com.example.app"));
    os::SetUrlOpener([](const std::string&) { return false; });
    EXPECT_FALSE(os::OpenURL("https://example.com/page"));
    os::SetUrlOpener(nullptr);
    Log::SetEcho(true);
    Log::Unsubscribe(id);
    std::filesystem::remove_all(empty);
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            "OpenURL: the desktop could not open market://details?id=com.example.app",
                            "OpenURL: the desktop could not open https://example.com/page"}));
}

TEST(OsTest, DeviceIdIsMadeOnceAndKept) {
    testsupport::TempDir dir;
    std::optional<std::string> id = os::DeviceUniqueIdentifier(dir.path());
    ASSERT_TRUE(id);
    ASSERT_EQ(id->size(), 36u);
    // A UUID is written 8-4-4-4-12, so index 8 is the first hyphen and index 14, after 8+1+4+1
    // characters, is the version digit. The size is asserted first because these reads need it.
    EXPECT_EQ((*id)[14], '4');  // a random UUID
    EXPECT_EQ((*id)[8], '-');
    EXPECT_EQ(testsupport::TempDir::Read(dir / "device_id"), *id);
    EXPECT_EQ(os::DeviceUniqueIdentifier(dir.path()), id);
}

// The server account hangs on the id, so one that is there is never written over: a damaged one is
// kept aside before a new one is made, and one that cannot be read is left alone and gives none.
TEST(OsTest, ADeviceIdThatCannotBeReadIsNeverWrittenOver) {
    Log::SetEcho(false);
    std::vector<std::string> logged;
    const int sub = Log::Subscribe([&](LogLevel, std::string_view line) { logged.emplace_back(line); });
    // What must become of the file: its id is used, it is moved aside and replaced, or it stays
    // untouched and no id is returned.
    enum class Then { Kept, NewOneBesideACopy, NoneAndLeftAlone };
    struct Case {
        const char* name;
        std::string bytes;
        Then then;
        int readFault = 0;  // errno the read fails with
    };
    const std::string uuid = "5f0c2a8e-3b9d-4c1e-a7f2-9d8e6b4c3a21";
    // Rows expecting Kept must end in a newline, since the check strips one last character. The
    // random bytes are given with their length, 6, because the zero byte would otherwise end the
    // string early.
    const Case cases[] = {
        {"a UUID", uuid + "\n", Then::Kept},
        {"an older install's 32 hex digits", "0123456789abcdef0123456789abcdef\n", Then::Kept},
        {"empty", "", Then::NewOneBesideACopy},
        {"cut", uuid.substr(0, 20), Then::NewOneBesideACopy},
        {"random bytes", std::string("\x9f\x00\xfe\x13 \x01", 6), Then::NewOneBesideACopy},
        {"far too long", std::string(100000, 'a'), Then::NewOneBesideACopy},
        {"no read permission", uuid, Then::NoneAndLeftAlone, EACCES},
        {"an I/O error", uuid, Then::NoneAndLeftAlone, EIO},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        const auto file = dir / "device_id";
        testsupport::TempDir::Write(file, c.bytes);
        FileFaultHook previous;
        // The fault is injected for reads of this one file, so the test needs no real permission
        // change or broken disk. Returning 0 lets every other step go ahead.
        if (c.readFault)
            previous = Files::SetFaultHook([&](FileStep step, const std::filesystem::path& p) {
                return step == FileStep::Read && p == file ? c.readFault : 0;
            });
        const std::optional<std::string> id = os::DeviceUniqueIdentifier(dir.path());
        // Restored before the checks: the hook refers to this iteration's locals, and a failing
        // ASSERT below leaves the function at once.
        if (c.readFault) Files::SetFaultHook(previous);
        const auto copies = testsupport::TempDir::AsideCopies(file);
        switch (c.then) {
            case Then::Kept:
                EXPECT_EQ(id, c.bytes.substr(0, c.bytes.size() - 1));
                EXPECT_TRUE(copies.empty());
                break;
            case Then::NewOneBesideACopy:
                ASSERT_TRUE(id);
                EXPECT_EQ(id->size(), 36u);
                EXPECT_EQ(testsupport::TempDir::Read(file), *id);
                // Exactly one copy, holding the damaged bytes unchanged, while the file itself now
                // has the new id.
                ASSERT_EQ(copies.size(), 1u);
                EXPECT_EQ(testsupport::TempDir::Read(copies[0]), c.bytes);
                break;
            case Then::NoneAndLeftAlone:
                EXPECT_FALSE(id);
                EXPECT_EQ(testsupport::TempDir::Read(file), c.bytes);
                EXPECT_TRUE(copies.empty());
                break;
        }
    }
    // A folder where the file should be: left alone too.
    testsupport::TempDir dir;
    // The inner folder would vanish if the obstacle were deleted to make room for a file.
    std::filesystem::create_directories(dir / "device_id" / "inside");
    EXPECT_FALSE(os::DeviceUniqueIdentifier(dir.path()));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "device_id" / "inside"));
    int told = 0;
    for (const auto& l : logged) told += l.find("left as it is, no sign-in this run") != std::string::npos;
    // Three refusals are told: the EACCES row, the EIO row and the folder. Damaged files that were
    // replaced do not count.
    EXPECT_EQ(told, 3);
    Log::Unsubscribe(sub);
    Log::SetEcho(true);
}

TEST(OsTest, ClockCanBePinnedAndCalendarHelpers) {
    DateTime d{2024, 2, 29, 23, 59, 30};
    Clock::SetNow(Clock::FromLocal(d));
    DateTime now = Clock::LocalNow();
    EXPECT_EQ(now.year, 2024);
    EXPECT_EQ(now.month, 2);
    EXPECT_EQ(now.day, 29);
    // 23:59:30 plus 31 seconds is 00:00:01 on the next day; as 2024 is a leap year, that day
    // follows 29 February and is 1 March.
    Clock::Advance(std::chrono::seconds(31));
    EXPECT_EQ(Clock::LocalNow().month, 3);
    EXPECT_EQ(Clock::LocalNow().day, 1);
    Clock::SetNow(std::nullopt);
    EXPECT_EQ(Clock::DaysInMonth(2024, 2), 29);
    // Century years are leap only when divisible by 400, so 1900 has 28 days and 2000 has 29. A
    // month outside the calendar gives 0.
    EXPECT_EQ(Clock::DaysInMonth(1900, 2), 28);
    EXPECT_EQ(Clock::DaysInMonth(2000, 2), 29);
    EXPECT_EQ(Clock::DaysInMonth(2023, 13), 0);
    os::SetKeepScreenAwake(true);
    EXPECT_TRUE(os::KeepScreenAwake());
    EXPECT_FALSE(os::IsAppInstalled("com.example"));
}

namespace {
// The desktop's application folder of this test program: set before main, so GLib reads it first.
const std::filesystem::path& AppsHome() {
    static const std::filesystem::path home = [] {
        auto dir = std::filesystem::temp_directory_path() / ("apps-home-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "applications");
        // The temporary stream closes at the end of this statement, so the entry is complete on
        // disk before the variable points to its folder.
        std::ofstream(dir / "applications" / "com.example.installed.desktop")
            << "[Desktop Entry]\nType=Application\nName=Installed\nExec=/bin/true\n";
        ::setenv("XDG_DATA_HOME", dir.c_str(), 1);
        return dir;
    }();
    return home;
}
// Initialising this constant is what makes the call happen before main.
const bool kAppsHomeSet = !AppsHome().empty();
}  // namespace

TEST(OsTest, PackageIdsHaveTheReverseDomainForm) {
    for (const char* good : {"com.example.app", "a.b", "org.Game_2.x9"}) EXPECT_TRUE(os::IsPackageId(good)) << good;
    for (const char* bad : {"", "app", "com..app", ".com.app", "com.app.", "com.9app", "com.ex-ample", "com/app.x",
                            "../../etc/passwd", "com.app\n", "-com.app", "com.app x"})
        EXPECT_FALSE(os::IsPackageId(bad)) << bad;
    // Every character here is allowed and the form is right; the total of 256 characters alone
    // makes it refused.
    EXPECT_FALSE(os::IsPackageId("a." + std::string(254, 'b')));
}

TEST(OsTest, AnAppIsInstalledWhenTheDesktopHasItsEntry) {
    ASSERT_TRUE(kAppsHomeSet);
    EXPECT_TRUE(os::IsAppInstalled("com.example.installed"));
    EXPECT_FALSE(os::IsAppInstalled("com.example.missing"));
    EXPECT_FALSE(os::IsAppInstalled("installed")) << "not an app id: never asked";
    EXPECT_FALSE(os::LaunchApp("com.example.missing"));
    std::vector<std::string> asked;
    os::SetAppQuery([&](const std::string& id) {
        asked.push_back(id);
        return true;
    });
    // The query's answer replaces the desktop's, so the id just reported missing now counts as
    // installed. A malformed id is still refused without asking, which is why `asked` ends with
    // one entry.
    EXPECT_TRUE(os::IsAppInstalled("com.example.missing"));
    EXPECT_FALSE(os::IsAppInstalled("../x.desktop"));
    os::SetAppQuery(nullptr);
    EXPECT_EQ(asked, std::vector<std::string>{"com.example.missing"});
    // The folder is built once per process and not made again, so no test after this one can rely
    // on the installed entry.
    std::filesystem::remove_all(AppsHome());
}
