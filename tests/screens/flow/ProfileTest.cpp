/*
 * Follows the player's record between memory and disk: the load on first use, the repair of
 * damaged files, and the points at which changes are written. Each test creates the component in a
 * temporary folder, changes it or drives the app through pause, focus loss and quit, and then
 * reads the file back as text or through FromJson. Files and faults meant for the load have to be
 * in place before the first use, because that is when the file is read. Failing disks are imitated
 * by a folder that cannot be made, a file size limit and an injected read error.
 */
#include <csignal>
#include <sys/resource.h>

#include <cerrno>
#include <optional>

#include "engine/store/SaveStatus.h"
#include "screens/profile/UserProfile.h"
#include "table/SolitairePref.h"
#include "tests/engine/store/FileFault.h"
#include "tests/engine/store/LogCapture.h"
#include "tests/screens/flow/FlowFixture.h"

namespace {

// Compared as exact text, so key order, the indent of four spaces and the missing final newline
// all count.
const char* const kDefaultFile = R"({
    "inUseTable": 0,
    "inUseDeck": 0,
    "InUseBackground": 0,
    "currentPlayingStage": 0,
    "gameplayData": "",
    "unlockedDecksList": [
        1
    ],
    "unlockedTablesList": [
        1
    ],
    "starByLevelList": []
})";

class ProfileTest : public FlowFixture {
protected:
    UserProfile* MakeProfile() {
        auto* profile = engine::GameObject::Create("UserProfile")->AddComponent<UserProfile>();
        Step();
        return profile;
    }
    std::filesystem::path File() const { return dir / "userprofile"; }
    std::string FileText() const { return testsupport::TempDir::Read(File()); }
    // Matches a part of a log line, for messages that contain a path which differs from run to
    // run.
    bool LoggedPart(std::string_view part) const {
        for (const auto& l : logs)
            if (l.second.find(part) != std::string::npos) return true;
        return false;
    }
};

TEST_F(ProfileTest, FirstUseWritesTheDefaultRecordAndRegisters) {
    UserProfile* profile = MakeProfile();
    EXPECT_EQ(CoreGame::Locator<UserProfile>::Instance(), profile);
    EXPECT_FALSE(std::filesystem::exists(File())) << "the record loads on first use, not on wake";
    // This first read loads the record; as there is no file, it also writes the defaults.
    EXPECT_EQ(profile->InUseCardFace(), 0);
    EXPECT_EQ(FileText(), kDefaultFile);
    // Not the stored `currentPlayingStage`, which is 0 in this same record.
    EXPECT_EQ(profile->GetCurrentStage(), -1);
    EXPECT_EQ(profile->GetJson(), kDefaultFile);
}

// One file text and what loading must make of it. An `expected` of {} is the default record.
// `unreadable` is tested before `copied`, and with both false no copy may appear.
struct FileCase {
    const char* name;
    const char* text;
    UserDataModel expected;
    bool unreadable;        // logs "Error" and is kept aside
    bool copied = false;    // read, but a copy is kept before defaults replace some fields
};

// Starts from the defaults, so a case names just the fields that differ. It takes a plain function
// pointer, so the lambdas passed in cannot capture.
UserDataModel With(void (*change)(UserDataModel&)) {
    UserDataModel r;
    change(r);
    return r;
}

class ProfileFiles : public ProfileTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(ProfileFiles, LoadTakesWhatCanBeReadAndDefaultsTheRest) {
    const FileCase& c = GetParam();
    testsupport::TempDir::Write(File(), c.text);
    UserProfile* profile = MakeProfile();
    // Forces the load, which creating the component does not do.
    profile->CheckInit();
    ASSERT_TRUE(profile->data);
    EXPECT_EQ(*profile->data, c.expected);
    EXPECT_EQ(Logged("Error"), c.unreadable);
    const auto aside = testsupport::TempDir::AsideCopies(File());
    if (c.unreadable) {
        // The damaged file is kept under a name of its own, and the log says where.
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(testsupport::TempDir::Read(aside[0]), c.text);
        EXPECT_TRUE(LoggedPart("kept as " + aside[0].string()));
    } else if (c.copied) {
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(testsupport::TempDir::Read(aside[0]), c.text);
        EXPECT_TRUE(LoggedPart("kept as " + aside[0].string()));
        EXPECT_EQ(FileText(), c.text) << "loading never rewrites the file";
    } else {
        EXPECT_TRUE(aside.empty());
        EXPECT_EQ(FileText(), c.text) << "loading never rewrites the file";
    }
    // The next saving point writes the record as it stands.
    app->SetPaused(true);
    // The record is written although nothing was changed, so unknown keys such as "extra" are gone
    // afterwards.
    EXPECT_EQ(FileText(), ToJson(c.expected));
}

