/*
 * Runs DownloadManager, BackgroundDownloader, InstallAndroid and the folder constants against a
 * test content server, and checks the callbacks, the cache folder and the log. Most cases start a
 * download task, let Finish drive it to its end, then compare what is left on disk, the text an
 * action got, or how often the server was asked. The fixture shares the server as `content`, the
 * test's folder as `root` and the running application as `app`. Pictures from ContentServer are as
 * many pixels wide as their id, so a sprite's width tells which picture it came from.
 */
#include <optional>
#include <stdexcept>

#include "engine/net/HttpClient.h"
#include "services/content/BackgroundDownloader.h"
#include "services/content/Constant.h"
#include "services/content/DownloadManager.h"
#include "services/unplaced/InstallAndroid.h"
#include "tests/fakes/FakeGameServer.h"
#include "tests/services/content/DownloadsFixture.h"

namespace fs = std::filesystem;

namespace {

class Downloads : public DownloadsFixture {
  protected:
    // The action that ran and the text it got.
    struct Outcome {
        // An empty optional means the action never ran, which differs from an action that ran with
        // empty text. Both are set when the success action raises and the failure action follows
        // it.
        std::optional<std::string> success, failure;
    };
    // Runs one text download to its end. The actions write to locals through references, so the
    // task has to finish before this returns. Failed() stays false even for a 404: a download that
    // ends in its failure action still counts as a completed task.
    Outcome Text(const std::string& address, double timeout = 2.0, bool successRaises = false) {
        DownloadManager manager(timeout);
        Outcome out;
        auto task = manager.DownloadData(
            address,
            [&](const std::string& body) {
                // Stored before the throw, so the outcome shows that the success action got the
                // body even when it then raises.
                out.success = body;
                if (successRaises) throw std::runtime_error("unusable body");
            },
            [&](const std::string& error) { out.failure = error; });
        EXPECT_TRUE(Finish(task));
        EXPECT_FALSE(task.Failed());
        return out;
    }
    std::string Bg() const { return Constant::DOWNLOAD_PATH_BG(); }
};

TEST_F(Downloads, TextDownloadRunsOneActionForEachOutcome) {
    // An address whose port refuses connections covers the failure that has no HTTP status at all.
    const std::string refused = "http://127.0.0.1:" + std::to_string(fakes::FakeGameServer::RefusingPort()) + "/text";
    struct Case {
        std::string address;
        std::optional<std::string> success, failure;
        double timeout = 2.0;
    } cases[] = {
        {content.Base() + "/text", "hello", std::nullopt},
        {content.Base() + "/status/404", std::nullopt, "dowload fail"},
        {content.Base() + "/status/500", std::nullopt, "dowload fail"},
        {content.Base() + "/slow", std::nullopt, "dowload fail", 0.3},  // the time-out
        {content.Base() + "/cut/text", std::nullopt, "dowload fail"},
        {refused, std::nullopt, "dowload fail"},
        // A redirect is not followed and is no error status: the failure gets the reason.
        {content.Base() + "/redirect", std::nullopt, "HTTP status 302"},
    };
    // Comparing both optionals also proves that the other action stayed silent, since nullopt
    // equals only nullopt.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        const Outcome out = Text(c.address, c.timeout);
        EXPECT_EQ(out.success, c.success);
        EXPECT_EQ(out.failure, c.failure);
    }
    // "hello" is 5 bytes long, which is the size the log line has to give.
    EXPECT_TRUE(Logged("Success 5 bytes, HTTP status 200 from " + content.Base() + "/text"));
    EXPECT_TRUE(Logged("dowload fail"));
}

