/*
 * Drives MainModuleWrapper's background chain from the id list through the picture downloads to
 * the sprites that ImageController hands out. The wrapper is built once for each test, and the
 * content server, the data folder and the scene text are set before DownloadImage starts, because
 * the chain tries them in that order. Results are read from the wrapper's id list, its
 * BackgroundDownloader, the files on disk and the log.
 */
#include "engine/core/GameObject.h"
#include "services/content/Constant.h"
#include "services/unplaced/ImageController.h"
#include "services/ui/MainModuleWrapper.h"
#include "tests/services/content/DownloadsFixture.h"

namespace fs = std::filesystem;
using Script::KestrinModule::Scripts::MainModuleWrapper;

namespace {

class FacadeDownloads : public DownloadsFixture {
  protected:
    // The base fixture's constructor has already run when Build is called, so the wrapper is made
    // inside a prepared test environment.
    FacadeDownloads() { wrapper = MainModuleWrapper::Build(); }
    fs::path Downloads() const { return Constant::DOWNLOAD_PATH(); }
    MainModuleWrapper* wrapper = nullptr;
};

// The id list comes from the content server, else the stored data file, else the scene's text.
TEST_F(FacadeDownloads, IdListFallsBackFromServerToStoredFileToSceneText) {
    // Each row sets the three sources and the ids expected. With `stored` empty no data file is
    // written. In "server down" both fallbacks are usable and the file's 5 wins over the scene's
    // 6. In "bad id" one unreadable id rejects the server's list, and with no stored file the
    // scene's "2" is used.
    struct Case {
        const char* name;
        int status;
        std::string list;
        std::optional<std::string> stored;
        std::string scene;
        std::vector<int> ids;
    } cases[] = {
        {"server", 200, R"({"background":[{"background":3},{"background":"12"}]})", std::nullopt, "", {3, 12}},
        {"server down", 404, "", R"({"TilvexData":[{"background":5}]})", R"({"TilvexData":[{"background":6}]})", {5}},
        {"bad id", 200, R"({"background":[{"background":"x"}]})", std::nullopt, R"({"TilvexData":[{"background":"2"}]})", {2}},
        {"not json", 200, "<html>", R"({"TilvexData":[{"background":4}]})", "", {4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the data files and pictures of the previous row, which could otherwise stand in
        // for a source or a download this row lacks.
        fs::remove_all(root / "data");
        content.SetList(c.status, c.list);
        if (c.stored) WriteText(Downloads() / "tilvexdata.json", *c.stored);
        wrapper->dataTxt = c.scene;
        // The rows share one wrapper, so the ids of the previous row have to go first.
        wrapper->listBackground.clear();
        auto chain = wrapper->DownloadImage();
        ASSERT_TRUE(Finish(chain));
        EXPECT_FALSE(chain.Failed());
        EXPECT_EQ(wrapper->listBackground, c.ids);
        for (int id : c.ids) EXPECT_TRUE(fs::exists(fs::path(Constant::DOWNLOAD_PATH_BG()) / ("bg" + std::to_string(id) + ".jpg")));
        EXPECT_EQ(wrapper->backgroundDownloader->ListBackground()->size(), c.ids.size());
        // A reply with status 200 is stored as it came, before its content is judged: the "bad id"
        // and "not json" rows expect their unusable text in the file too.
        if (c.status == 200) {
            EXPECT_EQ(ReadText(Downloads() / "pellordata.json"), c.list);
        }
    }
    EXPECT_TRUE(Logged(" jorv.keld 2 1 "));
}

// With no server list and no stored file, only the scene text is left, and "seven" is not a
// decimal number. The chain still finishes, but with an empty list and no picture requested.
TEST_F(FacadeDownloads, UnusableFallbackEndsTheChainWithALogLine) {
    content.SetList(404, "");
    wrapper->dataTxt = R"({"TilvexData":[{"background":"seven"}]})";
    auto chain = wrapper->DownloadImage();
    ASSERT_TRUE(Finish(chain));
    EXPECT_TRUE(wrapper->listBackground.empty());
    EXPECT_TRUE(Logged("no background list"));
    EXPECT_EQ(content.Hits("/public/GameData/data/background/bg7.jpg"), 0);
}

TEST_F(FacadeDownloads, ImageControllerCopiesTheSpritesAndHandsThemOutByIndex) {
    auto* holder = engine::GameObject::Create("Backgrounds");
    auto* images = holder->AddComponent<ImageController>();
    // The preference is set before GetBgSprite is called without an index, since that call takes
    // its index from it.
    prefs.SetInt("imagenumber", 1);
    auto chosen = images->GetBgSprite();
    auto outside = images->GetBgSprite(5);
    auto more = images->IsContinue();
    Frame();
    EXPECT_FALSE(chosen.IsDone());  // nothing downloaded yet

    content.SetList(200, R"({"background":[{"background":3},{"background":8}]})");
    auto chain = wrapper->DownloadImage();
    ASSERT_TRUE(Finish(chain));
    ASSERT_TRUE(Finish(chosen));
    ASSERT_TRUE(Finish(more));
    ASSERT_TRUE(Finish(outside));
    EXPECT_EQ(images->List_background().size(), 2u);
    ASSERT_TRUE(chosen.Result());
    // Indexes count from 0, so 1 picks the second id, 8, whose picture is 8 pixels wide. Index 5
    // lies outside the two sprites and gives null instead of an error.
    EXPECT_EQ(chosen.Result()->width, 8);
    EXPECT_EQ(outside.Result(), nullptr);
    EXPECT_FALSE(more.Result());
}

}  // namespace