// The last argument names each test after its case, so case names must be unique and free of
// spaces. A list with one bad entry is dropped whole: [3, -1e308] ends as the empty default, not
// as [3].
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileFiles,
    ::testing::Values(
        FileCase{"Empty", "", {}, true}, FileCase{"NotJson", "{\"inUseTable\": 2,", {}, true},
        FileCase{"NotAnObject", "[1, 2]", {}, true},
        FileCase{"CutShort", R"({"inUseTable": 1, "inUseDeck": 2, "InUseBackground": 3, "currentPlayingStag)", {}, true},
        FileCase{"MissingKeys", R"({"inUseDeck": 4, "starByLevelList": [3, 2]})",
                 With([](UserDataModel& r) {
                     r.inUseDeck = 4;
                     r.starByLevelList = {3, 2};
                 }),
                 false},
        FileCase{"WrongTypedFields",
                 R"({"inUseTable": "3", "inUseDeck": 2, "InUseBackground": 1.5, "currentPlayingStage": 99999999999,
                     "gameplayData": 7, "unlockedDecksList": [1, "x"], "unlockedTablesList": {}, "starByLevelList": [1]})",
                 With([](UserDataModel& r) {
                     // The other fields fall back to defaults: 1.5 is no whole number and
                     // 99999999999 does not fit in 32 bits.
                     r.inUseDeck = 2;
                     r.starByLevelList = {1};
                 }),
                 false, true},
        FileCase{"HugeAndNotANumber",
                 R"({"inUseTable": 1e308, "inUseDeck": "NaN", "InUseBackground": 2, "starByLevelList": [3, -1e308]})",
                 With([](UserDataModel& r) { r.InUseBackground = 2; }), false, true},
        FileCase{"Full",
                 R"({"inUseTable": 1, "inUseDeck": 2, "InUseBackground": 3, "currentPlayingStage": -1,
                     "gameplayData": "abc", "unlockedDecksList": [1, 5], "unlockedTablesList": [1, 2],
                     "starByLevelList": [3, 1, 2], "extra": true})",
                 With([](UserDataModel& r) {
                     // Filled by position, so the values must follow the order in which the record
                     // declares its fields.
                     r = {1, 2, 3, -1, "abc", {1, 5}, {1, 2}, {3, 1, 2}};
                 }),
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProfileTest, ChangesStayInMemoryUntilASavingPoint) {
    UserProfile* profile = MakeProfile();
    profile->SetInUseCardback(3);
    profile->SetCurrentPlayingStage(-1);
    profile->AddUnlockedDeck(1);  // already there
    profile->AddUnlockedDeck(4);
    // A level beyond the end of the list is ignored; the list does not grow to reach it.
    profile->UpdateStarByLevelList(0, 3);  // no entry 0 yet
    EXPECT_EQ(FileText(), kDefaultFile);
    EXPECT_EQ(profile->NumberUnlockedDecks(), 2);
    EXPECT_TRUE(profile->GetStarByLevelList().empty());

    app->SetPaused(false);  // resuming is not a saving point
    app->SetFocused(true);
    EXPECT_EQ(FileText(), kDefaultFile);

    app->SetFocused(false);
    auto saved = FromJson(FileText());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->inUseDeck, 3);
    EXPECT_EQ(saved->currentPlayingStage, -1);
    EXPECT_EQ(saved->unlockedDecksList, (std::vector<int32_t>{1, 4}));
}

TEST_F(ProfileTest, SavingPointsAlsoSaveThePreferenceStore) {
    engine::Prefs stored(dir / "prefs.json");
    engine::Prefs::SetCurrent(&stored);
    UserProfile* profile = MakeProfile();
    stored.SetInt("currentlv", 7);
    app->SetPaused(true);
    // A fresh store reads the file, so this sees what was saved and not what `stored` holds in
    // memory.
    EXPECT_EQ(engine::Prefs(dir / "prefs.json").GetInt("currentlv"), 7);
    stored.SetInt("currentlv", 8);
    app->Quit();
    Step();
    EXPECT_EQ(engine::Prefs(dir / "prefs.json").GetInt("currentlv"), 8);

    // Destroying the component writes the file too.
    profile->SetInUseBackground(2);
    // The object goes during the next step, and `profile` must not be used after that.
    engine::Destroy(&profile->gameObject());
    Step();
    EXPECT_EQ(FromJson(FileText())->InUseBackground, 2);
    // `stored` is local, so the fixture's store is made current before it ends.
    engine::Prefs::SetCurrent(&prefs);
}

TEST_F(ProfileTest, SaveGamePlayDataCopiesOrEmptiesTheSavedGame) {
    UserProfile* profile = MakeProfile();
    SolitairePref::Data.value("saved-game-line");
    profile->SaveGamePlayData(false);
    EXPECT_EQ(profile->GameplayData(), "saved-game-line");
    profile->SaveGamePlayData(true);
    EXPECT_EQ(profile->GameplayData(), "") << "emptied even though a game is saved";
}

