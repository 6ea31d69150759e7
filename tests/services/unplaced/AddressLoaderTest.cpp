/*
 * Checks that assets are found by key through a JSON catalogue, from local files or from the test
 * content server. The set-up writes the catalogue and its files to disk and names the catalogue in
 * the settings; a loader then hands back a task, which the fixture runs to its end before the
 * result is read. Loaded assets are shared between loader objects, so a test that wants a second
 * load from disk has to call Reset() first. A key that cannot be served ends in a null result, not
 * in a failed task.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "services/unplaced/AddressLoader.h"
#include "services/unplaced/AddressableUtils.h"
#include "tests/services/content/DownloadsFixture.h"

namespace fs = std::filesystem;

namespace {

class Catalogue : public DownloadsFixture {
  protected:
    // Two roots are in play. An entry with "folder": "content" is looked up beside the catalogue,
    // in "shipped"; an entry without a folder is looked up below "data". So "rules" is
    // shipped/rules.txt and "local" is data/art/local.png.
    Catalogue() {
        const fs::path folder = root / "shipped";
        WriteText(folder / "rules.txt", "Build down in alternating colours.");
        WriteText(root / "data" / "art" / "local.png", ContentServer::Picture(4));
        // A plain string is the short form of an object with just "file". The first two entries
        // name both the place in the data folder and the server path to fetch from. The last four
        // are there to give nothing: a file that does not exist, a path that climbs out of the
        // data folder, an absolute path, and a remote address on an entry of the shipped folder.
        WriteText(folder / "catalogue.json", R"({
            "bg1": {"file": "Downloads/Background/bg1.jpg", "remote": "/public/GameData/data/background/bg1.jpg"},
            "bg6": {"file": "Downloads/Background/bg6.jpg", "remote": "/public/GameData/data/background/bg6.jpg"},
            "rules": {"file": "rules.txt", "folder": "content"},
            "local": "art/local.png",
            "gone": "art/gone.png",
            "escape": "../../etc/passwd",
            "absolute": {"file": "/etc/passwd"},
            "shipped-remote": {"file": "x.png", "folder": "content", "remote": "/x.png"}
        })");
        settings.LoadText(R"({"asset_catalogue": ")" + (folder / "catalogue.json").string() + R"("})");
    }
    template <class T>
    std::shared_ptr<T> Get(const std::string& key) {
        // A new loader for each call: when two calls give the same asset, it was kept outside the
        // loader object.
        AddressLoader loader;
        auto task = loader.Get<T>(key);
        EXPECT_TRUE(Finish(task));
        return task.Result();
    }
};

TEST_F(Catalogue, LoadsTextsAndPicturesByKeyAndNothingForOtherKeys) {
    auto rules = Get<std::string>("rules");
    ASSERT_TRUE(rules);
    EXPECT_EQ(*rules, "Build down in alternating colours.");
    auto local = Get<engine::Sprite>("local");
    ASSERT_TRUE(local);
    EXPECT_EQ(local->width, 4);
    // The requested type picks the form of the asset, so one key serves as a sprite and as a
    // texture, both 4 wide here.
    EXPECT_EQ(Get<engine::Texture>("local")->width(), 4);
    // Loaded assets stay: the same key gives the same asset.
    EXPECT_EQ(Get<engine::Sprite>("local"), local);
    for (const char* key : {"no-such-key", "gone", "escape", "absolute", "shipped-remote"})
        EXPECT_EQ(Get<engine::Sprite>(key), nullptr) << key;
    EXPECT_EQ(Get<engine::Sprite>("rules"), nullptr) << "a text is not a picture";
}

TEST_F(Catalogue, RemoteEntryIsFetchedIntoTheDataFolderOnce) {
    auto first = Get<engine::Sprite>("bg1");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width, 1);
    EXPECT_TRUE(fs::exists(root / "data" / "Downloads" / "Background" / "bg1.jpg"));
    // Without the reset the second load could be answered from the assets already loaded, and a
    // single hit would not show that the saved file was used.
    AddressLoader::Reset();
    ASSERT_TRUE(Get<engine::Sprite>("bg1"));
    EXPECT_EQ(content.Hits("/public/GameData/data/background/bg1.jpg"), 1);
}

TEST_F(Catalogue, ListsKeepTheirOrderAndCallbacksGetTheAsset) {
    AddressLoader loader;
    // A list gives one result per key, in the order asked: the unknown key leaves a null in the
    // middle instead of shortening the list, so callers can match by index but must check each
    // entry.
    auto task = loader.Get<engine::Sprite>(std::vector<std::string>{"bg6", "no-such-key", "local"});
    ASSERT_TRUE(Finish(task));
    const auto& sprites = task.Result();
    ASSERT_EQ(sprites.size(), 3u);
    EXPECT_EQ(sprites[0]->width, 6);
    EXPECT_EQ(sprites[1], nullptr);
    EXPECT_EQ(sprites[2]->width, 4);

    // The outer optional tells "not called yet" from "called with a null asset". The callback
    // writes to this local, so the test waits for the call before it ends.
    std::optional<std::shared_ptr<std::string>> got;
    loader.LoadAssetAsync<std::string>("rules", [&](std::shared_ptr<std::string> text) { got = text; });
    EXPECT_FALSE(got.has_value()) << "returns before the load ends";
    ASSERT_TRUE(Until([&] { return got.has_value(); }));
    ASSERT_TRUE(*got);
    EXPECT_EQ(**got, "Build down in alternating colours.");
}

TEST_F(Catalogue, DownloadSizeAndProgressComeFromTheContentServer) {
    auto* go = engine::GameObject::Create("Utils");
    auto* image = go->AddComponent<engine::ui::Image>();
    auto* utils = go->AddComponent<AddressableUtils>();
    utils->imgtest = image;
    // Optional again, because 0 is a real answer: it is what the last query gives once the file is
    // in the data folder.
    std::optional<std::int64_t> size;
    utils->GetDownloadSize("bg6", [&](std::int64_t s) { size = s; });
    ASSERT_TRUE(Until([&] { return size.has_value(); }));
    EXPECT_EQ(*size, static_cast<std::int64_t>(ContentServer::Picture(6).size()));

    std::vector<float> progress;
    bool completed = false;
    utils->DownloadAssetAsync("bg6", [&](float p) { progress.push_back(p); }, [&] { completed = true; });
    ASSERT_TRUE(Until([&] { return completed; }));
    // Checks the range of each report only; their number and order are left open, and no report at
    // all passes too.
    for (float p : progress) EXPECT_TRUE(p >= 0.0f && p <= 1.0f) << p;
    EXPECT_TRUE(fs::exists(root / "data" / "Downloads" / "Background" / "bg6.jpg"));
    // Emptied first, or the wait below would end at once on the earlier size.
    size.reset();
    utils->GetDownloadSize("bg6", [&](std::int64_t s) { size = s; });
    ASSERT_TRUE(Until([&] { return size.has_value(); }));
    EXPECT_EQ(*size, 0) << "nothing left to fetch";

    // Its start shows "bg1" on the test image.
    ASSERT_TRUE(Until([&] { return image->sprite != nullptr; }));
    EXPECT_EQ(image->sprite->width, 1);
}

// Entries of the wrong shape are left out one by one, with a warning each; the rest of the
// catalogue loads, also the entries read after a bad one.
TEST_F(DownloadsFixture, AMalformedCatalogueEntryIsSkippedAndTheRestLoad) {
    const fs::path folder = root / "shipped";
    WriteText(folder / "rules.txt", "Build down in alternating colours.");
    WriteText(root / "data" / "art" / "local.png", ContentServer::Picture(4));
    // Keys are read in name order: every bad one comes before a good one.
    WriteText(folder / "catalogue.json", R"({
        "a-file-number": {"file": 5},
        "a-file-null": {"file": null},
        "a-folder-number": {"file": "rules.txt", "folder": 7},
        "a-remote-object": {"file": "art/local.png", "remote": {}},
        "a-unknown-folder": {"file": "rules.txt", "folder": "elsewhere"},
        "a-number": 12,
        "a-list": ["art/local.png"],
        "b-rules": {"file": "rules.txt", "folder": "content"},
        "c-local": "art/local.png"
    })");
    settings.LoadText(R"({"asset_catalogue": ")" + (folder / "catalogue.json").string() + R"("})");
    AddressLoader loader;
    for (const char* key : {"a-file-number", "a-file-null", "a-folder-number", "a-remote-object", "a-unknown-folder",
                            "a-number", "a-list"}) {
        // A malformed entry acts like an unknown key: the task ends normally with a null result.
        auto task = loader.Get<std::string>(key);
        ASSERT_TRUE(Finish(task));
        EXPECT_FALSE(task.Failed()) << key;
        // The result is read only if the task did not fail, so one bad key is reported and the
        // loop still reaches the others.
        EXPECT_EQ(task.Failed() ? nullptr : task.Result(), nullptr) << key;
        EXPECT_TRUE(Logged(std::string("entry \"") + key + "\" is malformed, left out")) << key;
    }
    auto rules = loader.Get<std::string>("b-rules");
    ASSERT_TRUE(Finish(rules));
    ASSERT_FALSE(rules.Failed());
    ASSERT_TRUE(rules.Result());
    EXPECT_EQ(*rules.Result(), "Build down in alternating colours.");
    // FileOf gives the resolved path of an entry; the short string form resolves below the data
    // folder here too.
    EXPECT_EQ(AddressLoader::FileOf("c-local"), root / "data" / "art" / "local.png");
}

}  // namespace
