// The cross-promotion pieces the launcher uses: the promoted-apps list form and the saved list files.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "services/ui/CoreJsonableListWrapper.h"
#include "services/ui/CoreRemoteConfig.h"
#include "services/ui/PromoConfig.h"
#include "services/unplaced/UserGameData.h"
#include "tests/services/ui/OnlineFixture.h"

using CoreGame::CoreJsonableListWrapper;
using CoreGame::PromoConfig;

namespace {
using PromoTest = OnlineFixture;
}  // namespace

// The parser fills by field name whatever the order, and a field it does not find keeps a default:
// the first item has no url and reads "none", the second has no packageName and reads as empty
// text. Unknown names, "extra" in an item and "more" beside the list, are passed over.
TEST(PromoConfigTest, TheListReadsByFieldNameAndRefusesOtherForms) {
    auto list = CoreJsonableListWrapper<PromoConfig>::StringToList(
        R"({"data": [{"packageName": "com.b", "appName": "B", "extra": 1}, {"appName": "C"}], "more": true})");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0], (PromoConfig{"B", "com.b", "none"}));
    EXPECT_EQ((*list)[1], (PromoConfig{"C", "", "none"}));
    EXPECT_EQ(CoreJsonableListWrapper<PromoConfig>::StringToList(CoreJsonableListWrapper<PromoConfig>::ListToString(*list)),
              list);
    EXPECT_EQ(CoreJsonableListWrapper<PromoConfig>::ListToString({{"A", "com.a", "none"}}),
              R"({"data":[{"appName":"A","packageName":"com.a","url":"none"}]})");
    // An object without "data" is a valid empty list, while the texts below give no list at all.
    // One bad item, such as a number or a null url, refuses the whole list rather than being
    // skipped.
    EXPECT_EQ(CoreJsonableListWrapper<PromoConfig>::StringToList("{}"), std::vector<PromoConfig>{});
    for (const char* bad : {"", "[]", "{\"data\": {}}", "{\"data\": [1]}", "{\"data\": [{\"url\": null}]}", "{"})
        EXPECT_FALSE(CoreJsonableListWrapper<PromoConfig>::StringToList(bad)) << bad;
    EXPECT_EQ(CoreGame::UserGameData("a", "b", "c", "d").UserDataToJson(),
              R"({"avatarId":"a","avatarBgId":"b","iconId":"c","bgId":"d"})");
}

TEST_F(PromoTest, SavedListFilesTakePlainNamesOnlyAndReadBackOrFallBack) {
    EXPECT_EQ(CoreGame::CoreRemoteConfig::ReadData("apps", "fallback"), "fallback");
    EXPECT_TRUE(CoreGame::CoreRemoteConfig::SaveData("apps", R"({"data":[]})"));
    EXPECT_EQ(CoreGame::CoreRemoteConfig::ReadData("apps", "fallback"), R"({"data":[]})");
    // Saving an empty text succeeds, yet reading it gives the fallback, so a caller cannot tell an
    // empty file from an absent one.
    EXPECT_TRUE(CoreGame::CoreRemoteConfig::SaveData("empty", ""));
    EXPECT_EQ(CoreGame::CoreRemoteConfig::ReadData("empty", "fallback"), "fallback");
    for (const char* bad : {"../escape", "a/b", "", ".hidden"}) {
        EXPECT_FALSE(CoreGame::CoreRemoteConfig::SaveData(bad, "x")) << bad;
        EXPECT_EQ(CoreGame::CoreRemoteConfig::ReadData(bad, "fallback"), "fallback") << bad;
    }
    // Joined unchecked to a folder directly below the data folder, "../escape" would have put its
    // file here.
    EXPECT_FALSE(std::filesystem::exists(dataDir.path() / "escape.json"));
}
