/*
 * Checks the record store that keeps each key as one .json file, plain or encrypted. Most tests
 * pass the folder and use a store built with fixed secrets; the last one takes both from the
 * engine's data folder and settings. Load has three outcomes that the tests keep apart: the text,
 * an empty text when there is no record or the secrets differ, and no value for a refused key or
 * unreadable content. Each test works in its own temporary folder and collects the log.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/Files.h"
#include "engine/store/Settings.h"
#include "services/content/CoreLocalSave.h"
#include "services/content/SimpleCryptoHelper.h"
#include "toolkit/TextEncoding.h"

namespace fs = std::filesystem;
using CoreGame::CoreLocalSave;
using CoreGame::SimpleCryptoHelper;

namespace {

// Test-only secrets in the settings' shape.
const std::string kPassword = "cZlmzvjv74fvc7mV0fDIoCuKjsMfzL27xHW1ZBBME4O";
// Hex digits: FailedSaveKeepsTheOldRecord shows that a salt with a "g" in it is refused.
const std::string kSalt = "0123456789abcdef";

std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::set<std::string> Names(const fs::path& dir) {
    std::set<std::string> out;
    // Without an error code this throws when the folder is missing, so a test may call it only on
    // a folder that exists.
    for (const auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
    return out;
}

class LocalSaveTest : public ::testing::Test {
  protected:
    LocalSaveTest() {
        std::string tmpl = (fs::temp_directory_path() / "local-save-XXXXXX").string();
        root = ::mkdtemp(tmpl.data());
        folder = root / "records";
        // The echo setting is shared by the process, so the destructor turns it on again.
        engine::Log::SetEcho(false);
        logId_ = engine::Log::Subscribe([this](engine::LogLevel, std::string_view t) { log.emplace_back(t); });
    }
    ~LocalSaveTest() override {
        engine::Log::Unsubscribe(logId_);
        engine::Log::SetEcho(true);
        // Clears the shared fault hook, so that one set by a test cannot reach the next.
        engine::Files::SetFaultHook({});
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    fs::path root;
    fs::path folder;
    CoreLocalSave save{kPassword, kSalt};
    std::vector<std::string> log;

  private:
    int logId_ = 0;
};

// Checked against an independent PBKDF2 + AES-256-CBC run: a wrong salt encoding, IV or round
// count would change it.
TEST_F(LocalSaveTest, EncryptedFileHoldsTheKnownCiphertext) {
    // The text is 6 bytes in UTF-8, which padding fills up to one 16-byte block, or 24 Base64
    // characters. Saving gives the same result as the direct call, so nothing random goes into it
    // and the file holds the Base64 alone.
    EXPECT_EQ(text_encoding::Base64Encode(SimpleCryptoHelper::Encrypt("h\xC3\xA9llo", kPassword, kSalt)),
              "7vZDZ40tOrjgMYqeGjmMJg==");
    ASSERT_TRUE(save.Save(folder, "test", "h\xC3\xA9llo", true));
    EXPECT_EQ(ReadText(folder / "test.json"), "7vZDZ40tOrjgMYqeGjmMJg==");
}

TEST_F(LocalSaveTest, RoundTripsPlainAndEncrypted) {
    // The second literal is split after \x9C because a hex escape takes in all hex digits that
    // follow, and "b" and "e" are such digits. The last text has a zero byte at index 5000, which
    // would cut it short if it were handled as a C string.
    const std::vector<std::string> texts = {"", "this is a test string",
                                            "\xC3\x9C" "ber \xE2\x99\xA0\xE2\x99\xA5 \xE6\x97\xA5\xE6\x9C\xAC",
                                            std::string(5000, 'x') + std::string(1, '\0') + "tail"};
    for (const bool encrypt : {true, false}) {
        for (const std::string& text : texts) {
            SCOPED_TRACE(testing::Message() << "encrypt=" << encrypt << " size=" << text.size());
            // The key stays the same, so each round also replaces the record of the one before.
            ASSERT_TRUE(save.Save(folder, "rec", text, encrypt));
            EXPECT_EQ(save.Load(folder, "rec", encrypt), text);
            if (encrypt && !text.empty()) {
                EXPECT_NE(ReadText(folder / "rec.json"), text);
            }
        }
    }
}

TEST_F(LocalSaveTest, OtherSaltOrPasswordOrNeverSavedGivesEmptyText) {
    ASSERT_TRUE(save.Save(folder, "rec", "secret", true));
    // Other secrets give the same empty text as a record that was never saved, so a caller cannot
    // tell the two apart.
    EXPECT_EQ(CoreLocalSave(kPassword, "fedcba9876543210").Load(folder, "rec", true), "");
    EXPECT_EQ(CoreLocalSave("dZgairrf51bja3nL7uGGqMbMbjAxoF44tOC0SWWCI3M", kSalt).Load(folder, "rec", true), "");
    EXPECT_EQ(save.Load(folder, "never", true), "");
    EXPECT_EQ(save.Load(root / "no-such-folder", "rec", true), "");
    // Loading must not create the folder it looks in.
    EXPECT_FALSE(fs::exists(root / "no-such-folder"));
}

TEST_F(LocalSaveTest, TextThatIsNotBase64IsAnError) {
    fs::create_directories(folder);
    std::ofstream(folder / "rec.json") << "not base64!";
    // Content that cannot be decoded gives no value and a log line, unlike the empty text for
    // other secrets.
    EXPECT_EQ(save.Load(folder, "rec", true), std::nullopt);
    EXPECT_FALSE(log.empty());
    // Read as plain text the same file is fine, so only the decoding step refuses it.
    EXPECT_EQ(save.Load(folder, "rec", false), "not base64!");
}

TEST_F(LocalSaveTest, DeleteRemovesOnlyKeyDotJson) {
    fs::create_directories(folder);
    // Each neighbour is close to "rec.json", so a delete by prefix or without the extension would
    // remove one of them.
    for (const char* name : {"rec.json", "rec", "rec.json.bak", "rec2.json", "other.json"})
        std::ofstream(folder / name) << "x";
    EXPECT_TRUE(save.Delete(folder, "rec"));
    EXPECT_EQ(Names(folder), (std::set<std::string>{"rec", "rec.json.bak", "rec2.json", "other.json"}));
    // Delete reports that the record is absent afterwards, not that it removed something.
    EXPECT_TRUE(save.Delete(folder, "rec"));                // already gone
    EXPECT_TRUE(save.Delete(root / "no-such-folder", "rec"));  // no folder
    EXPECT_FALSE(fs::exists(root / "no-such-folder"));
}

TEST_F(LocalSaveTest, KeysThatCouldLeaveTheFolderAreRefused) {
    fs::create_directories(folder);
    std::ofstream(root / "victim.json") << "keep";
    // The key with the zero byte needs its length of 5 given, or it would end at "nul" and be an
    // ordinary key. "a..b" is refused too, though it names no other folder.
    const std::vector<std::string> keys = {"",      "..",    "../victim", "a/b",   "/tmp/x",    "a\\b",
                                           "a..b",  "sp ce", "\xC3\xA9",  std::string("nul\0x", 5), "rec\n",     "~"};
    for (const std::string& key : keys) {
        SCOPED_TRACE(testing::Message() << "key=\"" << key << "\"");
        log.clear();
        EXPECT_FALSE(save.Save(folder, key, "data", true));
        EXPECT_FALSE(save.Save(folder, key, "data", false));
        EXPECT_EQ(save.Load(folder, key, false), std::nullopt);
        EXPECT_FALSE(save.Delete(folder, key));
        // Four calls, one log line each; the log is cleared for each key to make this count hold.
        EXPECT_EQ(log.size(), 4u);
    }
    EXPECT_TRUE(fs::is_empty(folder));
    EXPECT_EQ(Names(root), (std::set<std::string>{"records", "victim.json"}));
    EXPECT_EQ(ReadText(root / "victim.json"), "keep");
    // Letters, digits, underscore, dash and single dots are accepted, a leading dot included.
    for (const char* key : {"a", "Save_1.v-2", ".hidden", "x.json"}) EXPECT_TRUE(CoreLocalSave::IsValidKey(key)) << key;
}

TEST_F(LocalSaveTest, FailedSaveKeepsTheOldRecord) {
    ASSERT_TRUE(save.Save(folder, "rec", "old", true));
    // Kept as raw file text, so the later comparison would notice even a rewrite of the same
    // record.
    const std::string before = ReadText(folder / "rec.json");

    // Encryption cannot run without usable secrets.
    for (const auto& [password, salt] : std::vector<std::pair<std::string, std::string>>{
             {"", ""}, {kPassword, "0123456789abcdeg"}, {kPassword.substr(1), kSalt}}) {
        log.clear();
        // The rows are no secrets at all, a salt with a character that is not a hex digit, and a
        // password one character short.
        EXPECT_FALSE(CoreLocalSave(password, salt).Save(folder, "rec", "new", true));
        EXPECT_FALSE(log.empty());
    }
    // The disk refuses the write.
    engine::Files::SetFaultHook([](engine::FileStep step, const fs::path&) { return step == engine::FileStep::Write ? ENOSPC : 0; });
    // The hook returns ENOSPC for the write step and 0, meaning no fault, for the others.
    EXPECT_FALSE(save.Save(folder, "rec", "new", true));
    engine::Files::SetFaultHook({});

    EXPECT_EQ(ReadText(folder / "rec.json"), before);
    // The exact list also shows that no temporary file is left behind.
    EXPECT_EQ(Names(folder), std::set<std::string>{"rec.json"});
    EXPECT_EQ(save.Load(folder, "rec", true), "old");
}

TEST_F(LocalSaveTest, DefaultsUseTheSaveFolderAndTheSettings) {
    // This test changes shared engine state, so it puts it back at the end; it uses only non-fatal
    // checks and so does not return early.
    const fs::path oldDir = engine::Files::DataDir();
    engine::Files::SetDataDir(root);
    engine::Settings settings;
    settings.LoadText(R"({"local_save_password": ")" + kPassword + R"(", "local_save_salt": ")" + kSalt + R"("})");
    engine::Settings::SetCurrent(&settings);

    // Built after the settings are made current, since it is given no secrets of its own.
    CoreLocalSave fromSettings;
    EXPECT_TRUE(fromSettings.Save("test", "this is a test string"));
    EXPECT_TRUE(fs::exists(root / "Save" / "test.json"));
    // A store with the secrets passed in reads what the other wrote, so both use the same secrets,
    // folder and encryption by default.
    EXPECT_EQ(save.Load("test"), "this is a test string");
    EXPECT_TRUE(fromSettings.Delete("test"));
    EXPECT_FALSE(fs::exists(root / "Save" / "test.json"));

    // The settings object is a local, so the shared pointer has to let go of it before the test
    // returns.
    engine::Settings::SetCurrent(nullptr);
    engine::Files::SetDataDir(oldDir);
}

}  // namespace
