// Runs under tests/support/with-secret-service: a real gnome-keyring in a private D-Bus session
// ("keyring"), or a bus with no secret service on it ("none").
#include <gtest/gtest.h>

#include <libsecret/secret.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/os/CredentialStore.h"

namespace credentials = engine::os::credentials;

namespace {

// getenv gives null for an unset variable, and a std::string must not be built from null, hence
// the fallback. The tests compare the result with their own mode and skip on a mismatch.
std::string Mode() {
    const char* m = std::getenv("GAME_TEST_SECRET_SERVICE");
    return m ? m : "";
}

// Every file of a folder tree, as bytes.
std::string Slurp(const std::filesystem::path& dir) {
    std::string all;
    // The error code keeps a missing or unreadable top folder from throwing: the loop then has
    // nothing to visit and the result is empty, which the caller checks for.
    std::error_code ec;
    for (auto& e : std::filesystem::recursive_directory_iterator(dir, ec)) {
        if (!e.is_regular_file()) continue;
        std::ifstream in(e.path(), std::ios::binary);
        all.append(std::istreambuf_iterator<char>(in), {});
    }
    return all;
}

// Records log lines for as long as it lives, with the echo off. The subscription holds `this`, so
// the object must stay where it was made, and the destructor unsubscribes before `lines` is
// destroyed.
class LogCapture {
public:
    LogCapture() {
        engine::Log::SetEcho(false);
        id_ = engine::Log::Subscribe([this](engine::LogLevel, std::string_view t) { lines.emplace_back(t); });
    }
    ~LogCapture() {
        engine::Log::Unsubscribe(id_);
        engine::Log::SetEcho(true);
    }
    bool Mentions(std::string_view s) const {
        for (auto& l : lines)
            if (l.find(s) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;

private:
    int id_ = 0;
};

// How many items of any schema the service holds with the game's attribute.
int ItemsOfTheGame() {
    // The table has no free functions because its key and value are literals; the unref below
    // releases just the table.
    GHashTable* attrs = g_hash_table_new(g_str_hash, g_str_equal);
    g_hash_table_insert(attrs, const_cast<char*>("application"), const_cast<char*>("klondike"));
    GError* error = nullptr;
    // With a null schema the match is by attribute alone, and SECRET_SEARCH_ALL asks for all
    // matches instead of the first, so a duplicate entry would be counted.
    GList* items = secret_service_search_sync(nullptr, nullptr, attrs, SECRET_SEARCH_ALL, nullptr, &error);
    g_hash_table_unref(attrs);
    if (error) {
        ADD_FAILURE() << error->message;
        g_error_free(error);
    }
    const int n = static_cast<int>(g_list_length(items));
    g_list_free_full(items, g_object_unref);
    return n;
}

}  // namespace

TEST(WithKeyring, OneEntryIsReplacedAtEverySaveAndRemovedByAnEmptyOne) {
    if (Mode() != "keyring") GTEST_SKIP() << "needs tests/support/with-secret-service keyring";
    LogCapture log;
    // Starts from an empty store whatever an earlier run left behind.
    credentials::Clear();
    EXPECT_FALSE(credentials::Load());

    ASSERT_TRUE(credentials::Save("first p@ss word"));
    EXPECT_EQ(credentials::Load(), "first p@ss word");
    ASSERT_TRUE(credentials::Save("second"));
    EXPECT_EQ(credentials::Load(), "second");
    EXPECT_EQ(ItemsOfTheGame(), 1) << "replaced, not added beside";

    // The keyring's own file is encrypted: the secret is nowhere in clear on disk.
    const char* dir = std::getenv("GAME_TEST_KEYRING_DIR");
    ASSERT_TRUE(dir);
    const std::string disk = Slurp(dir);
    // Guards the next check: a search in an empty string finds nothing and would pass without
    // proving anything.
    EXPECT_FALSE(disk.empty()) << "the keyring was written";
    EXPECT_EQ(disk.find("second"), std::string::npos);

    EXPECT_TRUE(credentials::Save(""));
    EXPECT_FALSE(credentials::Load());
    EXPECT_EQ(ItemsOfTheGame(), 0);
    EXPECT_FALSE(log.Mentions("second"));
}

TEST(WithoutSecretService, NothingIsKeptAndTheSecretStaysOutOfTheLog) {
    if (Mode() != "none") GTEST_SKIP() << "needs tests/support/with-secret-service none";
    LogCapture log;
    EXPECT_FALSE(credentials::Save("hunter2-secret"));
    EXPECT_TRUE(log.Mentions("Saved password not kept: no secret service"));
    // Looks for just the start of the secret, so a shortened copy in the log would be caught too.
    EXPECT_FALSE(log.Mentions("hunter2"));
    EXPECT_FALSE(credentials::Load());
    EXPECT_FALSE(credentials::Clear());
}
