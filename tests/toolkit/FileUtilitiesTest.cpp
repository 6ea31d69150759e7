/*
 * Checks the file helpers inside the fixture's temporary folder: building paths, saving and
 * loading with or without a password, storing objects as JSON, and cleaning up names and accents.
 * Names are taken relative to the writable folder unless a final true marks the path as already
 * complete. Saves and loads report failure as nullopt, while reading an object falls back to a
 * default-constructed one. The fixture's log lets the tests check the message as well as the
 * result.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/toolkit/StoreFixture.h"
#include "toolkit/FileUtilities.h"

namespace {

using FileUtilitiesTest = StoreFixture;
using testsupport::TempDir;

// The defaults matter: Record{} is what a failed read must return. The macro generates the JSON
// conversions, and its reader throws when a key is missing or has the wrong type, so the helper
// has to catch that.
struct Record {
    int stage = 0;
    std::string name;
    friend bool operator==(const Record&, const Record&) = default;
    NLOHMANN_DEFINE_TYPE_INTRUSIVE(Record, stage, name)
};

TEST_F(FileUtilitiesTest, WritablePathIsFolderSlashName) {
    EXPECT_EQ(FileUtilities::GetWritablePath("userprofile"), dir.path().string() + "/userprofile");
}

TEST_F(FileUtilitiesTest, EmptyPathLogsAndWritesNothing) {
    EXPECT_EQ(FileUtilities::SaveFile("x", ""), std::nullopt);
    // Comparing the whole list also proves that nothing else was logged.
    EXPECT_EQ(log.lines, std::vector<std::string>{"333333"});
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    EXPECT_EQ(FileUtilities::LoadFile(""), std::nullopt);
    EXPECT_FALSE(FileUtilities::IsFileExist(""));
    // There is no result to check; the call only has to return without throwing.
    FileUtilities::DeleteFile("");
}

TEST_F(FileUtilitiesTest, SaveCreatesTheFolderAndLoadDeleteFollow) {
    // Neither sub nor sub/dir exists yet, so the save must create both. It returns the full path,
    // which the next calls pass back with the flag set to true.
    const auto full = FileUtilities::SaveFile("bytes", "sub/dir/f.bin");
    ASSERT_EQ(full, dir.path().string() + "/sub/dir/f.bin");
    EXPECT_TRUE(FileUtilities::IsFileExist("sub/dir/f.bin"));
    EXPECT_TRUE(FileUtilities::IsFileExist(*full, true));
    EXPECT_EQ(FileUtilities::LoadFile(*full, true), "bytes");
    FileUtilities::DeleteFile("sub/dir/f.bin");
    EXPECT_FALSE(FileUtilities::IsFileExist("sub/dir/f.bin"));
    EXPECT_EQ(FileUtilities::LoadFile("sub/dir/f.bin"), std::nullopt);
}

TEST_F(FileUtilitiesTest, FailedWriteReportsNoneAndKeepsOldFile) {
    std::filesystem::create_directories(dir / "userprofile/locked");  // a folder where the file goes
    // The target name now belongs to a folder that is not empty, so a file can be neither opened
    // there nor moved over it. The save must fail and leave the contents alone.
    EXPECT_EQ(FileUtilities::SaveFileWithPassword("{}", "userprofile", ""), std::nullopt);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "userprofile/locked"));
}

TEST_F(FileUtilitiesTest, PlainTextRoundTripsExactly) {
    const std::string text = "{\n  \"name\": \"Nguy\xe1\xbb\x85n\"\n}";
    const std::string path = FileUtilities::GetWritablePath("userprofile");
    // An empty password means plain text, so the bytes on disk can be compared directly.
    ASSERT_EQ(FileUtilities::SaveFileWithPassword(text, path, "", true), path);
    EXPECT_EQ(TempDir::Read(path), text);  // UTF-8, no byte-order mark
    EXPECT_EQ(FileUtilities::LoadFileWithPassword(path, "", true), text);
}

TEST_F(FileUtilitiesTest, PasswordFilesNeedTheRightPassword) {
    ASSERT_TRUE(FileUtilities::SaveFileWithPassword("secret \xe2\x98\x83", "p.dat", "pw"));
    // Looks for the start of "secret" as UTF-16LE. The explicit length of 3 is needed because the
    // pattern contains a zero byte, which would otherwise end it after the first letter.
    EXPECT_EQ(TempDir::Read(dir / "p.dat").find("s\0e", 0, 3), std::string::npos);
    // Padded block cipher output comes in whole blocks of 16 bytes.
    EXPECT_EQ(TempDir::Read(dir / "p.dat").size() % 16, 0u);
    EXPECT_EQ(FileUtilities::LoadFileWithPassword("p.dat", "pw"), "secret \xe2\x98\x83");
    EXPECT_EQ(FileUtilities::LoadFileWithPassword("p.dat", "wrong"), std::nullopt);
    EXPECT_EQ(FileUtilities::LoadFileWithPassword("missing", "pw"), std::nullopt);
}

TEST_F(FileUtilitiesTest, PasswordWithoutSaltSettingFailsCleanly) {
    // An empty settings object takes the place of the current one, so the salt cannot be found.
    // The save must give up before it creates a file.
    engine::Settings none;
    engine::Settings::SetCurrent(&none);
    EXPECT_EQ(FileUtilities::SaveFileWithPassword("t", "p.dat", "pw"), std::nullopt);
    EXPECT_FALSE(FileUtilities::IsFileExist("p.dat"));
    EXPECT_TRUE(log.Contains("file_password_salt"));
    // Without a password no salt is needed, so a plain save still works under the same settings.
    EXPECT_EQ(FileUtilities::SaveFileWithPassword("t", "plain.txt", ""), dir.path().string() + "/plain.txt");
}

TEST_F(FileUtilitiesTest, ObjectsRoundTripAndBadInputGivesDefault) {
    const Record r{3, "x"};
    ASSERT_TRUE(FileUtilities::SerializeObjectToFile(&r, "r.json", ""));
    EXPECT_EQ(FileUtilities::DeserializeObjectFromFile<Record>("r.json", ""), r);
    ASSERT_TRUE(FileUtilities::SerializeObjectToFile(&r, "r.enc", "pw"));
    EXPECT_EQ(FileUtilities::DeserializeObjectFromFile<Record>("r.enc", "pw"), r);

    // The type is spelled out because it cannot be deduced from nullptr.
    EXPECT_EQ(FileUtilities::SerializeObjectToFile<Record>(nullptr, "null.json", ""), std::nullopt);
    EXPECT_FALSE(FileUtilities::IsFileExist("null.json"));

    EXPECT_EQ(FileUtilities::DeserializeObjectFromFile<Record>("nope.json", ""), Record{});
    EXPECT_TRUE(log.Contains("nope.json not exist, returning null"));
    // The file is the one written above with another password, so it exists and the failure comes
    // from decrypting it.
    EXPECT_EQ(FileUtilities::DeserializeObjectFromFile<Record>("r.enc", "bad"), Record{});
    EXPECT_TRUE(log.Contains("Can't decrypt file "));
    EXPECT_EQ(FileUtilities::DeserializeObjectFromText<Record>(""), Record{});
    EXPECT_TRUE(log.Contains("Trying to de-serialize object from empty text T_T, wtf man?"));
    // Valid JSON with a wrong field type and text that is not JSON at all must both end in the
    // default object.
    EXPECT_EQ(FileUtilities::DeserializeObjectFromText<Record>("{\"stage\": \"three\"}"), Record{});
    EXPECT_EQ(FileUtilities::DeserializeObjectFromText<Record>("{not json"), Record{});
}

TEST(SanitizeFileName, Table) {
    // A run of invalid characters becomes a single underscore, and so do dots at the end, together
    // with invalid characters just before them: "name/.." gives "name_", not "name__". Dots inside
    // a name stay, as in "a..b".
    struct Case {
        std::string in, out;
    } cases[] = {
        {"save", "save"},
        {"a/b", "a_b"},
        {"a//b", "a_b"},
        {"name...", "name_"},
        {"name/..", "name_"},  // invalid characters right before the final dots go too
        {"a.b", "a.b"},
        {"a..b", "a..b"},
        {"..", "_"},
        {"dots..\n", "dots_\n"},  // the end may sit before a final line feed
        {std::string("nul\0x", 5), "nul_x"},
        {"Ti\xe1\xba\xbfng Vi\xe1\xbb\x87t", "Tieng Viet"},
    };
    for (const Case& c : cases) EXPECT_EQ(FileUtilities::SanitizeFileName(c.in), c.out) << c.in;
}

TEST(StripVietnameseAccent, EveryFormBecomesItsBaseLetter) {
    // Row 0 holds the base letters and row i holds the accented forms of letter i - 1, so row 1
    // must turn entirely into the first character of row 0.
    for (int i = 1; i < 15; ++i) {
        std::string all = FileUtilities::VietnameseSigns[i];
        const std::string stripped = FileUtilities::StripVietnameseAccent(all);
        EXPECT_EQ(stripped.find_first_not_of(FileUtilities::VietnameseSigns[0][i - 1]), std::string::npos)
            << FileUtilities::VietnameseSigns[i] << " -> " << stripped;
    }
    EXPECT_EQ(FileUtilities::StripVietnameseAccent("\xc4\x90\xe1\xbb\x93ng h\xe1\xbb\x93"), "Dong ho");
    // Other text, also broken UTF-8, passes through untouched.
    EXPECT_EQ(FileUtilities::StripVietnameseAccent("\xc3\xbc \xe2\x98\x83 \xe1\xbb"),
              "\xc3\xbc \xe2\x98\x83 \xe1\xbb");
}

}  // namespace