// A reply may be megabytes of text (and whatever the server put in it): the log says how much came
// and with which status, at info level; the address of a download is no error.
TEST_F(Downloads, DownloadedTextIsLoggedBySizeAndStatusNeverWhole) {
    // The marker sits in the "pad" field, ahead of 20000 filler characters. The body is still
    // valid JSON with one app entry, so the text download and the app list can both read it in
    // full.
    const std::string marker = "text-that-stays-out-of-the-log";
    const std::string body = R"({"AndroidDataApp": [{"packageName": "com.example.a", "urlImageAndroid": "http://127.0.0.1:1/a.png"}], "pad": ")" +
                             marker + std::string(20000, 'x') + R"("})";
    content.SetList(200, body);
    const std::string address = content.Base() + "/public/GameData/pellor/data.json";
    std::vector<std::pair<engine::LogLevel, std::string>> lines;
    // The listener writes to the local `lines`, so it has to be unsubscribed before the test ends.
    // Each text is copied into a string because a string_view need not outlive the call.
    const int id = engine::Log::Subscribe([&](engine::LogLevel level, std::string_view t) { lines.emplace_back(level, t); });
    const Outcome out = Text(address);
    EXPECT_EQ(out.success, body);
    auto* go = engine::GameObject::Create("Install");
    // The object is inactive while the component is added, so urlListApp is already set when
    // activation lets the component run.
    go->SetActive(false);
    auto* apps = go->AddComponent<CoreGame::InstallAndroid>();
    apps->urlListApp = address;
    go->SetActive(true);
    EXPECT_TRUE(Until([&] { return apps->listApp.size() == 1; }));
    engine::Log::Unsubscribe(id);
    const std::string size = std::to_string(body.size()) + " bytes, HTTP status 200";
    EXPECT_TRUE(Logged("Success " + size + " from " + address));
    EXPECT_TRUE(Logged("app list: " + size));
    // Checks the lines of both downloads at every level. The substr keeps a failure message short
    // if a whole body did get logged.
    for (const auto& [level, line] : lines) {
        EXPECT_EQ(line.find(marker), std::string::npos) << line.substr(0, 200);
        if (level == engine::LogLevel::Error) {
            EXPECT_EQ(line.find(address), std::string::npos) << line;
        }
    }
}

// An exception from the success action is caught and logged, and the failure action then runs with
// the fixed text, not with the exception's message. Both outcomes are therefore set.
TEST_F(Downloads, SuccessActionThatRaisesRunsTheFailureAction) {
    const Outcome out = Text(content.Base() + "/text", 2.0, true);
    EXPECT_EQ(out.success, "hello");
    EXPECT_EQ(out.failure, "dowload fail");
    EXPECT_TRUE(Logged("unusable body"));
}

TEST_F(Downloads, FailureActionThatRaisesFailsTheDownload) {
    DownloadManager manager;
    // The success action is left empty because a 404 never reaches it. Unlike a raising success
    // action, a raising failure action has no further action to fall back on, so the exception
    // ends up as the task's own failure.
    auto task = manager.DownloadData(content.Base() + "/status/404", {}, [](const std::string&) {
        throw std::runtime_error("fallback broken");
    });
    ASSERT_TRUE(Finish(task));
    EXPECT_TRUE(task.Failed());
}

TEST_F(Downloads, RequestInFlightKeepsTheIdleLoopAwake) {
    engine::net::HttpRequest request;
    request.url = content.Base() + "/text";
    bool done = false;
    engine::net::HttpClient::Current().Send(request, [&](engine::net::HttpResponse) { done = true; });
    // Zero means that the loop may not sleep: a reply is still due. Once the reply has been handed
    // over and one more frame has run, the loop may wait again.
    EXPECT_EQ(app.SecondsUntilWake(), 0.0);
    ASSERT_TRUE(Until([&] { return done; }));
    Frame();
    EXPECT_GT(app.SecondsUntilWake(), 0.0);
}

TEST_F(Downloads, CachedImageIsNeverFetchedAgain) {
    // The stored text differs from what the server would send for id 5, so a second fetch would
    // show in the file as well as in the hit count.
    WriteText(fs::path(Bg()) / "bg5.jpg", "old picture");
    DownloadManager manager;
    auto task = manager.DownloadImage(BackgroundDownloader::Address(5), Bg(), "bg5.jpg");
    ASSERT_TRUE(Finish(task));
    EXPECT_EQ(ReadText(fs::path(Bg()) / "bg5.jpg"), "old picture");
    EXPECT_EQ(content.Hits("/public/GameData/data/background/bg5.jpg"), 0);
}

