/*
 * Exercises a store of typed values that lives in memory and reaches its JSON file only through
 * Save, either in the caller or by way of a FileWriter. Results are judged by opening a second
 * Prefs on the same path, by the raw bytes, and by the copies set aside, the log and SaveStatus. A
 * damaged file is moved away and the store starts empty, while one that cannot be read stays put
 * until its values can be merged. With a writer, the tests flush it or let it be destroyed before
 * they look at the file. SaveStatus and the current Prefs are shared by the process, so tests that
 * depend on them set them first.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cerrno>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/store/FileWriter.h"
#include "engine/store/Prefs.h"
#include "engine/store/SaveStatus.h"
#include "tests/engine/store/FileFault.h"
#include "tests/engine/store/LogCapture.h"
#include "tests/engine/store/TempDir.h"

namespace {

using engine::Prefs;
using testsupport::TempDir;

// A store built without a path has no file behind it, so this covers the values alone.
TEST(Prefs, TypedValuesAndDefaults) {
    Prefs p;
    EXPECT_EQ(p.GetInt("missing", 7), 7);
    EXPECT_EQ(p.GetString("missing", "d"), "d");
    EXPECT_EQ(p.FindString("missing"), std::nullopt);
    p.SetInt("n", -3);
    p.SetFloat("f", 0.25f);
    p.SetString("s", "text");
    EXPECT_EQ(p.GetInt("n"), -3);
    EXPECT_EQ(p.GetFloat("f"), 0.25f);
    EXPECT_EQ(p.GetString("s"), "text");
    // A key holds one value; reading it as another type gives the default.
    EXPECT_EQ(p.GetInt("s", 9), 9);
    EXPECT_EQ(p.GetFloat("n", 1.5f), 1.5f);
    EXPECT_EQ(p.FindString("n"), std::nullopt);
    // Setting a key with another type replaces the old value, so the integer read below finds text
    // and gives its default.
    p.SetString("n", "now text");
    EXPECT_EQ(p.GetInt("n", 5), 5);
    p.DeleteKey("n");
    EXPECT_FALSE(p.HasKey("n"));
    p.DeleteAll();
    EXPECT_FALSE(p.HasKey("s"));
    EXPECT_TRUE(p.Save());  // memory only: nothing to write
}

TEST(Prefs, SavedFileReloadsExactly) {
    TempDir dir;
    const auto file = dir / Prefs::kFileName;
    // The literal is split after each separator because a hex escape takes in every hex digit that
    // follows: \xbe directly before 0 or A would be read as one longer number.
    const std::string saved =
        "12.5\xc3\xbe"
        "0\xc3\xbe"
        "A\"\\\n\t\xc3\xbf";  // U+00FE / U+00FF separators
    {
        Prefs p(file);
        p.SetInt("min", std::numeric_limits<std::int32_t>::min());
        p.SetInt("max", std::numeric_limits<std::int32_t>::max());
        // One third has no exact decimal form, so it comes back equal only if enough digits are
        // written.
        p.SetFloat("third", 1.0f / 3.0f);
        p.SetFloat("big", std::numeric_limits<float>::max());
        p.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
        // Negative zero compares equal to zero, so the check after reloading looks at the sign
        // bit.
        p.SetFloat("negzero", -0.0f);
        // JSON has no number for NaN or infinity, so these two need a form of their own in the
        // file. NaN is also unequal to itself, hence isnan below.
        p.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        p.SetFloat("inf", -std::numeric_limits<float>::infinity());
        p.SetFloat("whole", 2.0f);
        p.SetString("SGP", saved);
        p.SetString("", "empty key");
        ASSERT_TRUE(p.Save());
    }
    Prefs q(file);
    EXPECT_EQ(q.GetInt("min"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(q.GetInt("max"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(q.GetFloat("third"), 1.0f / 3.0f);
    EXPECT_EQ(q.GetFloat("big"), std::numeric_limits<float>::max());
    EXPECT_EQ(q.GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_TRUE(std::signbit(q.GetFloat("negzero")));
    EXPECT_TRUE(std::isnan(q.GetFloat("nan")));
    EXPECT_EQ(q.GetFloat("inf"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(q.GetFloat("whole", 9), 2.0f);  // stays a float, not an int
    // The default of 9 shows that 2.0 was stored as a float; had it come back as an integer, this
    // would give 2.
    EXPECT_EQ(q.GetInt("whole", 9), 9);
    EXPECT_EQ(q.GetString("SGP"), saved);
    EXPECT_EQ(q.GetString(""), "empty key");
}

// Going out of scope does not save: without a call to Save, not even an empty file appears.
TEST(Prefs, NothingReachesDiskBeforeSave) {
    TempDir dir;
    const auto file = dir / Prefs::kFileName;
    {
        Prefs p(file);
        p.SetInt("a", 1);
    }
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(Prefs, DamagedFileIsKeptAsideAndStoreStartsEmpty) {
    std::string good;
    {
        Prefs p;
        p.SetString("SGP", "a saved game");
        p.SetInt("coins", 10);
        good = p.Serialize();
    }
    // Some of these do not parse at all, others are valid JSON whose top level is not an object;
    // both count as damage. The deep nesting would exhaust the stack of a parser that recurses
    // without a limit.
    const std::string cases[] = {
        "",
        good.substr(0, good.size() / 2),  // torn write
        "{",
        "[1, 2, 3]",
        "null",
        "\"just text\"",
        std::string("\x89PNG\0\0\xff\xfe", 8),
        std::string(100000, '['),  // deep nesting
    };
    for (const std::string& bytes : cases) {
        TempDir dir;
        const auto file = dir / Prefs::kFileName;
        TempDir::Write(file, bytes);
        LogCapture log;
        Prefs p(file);
        EXPECT_FALSE(p.HasKey("SGP"));
        // Opening the store already moved the file away, so the later Save cannot overwrite the
        // damaged bytes.
        EXPECT_FALSE(std::filesystem::exists(file));
        const auto aside = TempDir::AsideCopies(file);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(TempDir::Read(aside[0]), bytes);
        EXPECT_TRUE(log.Contains("damaged")) << bytes.substr(0, 20);
        // And the store goes on working.
        p.SetInt("after", 1);
        ASSERT_TRUE(p.Save());
        EXPECT_EQ(Prefs(file).GetInt("after"), 1);
    }
}

TEST(Prefs, UnreadableEntriesAreDroppedButTheFileIsKeptAside) {
    TempDir dir;
    const auto file = dir / Prefs::kFileName;
    // Nine entries are bad: four under int, two under float, two under string and the one in the
    // unknown group. -2147483649 is one below the smallest 32-bit integer, and 1e300 is beyond a
    // float. The integer 3 under float is accepted, as it converts without trouble.
    const std::string text = R"({"format": 1,
        "int": {"ok": 5, "text": "x", "huge": 99999999999, "frac": 1.5, "neg": -2147483649},
        "float": {"f": 0.5, "wide": 1e300, "word": "fast", "i": 3},
        "string": {"s": "keep", "n": 5, "obj": {}},
        "other": {"x": 1}})";
    TempDir::Write(file, text);
    LogCapture log;
    Prefs p(file);
    EXPECT_EQ(p.GetInt("ok"), 5);
    EXPECT_EQ(p.GetFloat("f"), 0.5f);
    EXPECT_EQ(p.GetFloat("i"), 3.0f);
    EXPECT_EQ(p.GetString("s"), "keep");
    for (const char* gone : {"text", "huge", "frac", "neg", "wide", "word", "n", "obj", "x"}) {
        EXPECT_FALSE(p.HasKey(gone)) << gone;
    }
    // Here the file parsed, so it stays in place and the copy is made beside it, unlike a wholly
    // damaged file, which is moved.
    EXPECT_EQ(TempDir::Read(file), text);
    const auto aside = TempDir::AsideCopies(file);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(TempDir::Read(aside[0]), text);
    EXPECT_TRUE(log.Contains("9 unreadable entries"));
}

TEST(Prefs, LeftoverTemporaryFromACrashDoesNotReplaceTheFile) {
    TempDir dir;
    const auto file = dir / Prefs::kFileName;
    {
        Prefs p(file);
        p.SetString("SGP", "the real game");
        ASSERT_TRUE(p.Save());
    }
    // A write that died before its rename leaves a half-written temporary file beside the real one.
    const auto leftover = dir / ".prefs.json.tmp.Ab12Cd";
    TempDir::Write(leftover, R"({"string": {"SGP": "half wri)");
    {
        Prefs p(file);
        EXPECT_EQ(p.GetString("SGP"), "the real game");
        p.SetString("SGP", "next move");
        ASSERT_TRUE(p.Save());
    }
    EXPECT_EQ(Prefs(file).GetString("SGP"), "next move");
    EXPECT_TRUE(TempDir::AsideCopies(file).empty());
}

TEST(Prefs, FailedSaveKeepsValuesAndOldFile) {
    TempDir dir;
    TempDir::Write(dir / "blocker", "not a folder");
    LogCapture log;
    // The parent of this path is a plain file, so its folder cannot be made, whatever rights the
    // test runs with.
    Prefs p(dir / "blocker/prefs.json");
    p.SetInt("a", 1);
    EXPECT_FALSE(p.Save());
    EXPECT_EQ(p.GetInt("a"), 1);
    EXPECT_TRUE(log.Contains("not saved"));
}

TEST(Prefs, CurrentFallsBackToMemory) {
    Prefs::SetCurrent(nullptr);
    Prefs::Current().SetInt("x", 4);
    // A second call reaches the same fallback store, so values set through it last from call to
    // call.
    EXPECT_EQ(Prefs::Current().GetInt("x"), 4);
    Prefs mine;
    // Current refers to this local object and does not copy it, so it must be unset before the
    // object goes.
    Prefs::SetCurrent(&mine);
    EXPECT_FALSE(Prefs::Current().HasKey("x"));
    Prefs::Current().SetInt("y", 1);
    EXPECT_EQ(mine.GetInt("y"), 1);
    Prefs::SetCurrent(nullptr);
    // Comes after the reset so that it empties the shared fallback; the other way round it would
    // clear the local store and leave x for later tests.
    Prefs::Current().DeleteAll();
}

}  // namespace

namespace {

using engine::SaveStatus;
using testsupport::InjectedFault;

TEST(Prefs, AFileThatCannotBeReadIsNeverWrittenOver) {
    TempDir dir;
    SaveStatus::Reset();
    const auto file = dir / Prefs::kFileName;
    {
        Prefs p(file);
        p.SetInt("currentlv", 7);
        p.SetInt("gone later", 1);
        ASSERT_TRUE(p.Save());
    }
    const std::string before = TempDir::Read(file);
    LogCapture log;
    // Optional, so the fault can be lifted in the middle of the test while the store lives on.
    std::optional<InjectedFault> denied;
    denied.emplace(engine::FileStep::Read, Prefs::kFileName, EACCES);
    Prefs p(file);
    EXPECT_TRUE(p.ReadBlocked());
    EXPECT_EQ(SaveStatus::Current(), SaveStatus::State::Unreadable);
    EXPECT_TRUE(log.Contains("cannot read preferences"));
    // Play goes on in memory; every save tries the read again and writes nothing meanwhile.
    p.SetString("SGP", "a move");
    // The store has not seen this key, since the read failed. The deletion must still be
    // remembered, or the merge would bring the value back from the file.
    p.DeleteKey("gone later");
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(p.Save());
    EXPECT_EQ(TempDir::Read(file), before);
    EXPECT_TRUE(TempDir::AsideCopies(file).empty());
    // Readable again: the file's values come back, with this session's changes over them.
    denied.reset();
    // This save first reads the file, then lays the session over it: currentlv comes from disk,
    // SGP from memory, and the deleted key stays away.
    EXPECT_TRUE(p.Save());
    EXPECT_FALSE(p.ReadBlocked());
    EXPECT_EQ(SaveStatus::Current(), SaveStatus::State::Saving);
    const Prefs reread(file);
    EXPECT_EQ(reread.GetInt("currentlv"), 7);
    EXPECT_EQ(reread.GetString("SGP"), "a move");
    EXPECT_FALSE(reread.HasKey("gone later"));
}

// Through the writer too, the file's values come back under the session's once it reads.
TEST(Prefs, AFileReadableAgainIsWrittenWholeThroughTheWriter) {
    TempDir dir;
    SaveStatus::Reset();
    const auto file = dir / Prefs::kFileName;
    {
        Prefs p(file);
        p.SetInt("currentlv", 7);
        ASSERT_TRUE(p.Save());
    }
    LogCapture log;
    // Declared before the store, so it is destroyed after it and the store's pointer stays valid
    // throughout.
    engine::FileWriter writer;
    std::optional<InjectedFault> denied;
    denied.emplace(engine::FileStep::Read, Prefs::kFileName, EACCES);
    Prefs p(file);
    p.SetWriter(&writer);
    p.SetString("SGP", "a move");
    // The blocked read shows in the result even with a writer set, whereas a write that fails on
    // the writer thread does not.
    EXPECT_FALSE(p.Save());
    denied.reset();
    EXPECT_TRUE(p.Save());
    // A second change after the merge: currentlv must still be in the file, although it was not
    // touched in this session.
    p.SetString("SGP", "the next move");
    EXPECT_TRUE(p.Save());
    writer.Flush();
    const Prefs reread(file);
    EXPECT_EQ(reread.GetInt("currentlv"), 7);
    EXPECT_EQ(reread.GetString("SGP"), "the next move");
}

TEST(Prefs, AnOversizedFileIsKeptAsideLikeADamagedOne) {
    TempDir dir;
    const auto file = dir / Prefs::kFileName;
    // Valid preferences, padded past the limit.
    const std::string big = R"({"string": {"SGP": ")" + std::string(Prefs::kMaxFileBytes, 'x') + "\"}}";
    TempDir::Write(file, big);
    LogCapture log;
    Prefs p(file);
    EXPECT_FALSE(p.HasKey("SGP"));
    // Too large is not the same as unreadable: the file is set aside and saving is not held back.
    EXPECT_FALSE(p.ReadBlocked());
    ASSERT_EQ(TempDir::AsideCopies(file).size(), 1u);
    EXPECT_EQ(std::filesystem::file_size(TempDir::AsideCopies(file)[0]), big.size());
    EXPECT_TRUE(log.Contains("larger than"));
}

TEST(Prefs, SecondDamagedFileDoesNotReplaceTheFirstCopy) {
    TempDir dir;
    const auto file = dir / Prefs::kFileName;
    LogCapture log;
    TempDir::Write(file, "first damage");
    { Prefs p(file); }
    TempDir::Write(file, "second damage");
    { Prefs p(file); }
    // The copies are listed oldest first, and the second must get a name of its own for both to be
    // here.
    const auto kept = TempDir::AsideCopies(file);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(TempDir::Read(kept[0]), "first damage");
    EXPECT_EQ(TempDir::Read(kept[1]), "second damage");
}

TEST(Prefs, RefusedSavesAreReportedUntilOneGoesThrough) {
    TempDir dir;
    SaveStatus::Reset();
    const auto file = dir / Prefs::kFileName;
    LogCapture log;
    // The same story is told for a save in the caller and for one through the writer.
    for (bool onWriterThread : {false, true}) {
        engine::FileWriter writer;
        Prefs p(file);
        if (onWriterThread) p.SetWriter(&writer);
        {
            InjectedFault full(engine::FileStep::Write, Prefs::kFileName, ENOSPC);
            p.SetInt("a", 1);
            EXPECT_EQ(p.Save(), onWriterThread);  // the writer thread only reports
            // Must happen while the fault is still in force; otherwise the queued write could run
            // after it ends and succeed.
            writer.Flush();
            EXPECT_EQ(SaveStatus::Current(), SaveStatus::State::Failing);
            EXPECT_FALSE(std::filesystem::exists(file));
        }
        p.SetInt("a", 2);
        EXPECT_TRUE(p.Save());
        writer.Flush();
        EXPECT_EQ(SaveStatus::Current(), SaveStatus::State::Saving);
        EXPECT_EQ(Prefs(file).GetInt("a"), 2);
        // Gives the second round a start without a file, which its check that nothing was written
        // depends on.
        std::filesystem::remove(file);
    }
}

TEST(Prefs, WriterKeepsOnlyTheNewestBytesAndFinishesBeforeItGoes) {
    TempDir dir;
    const auto file = dir / Prefs::kFileName;
    {
        // Declared before the store, so it goes last. There is no Flush here: its destructor has
        // to finish the pending write, or the file could hold fewer than 50 moves.
        engine::FileWriter writer;
        Prefs p(file);
        p.SetWriter(&writer);
        for (int i = 1; i <= 50; ++i) {
            p.SetInt("moves", i);
            ASSERT_TRUE(p.Save());
        }
    }
    EXPECT_EQ(Prefs(file).GetInt("moves"), 50);
}

// A save through the writer hands it only the values changed since the last one; whatever the
// changes, the file it writes is the one a save in the caller would have written.
TEST(Prefs, TheWriterWritesWhatASaveInTheCallerWould) {
    TempDir dir;
    const auto file = dir / Prefs::kFileName;
    engine::FileWriter writer, other;
    Prefs p(file);
    // Saved before a writer is set, so the writer's first save must include this value although it
    // has not changed since.
    p.SetInt("on disk before the writer", 4);
    ASSERT_TRUE(p.Save());
    p.SetWriter(&writer);
    engine::FileWriter* current = &writer;
    // The steps run in order on one store, each building on what the last one left. They cover the
    // cases where a list of changes could drift from the full set of values.
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"first save: every value", [&] { p.SetString("SGP", "line one"); }},
        {"one change", [&] { p.SetString("SGP", "line two"); }},
        {"new keys of each type", [&] { p.SetInt("currentlv", 3); p.SetFloat("TOP_TIME_0", 61.5f); }},
        {"a key takes another type", [&] { p.SetString("currentlv", "three"); }},
        {"a deleted key, and one that was never there", [&] { p.DeleteKey("TOP_TIME_0"); p.DeleteKey("nothing"); }},
        {"deleted, then set again before the save", [&] { p.DeleteKey("SGP"); p.SetString("SGP", "line three"); }},
        {"set, then deleted before the save", [&] { p.SetInt("brief", 1); p.DeleteKey("brief"); }},
        {"nothing changed", [] {}},
        {"everything deleted, one value after", [&] { p.DeleteAll(); p.SetInt("fresh", 1); }},
        {"another writer", [&] { p.SetWriter(&other); current = &other; p.SetInt("fresh", 2); }},
        {"saved in the caller, then the writer again", [&] {
             // The first writer last received fresh as 1; since then the other writer wrote 2 and
             // the caller 3. Its picture is out of date, so changes alone would not be enough when
             // it takes over again.
             p.SetWriter(nullptr);
             p.SetInt("fresh", 3);
             ASSERT_TRUE(p.Save());
             p.SetWriter(&writer);
             current = &writer;
             p.SetInt("fresh", 4);
         }},
    };
    for (const auto& [what, step] : steps) {
        step();
        ASSERT_TRUE(p.Save()) << what;
        // Waits on whichever writer the step left in use, so that the bytes compared next are
        // final.
        current->Flush();
        EXPECT_EQ(TempDir::Read(file), p.Serialize()) << what;
    }
    EXPECT_EQ(Prefs(file).GetInt("fresh"), 4);
}

TEST(Prefs, StoredNumbersOutsideTheirRangeTakeTheDefault) {
    Prefs p;
    p.SetInt("page", 3);
    p.SetInt("huge", std::numeric_limits<std::int32_t>::max());
    p.SetInt("negative", -1);
    p.SetString("text", "5");
    LogCapture log;
    // The upper bound is included: 3 is accepted in the range 0 to 3.
    EXPECT_EQ(p.GetIntInRange("page", 0, 0, 3), 3);
    EXPECT_EQ(p.GetIntInRange("missing", 1, 1, 20), 1);
    EXPECT_EQ(p.GetIntInRange("text", 1, 1, 20), 1);
    // A missing key or one of another type takes the default quietly; only a stored number outside
    // the range is logged.
    EXPECT_TRUE(log.lines.empty());
    // The result is the default 0 and not 74, so a value that is too large is discarded, not
    // clamped to the nearest bound.
    EXPECT_EQ(p.GetIntInRange("huge", 0, 0, 74), 0);
    EXPECT_EQ(p.GetIntInRange("negative", 1, 1, 1501), 1);
    EXPECT_EQ(log.lines.size(), 2u);
    EXPECT_TRUE(log.Contains("\"huge\" holds 2147483647"));
}

}  // namespace