TEST_F(ProfileTest, ARefusedWriteIsRetriedEveryTwoSecondsByOneRoutine) {
    UserProfile* profile = MakeProfile();
    // Loads while the folder still works, so that writes alone fail below.
    profile->CheckInit();
    // A data folder below a plain file cannot be made: every write fails.
    testsupport::TempDir::Write(dir / "blocker", "x");
    engine::Files::SetDataDir(dir / "blocker" / "data");
    LogCapture store;
    // Counts every captured line as one failure.
    auto failures = [&] { return static_cast<int>(store.lines.size()); };

    app->SetPaused(true);  // fails, retry due 2 s later
    EXPECT_EQ(failures(), 1);
    StepSeconds(1.0f);
    // The writes fail at 0 s, 1 s and 2 s. A second routine begun here would add a failure at 3 s,
    // which the check at 3.3 s would show.
    app->SetFocused(false);  // fails again; the pending retry stays the only one
    EXPECT_EQ(failures(), 2);
    StepSeconds(1.1f);
    EXPECT_EQ(failures(), 3) << "the retry at 2 s";
    StepSeconds(1.2f);
    EXPECT_EQ(failures(), 3) << "no second routine retrying at 3 s";

    // The disk takes writes again: the next retry succeeds and the retries stop.
    std::filesystem::remove(dir / "blocker");
    // Changed after the failed writes; the retry due at about 4 s must write the record as it is
    // then.
    profile->SetInUseCardFace(1);
    StepSeconds(1.0f);
    EXPECT_EQ(FromJson(testsupport::TempDir::Read(dir / "blocker" / "data" / "userprofile"))->inUseTable, 1);
    const int after = failures();
    StepSeconds(4.0f);
    EXPECT_EQ(failures(), after);
}

TEST_F(ProfileTest, AWriteCutShortLeavesTheOldFileWhole) {
    UserProfile* profile = MakeProfile();
    profile->SetGameplayData(std::string(4096, 'g'));
    app->SetPaused(true);
    const std::string before = FileText();
    ASSERT_TRUE(FromJson(before));

    // Files may not grow past 1 KiB: the new record is cut off part way through writing it.
    profile->SetGameplayData(std::string(8192, 'h'));
    // Going over the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
    // write return an error instead.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    // Lowers the soft limit alone, because an ordinary process could not raise a lowered hard
    // limit again.
    small.rlim_cur = 1024;
    setrlimit(RLIMIT_FSIZE, &small);
    const bool saved = profile->SaveToLocal();
    // The limit covers every file the process writes, so it is lifted before the checks below.
    setrlimit(RLIMIT_FSIZE, &old);

    EXPECT_FALSE(saved);
    EXPECT_EQ(FileText(), before);
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << "no temporary file is left";
}

TEST_F(ProfileTest, AProfileThatCannotBeReadIsNeverWrittenOverAndReadAgainLater) {
    const std::string players = R"({"inUseTable": 2, "unlockedDecksList": [1, 7], "starByLevelList": [3, 3]})";
    testsupport::TempDir::Write(File(), players);
    engine::SaveStatus::Reset();
    // Held in an optional so that the fault can be lifted in the middle of the test.
    std::optional<testsupport::InjectedFault> denied;
    denied.emplace(engine::FileStep::Read, "userprofile", EACCES);
    UserProfile* profile = MakeProfile();
    EXPECT_EQ(profile->InUseCardFace(), 0) << "plays on with a profile in memory";
    EXPECT_TRUE(profile->ReadBlocked());
    EXPECT_EQ(engine::SaveStatus::Current(), engine::SaveStatus::State::Unreadable);
    profile->SetInUseBackground(4);
    profile->AddUnlockedDeck(9);
    // Both saving points pass without a write, since the file's contents are still unknown.
    app->SetPaused(true);
    app->Quit();
    Step();
    EXPECT_EQ(FileText(), players);
    // Unlike a damaged file, one that is merely refused is not set aside.
    EXPECT_TRUE(testsupport::TempDir::AsideCopies(File()).empty());

    // Readable again: the retry takes the player's file, with this session's changes laid over it.
    denied.reset();
    StepSeconds(UserProfile::kRetrySeconds + 0.1f);
    const auto saved = FromJson(FileText());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->inUseTable, 2);
    EXPECT_EQ(saved->InUseBackground, 4);
    // Deck 9 is added to the file's 1 and 7. Writing the session's own list would have lost deck
    // 7.
    EXPECT_EQ(saved->unlockedDecksList, (std::vector<int32_t>{1, 7, 9}));
    EXPECT_EQ(saved->starByLevelList, (std::vector<int32_t>{3, 3}));
    EXPECT_EQ(engine::SaveStatus::Current(), engine::SaveStatus::State::Saving);
}

TEST_F(ProfileTest, AnOversizedProfileIsKeptAside) {
    // The text alone fills the limit; the key, quotes and braces put the file 20 bytes over it.
    const std::string big = R"({"gameplayData": ")" + std::string(UserProfile::kMaxFileBytes, 'g') + "\"}";
    testsupport::TempDir::Write(File(), big);
    UserProfile* profile = MakeProfile();
    EXPECT_EQ(profile->GameplayData(), "");
    const auto aside = testsupport::TempDir::AsideCopies(File());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(std::filesystem::file_size(aside[0]), big.size());
    EXPECT_TRUE(LoggedPart("larger than"));
}

}  // namespace