TEST_F(Downloads, ImageIsCachedOnlyWhenItCameWholeWithSuccess) {
    // The short time-out makes /slow fail quickly. The four paths cover an error status, a body
    // that breaks off, a time-out and a redirect.
    DownloadManager manager(0.3);
    for (const std::string path : {"/status/404", "/cut/bg7.jpg", "/slow", "/redirect"}) {
        SCOPED_TRACE(path);
        auto task = manager.DownloadImage(content.Base() + path, Bg(), "bg7.jpg");
        ASSERT_TRUE(Finish(task));
        // All rounds use the same folder and file name, so anything a failed round left behind
        // would also be seen by the later ones.
        EXPECT_TRUE(Names(Bg()).empty()) << "no cache file and no temporary file left";
    }
    // The next call fetches again.
    auto task = manager.DownloadImage(BackgroundDownloader::Address(7), Bg(), "bg7.jpg");
    ASSERT_TRUE(Finish(task));
    EXPECT_EQ(ReadText(fs::path(Bg()) / "bg7.jpg"), ContentServer::Picture(7));
    // The exact list shows that only the final name remains, with no temporary file beside it.
    EXPECT_EQ(Names(Bg()), std::vector<std::string>{"bg7.jpg"});
}

TEST_F(Downloads, FileNamesThatLeaveTheFolderAreRefused) {
    DownloadManager manager;
    // The names cover a step up, a subfolder, the parent itself and an empty name. From
    // Downloads/Background, "../bg1.jpg" would land in Downloads/bg1.jpg, which is the path
    // checked at the end.
    for (const std::string name : {"../bg1.jpg", "sub/bg1.jpg", "..", ""}) {
        SCOPED_TRACE(name);
        auto task = manager.DownloadImage(BackgroundDownloader::Address(1), Bg(), name);
        ASSERT_TRUE(Finish(task));
        EXPECT_FALSE(manager.saveImage(Bg(), "bytes", name));
    }
    // No hit means that the name is checked before anything is requested, not just before the file
    // is written.
    EXPECT_EQ(content.Hits("/public/GameData/data/background/bg1.jpg"), 0);
    EXPECT_FALSE(fs::exists(root / "data" / "Downloads" / "bg1.jpg"));
}

TEST_F(Downloads, StoredImagesLoadAsSpritesAndMissingOnesSayWhy) {
    DownloadManager manager;
    // The order matters: the folder does not exist yet, so this gives the first reason. The
    // saveImage below creates it, and the same call then gives the second reason, the missing
    // file.
    EXPECT_EQ(manager.loadImage(Bg(), "bg1.jpg"), std::nullopt);
    EXPECT_TRUE(Logged("Directory does not exist"));
    ASSERT_TRUE(manager.saveImage(Bg(), ContentServer::Picture(9), "bg9.jpg"));
    EXPECT_EQ(manager.loadImage(Bg(), "bg1.jpg"), std::nullopt);
    EXPECT_TRUE(Logged("File does not exist"));
    EXPECT_TRUE(manager.checkImageDownloaded(Bg(), "bg9.jpg"));
    EXPECT_FALSE(manager.checkImageDownloaded(Bg(), "bg1.jpg"));

    auto sprite = manager.GetSpriteFromTexture(Bg(), "bg9.jpg");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->width, 9);
    EXPECT_EQ(sprite->height, 2);
    EXPECT_EQ(sprite->pivotX, 0.0f);
    EXPECT_EQ(sprite->pivotY, 0.0f);
    EXPECT_EQ(sprite->pixelsPerUnit, 100.0f);
    EXPECT_EQ(manager.GetTexture(Bg(), "bg9.jpg")->width(), 9);

    // saveImage stores bytes without decoding them, so text is accepted here. The null sprite
    // appears only when the file is read as a picture.
    ASSERT_TRUE(manager.saveImage(Bg(), "not a picture", "bg2.jpg"));
    EXPECT_EQ(manager.GetSpriteFromTexture(Bg(), "bg2.jpg"), nullptr);
}

