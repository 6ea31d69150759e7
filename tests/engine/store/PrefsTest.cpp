#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>

#include "engine/store/Prefs.h"
#include "tests/engine/store/LogCapture.h"
#include "tests/engine/store/TempDir.h"

namespace {

using engine::Prefs;
using testsupport::TempDir;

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
    const std::string saved =
        "12.5\xc3\xbe"
        "0\xc3\xbe"
        "A\"\\\n\t\xc3\xbf";  // U+00FE / U+00FF separators
    {
        Prefs p(file);
        p.SetInt("min", std::numeric_limits<std::int32_t>::min());
        p.SetInt("max", std::numeric_limits<std::int32_t>::max());
        p.SetFloat("third", 1.0f / 3.0f);
        p.SetFloat("big", std::numeric_limits<float>::max());
        p.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
        p.SetFloat("negzero", -0.0f);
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
    EXPECT_EQ(q.GetInt("whole", 9), 9);
    EXPECT_EQ(q.GetString("SGP"), saved);
    EXPECT_EQ(q.GetString(""), "empty key");
}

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
        EXPECT_FALSE(std::filesystem::exists(file));
        EXPECT_EQ(TempDir::Read(file.string() + ".bad"), bytes);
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
    EXPECT_EQ(TempDir::Read(file), text);
    EXPECT_EQ(TempDir::Read(file.string() + ".bad"), text);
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
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".bad"));
}

TEST(Prefs, FailedSaveKeepsValuesAndOldFile) {
    TempDir dir;
    TempDir::Write(dir / "blocker", "not a folder");
    LogCapture log;
    Prefs p(dir / "blocker/prefs.json");
    p.SetInt("a", 1);
    EXPECT_FALSE(p.Save());
    EXPECT_EQ(p.GetInt("a"), 1);
    EXPECT_TRUE(log.Contains("not saved"));
}

TEST(Prefs, CurrentFallsBackToMemory) {
    Prefs::SetCurrent(nullptr);
    Prefs::Current().SetInt("x", 4);
    EXPECT_EQ(Prefs::Current().GetInt("x"), 4);
    Prefs mine;
    Prefs::SetCurrent(&mine);
    EXPECT_FALSE(Prefs::Current().HasKey("x"));
    Prefs::Current().SetInt("y", 1);
    EXPECT_EQ(mine.GetInt("y"), 1);
    Prefs::SetCurrent(nullptr);
    Prefs::Current().DeleteAll();
}

}  // namespace