// The value is "Basic " and the Base64 of user, colon and password, with one byte for each
// character. In the last row the bytes are FC 3A 3F, which encode to "/Do/".
TEST(DownloadAuthentication, BasicValueOfLatin1UserAndPassword) {
    struct Case {
        std::string user, password, expected;
    } cases[] = {
        {"user", "", "Basic dXNlcjo="},  // an empty password keeps the colon
        {"Aladdin", "open sesame", "Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ=="},
        {"", "", "Basic Og=="},
        // U+00FC is one ISO-8859-1 byte; U+20AC has none and becomes '?'.
        {"\xC3\xBC", "\xE2\x82\xAC", "Basic /Do/"},
    };
    for (const Case& c : cases) EXPECT_EQ(DownloadManager::authenticate(c.user, c.password), c.expected) << c.user;
}

TEST_F(Downloads, BackgroundsThreeAndTwelveAreFetchedInOrder) {
    BackgroundDownloader downloader;
    EXPECT_FALSE(downloader.ListBackground().has_value());
    auto task = downloader.DownloadBackground({3, 12});
    ASSERT_TRUE(Finish(task));
    EXPECT_EQ(ReadText(fs::path(Bg()) / "bg3.jpg"), ContentServer::Picture(3));
    EXPECT_EQ(ReadText(fs::path(Bg()) / "bg12.jpg"), ContentServer::Picture(12));
    // One call that fetched two pictures gives 1, so Count does not count pictures.
    EXPECT_EQ(downloader.Count(), 1);
    ASSERT_TRUE(downloader.ListBackground().has_value());
    ASSERT_EQ(downloader.ListBackground()->size(), 2u);
    // The widths 3 and 12 prove that the sprites stand in the order of the ids passed in.
    EXPECT_EQ((*downloader.ListBackground())[0]->width, 3);
    EXPECT_EQ((*downloader.ListBackground())[1]->width, 12);
}

TEST_F(Downloads, IdListsReadNumbersAndDecimalTextOnly) {
    EXPECT_EQ(DownloadManager::ReadIds(R"({"background":[{"background":3},{"background":"12"}]})", "background"),
              (std::vector<int>{3, 12}));
    // An empty array is a valid list of no ids. A missing or wrongly typed array is an error
    // instead, as the cases below show.
    EXPECT_EQ(DownloadManager::ReadIds(R"({"TilvexData":[]})", "TilvexData"), std::vector<int>{});
    // A number has to be whole and fit an int: 4294967296 is 2 to the power 32 and would become 0
    // if cut to 32 bits. Text has to be decimal to its end, so "3a" is not read as 3.
    for (const char* bad : {"", "[]", R"({"background":{}})", R"({"background":[{"background":"3a"}]})",
                            R"({"background":[{"background":2.5}]})", R"({"background":[{"background":4294967296}]})",
                            R"({"background":[{"id":1}]})"})
        EXPECT_THROW(DownloadManager::ReadIds(bad, "background"), std::runtime_error) << bad;
}

TEST_F(Downloads, FolderConstantsFollowTheDataFolder) {
    const std::string data = (root / "data").string();
    EXPECT_EQ(Constant::DOWNLOAD_PATH(), data + "/Downloads");
    EXPECT_EQ(Constant::LOCAL_SAVE_PATH(), data + "/Save");
    EXPECT_EQ(Constant::DOWNLOAD_PATH_BG(), data + "/Downloads/Background");
    // The address ends in a slash, unlike the folder paths, so code that appends to a folder has
    // to add its own separator.
    EXPECT_EQ(Constant::URL_DATA(), content.Base() + "/public/GameData/");
    EXPECT_EQ(CorePaths::Localization(), data + "/QTX_Cache/Localization");
}

}  // namespace
