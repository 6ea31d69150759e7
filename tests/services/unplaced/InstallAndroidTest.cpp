// The promoted-apps list read over HTTP: its fallback, the icon check, the app-store opener's
// "left app" rule, the promo banner and the duration text.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/os/Os.h"
#include "engine/render/ImageIO.h"
#include "engine/store/Files.h"
#include "engine/ui/Text.h"
#include "services/unplaced/InstallAndroid.h"
#include "services/unplaced/listTshirt.h"
#include "tests/services/ui/OnlineFixture.h"

using namespace engine;
using CoreGame::InstallAndroid;

namespace {

// The built-in list of one record. Its package name is what the tests look for to tell that a
// fallback took place.
constexpr const char* kLocal =
    R"({"AndroidDataApp": [{"packageName": "com.example.local", "urlImageAndroid": "https://img.example.com/l.png"}]})";

// Reduces a list to its package names, in order, so that a whole list can be compared at once.
std::vector<std::string> Ids(const std::vector<CoreGame::AndroidAppInfo>& list) {
    std::vector<std::string> out;
    for (const auto& a : list) out.push_back(a.packageName);
    return out;
}

class PromoTest : public OnlineFixture {
protected:
    // The object is inactive while the component is added and filled in, so what runs on
    // activation already finds the address and the local list. The returned pointer belongs to the
    // scene object, not to the caller.
    InstallAndroid* MakeInstall(const std::string& url) {
        auto* go = GameObject::Create("Install");
        go->SetActive(false);
        auto* ia = go->AddComponent<InstallAndroid>();
        ia->urlListApp = url;
        ia->datalocal = kLocal;
        go->SetActive(true);
        return ia;
    }
};

}  // namespace

TEST_F(PromoTest, TheHttpListFallsBackWithoutItsKeyAndLoadsLocalOnAFailedFetch) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> ids;
    };
    InstallAndroid* ia = MakeInstall("");
    // Also lets the first load finish, so that it cannot change the list or the log while the
    // cases below run.
    ASSERT_TRUE(Until([&] { return LogCount("load local") == 1; })) << "no address: the local list";
    const Case cases[] = {
        {"its own list", R"({"AndroidDataApp": [{"packageName": "com.a", "urlImageAndroid": 7}, 3, {"packageName": "com.b"}]})",
         {"com.a", "com.b"}},
        {"no key", R"({"apps": []})", {"com.example.local"}},
        {"not JSON", "<html>", {"com.example.local"}},
        {"an empty list", R"({"AndroidDataApp": []})", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        // A wrong-typed icon address (7) does not cost the record its place, while an item that is
        // no object (3) is skipped. Text without the key, or no JSON at all, gives the local
        // records; an empty list under the key counts as an answer and stays empty. None of these
        // logs "load local", which marks the path of a failed or absent fetch.
        ia->ReadList(c.text);
        EXPECT_EQ(Ids(ia->listApp), c.ids);
        EXPECT_EQ(LogCount("load local"), 0);
    }
    EXPECT_EQ(ia->listApp.size(), 0u);

    // Through the GET routine: a reply without the key, then no server at all.
    log.clear();
    // The health check answers, but without the list's key. The local record therefore shows up in
    // the log through the parser's fallback, and "load local" must stay at zero.
    InstallAndroid* fetched = MakeInstall("http://127.0.0.1:" + std::to_string(fake.port()) + "/healthcheck");
    ASSERT_TRUE(Until([&] { return LogCount("com.example.local https://img.example.com/l.png") > 0; }));
    EXPECT_EQ(LogCount("load local"), 0);
    log.clear();
    // Nothing accepts connections on this port, so the request itself fails and the local list is
    // loaded by the other path.
    InstallAndroid* refused = MakeInstall("http://127.0.0.1:" + std::to_string(fakes::FakeGameServer::RefusingPort()) + "/x");
    ASSERT_TRUE(Until([&] { return LogCount("load local") == 1; }));
    EXPECT_EQ(Ids(refused->listApp), std::vector<std::string>{"com.example.local"});
    EXPECT_EQ(Ids(fetched->listApp), std::vector<std::string>{"com.example.local"});
}

TEST_F(PromoTest, IconsComeOverHttpsOnlyAndOnlyAsSmallPictures) {
    Image picture(8, 6);
    const auto file = dataDir.path() / "icon.png";
    ASSERT_TRUE(SavePng(picture, file.string()));
    const std::string png = *Files::Read(file);
    auto sprite = InstallAndroid::DecodeIcon(png);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->width, 8);
    EXPECT_EQ(sprite->pixelsPerUnit, 100.0f);
    EXPECT_EQ(sprite->pivotX, 0.5f);
    EXPECT_FALSE(InstallAndroid::DecodeIcon("GIF89a...."));
    // A correct PNG signature is not enough; the data behind it has to decode as well.
    EXPECT_FALSE(InstallAndroid::DecodeIcon(std::string("\x89PNG\r\n\x1a\n", 8) + "broken"));
    // The same picture was accepted above, so here it is the length that counts: with the padding,
    // the data exceeds kMaxIconBytes by the size of the picture file.
    EXPECT_FALSE(InstallAndroid::DecodeIcon(png + std::string(InstallAndroid::kMaxIconBytes, '\0')));
    // One pixel too wide and only one high: the limit holds for a single side, not for the area.
    ASSERT_TRUE(SavePng(Image(InstallAndroid::kMaxIconSide + 1, 1), file.string()));
    EXPECT_FALSE(InstallAndroid::DecodeIcon(*Files::Read(file)));

    // An icon over plain http is never fetched: the record stays without one.
    InstallAndroid* ia = MakeInstall("");
    ia->datalocal = R"({"AndroidDataApp": [{"packageName": "com.a", "urlImageAndroid": "http://127.0.0.1:)" +
                    std::to_string(fake.port()) + R"(/icon.png"}]})";
    ia->StartCoroutine(ia->ReadDataLocal());
    fake.ClearRequests();
    ASSERT_TRUE(Until([&] { return LogCount("load local") == 1; }));
    Step(3);
    ASSERT_EQ(Ids(ia->listApp), std::vector<std::string>{"com.a"});
    EXPECT_FALSE(ia->listApp[0].spriteImage);
}

TEST_F(PromoTest, TheStoreOpenerOpensTheStorePageUnlessTheGameWasLeftMeanwhile) {
    std::vector<std::string> opened;
    // Records the addresses instead of opening them. The function refers to a local vector, so it
    // has to be taken out again before the test ends.
    os::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    InstallAndroid* ia = MakeInstall("");
    ia->appStorePage = "https://apps.example.com/app/id";
    struct Case {
        const char* what;
        bool leftBefore, pauseWithin;
        std::vector<std::string> opened;
    };
    // The opener tries the app's own link first, waits a second, then opens the store page with
    // the number appended, "id" + 42. A set leftApp flag cancels the second step, whether it was
    // raised during the wait or was still up from before: starting the routine does not clear it.
    const Case cases[] = {
        {"stayed", false, false, {"https://app.example.com/open", "https://apps.example.com/app/id42"}},
        {"paused within the second", false, true, {"https://app.example.com/open"}},
        {"resumed before it started", true, false, {"https://app.example.com/open"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        opened.clear();
        log.clear();
        ia->leftApp = c.leftBefore;
        ia->StartCoroutine(ia->CheckAppInstalledIphone("https://app.example.com/open", 42));
        // 25 frames stay inside the one-second wait and the 30 that follow take it past the end,
        // so a pause reported in between falls within it.
        Step(25);
        if (c.pauseWithin) ia->OnApplicationPause(true);
        EXPECT_EQ(opened.size(), 1u) << "nothing more within the second";
        Step(30);
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(LogCount("left app"), c.opened.size() == 1 ? 1 : 0);
        // The routine leaves the flag down whichever way it ends, so an earlier departure does not
        // cancel the next call.
        EXPECT_FALSE(ia->leftApp);
    }
    opened.clear();
    // A refused link does not stop the routine: the store page still opens after the wait, and a
    // negative number is appended as it stands, giving "id-1".
    ia->StartCoroutine(ia->CheckAppInstalledIphone("javascript:alert(1)", -1));
    Step(60);
    EXPECT_EQ(opened, std::vector<std::string>{"https://apps.example.com/app/id-1"}) << "the bad link is not opened";
    os::SetUrlOpener(nullptr);

    // The banner hides itself and opens the store page of the app it shows.
    auto* banner = GameObject::Create("Banner")->AddComponent<CoreGame::listTshirt>();
    // Hidden as soon as the component is added, with no frame in between; openshop below works on
    // the hidden banner all the same.
    EXPECT_FALSE(banner->gameObject().activeSelf());
    std::vector<std::string> shop;
    os::SetUrlOpener([&](const std::string& url) {
        shop.push_back(url);
        return true;
    });
    // The url field holds a package id, which becomes the id parameter of the store address. Text
    // that does not have the form of an id opens nothing, so the two calls leave one address.
    banner->url = "com.example.local";
    banner->openshop();
    banner->url = "not an id";
    banner->openshop();
    os::SetUrlOpener(nullptr);
    EXPECT_EQ(shop,
              std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.example.local"});
}

TEST(ShowTimeTest, HoursModuloADayMinutesAndSecondsTwoDigitsEach) {
    // Milliseconds are cut to whole seconds, not rounded: 59999 shows 59 seconds. 3723000 is 3723
    // s = 3600 + 120 + 3, thus 01h:02m:03s. 90000000 is 25 hours and wraps to 01h, as whole days
    // are dropped. A negative time shows as zero.
    const std::pair<std::int64_t, const char*> cases[] = {
        {3723000, "01h:02m:03s"}, {90000000, "01h:00m:00s"}, {0, "00h:00m:00s"},
        {59999, "00h:00m:59s"},   {86399999, "23h:59m:59s"}, {-5000, "00h:00m:00s"},
    };
    for (auto [ms, text] : cases) EXPECT_EQ(InstallAndroid::FormatTime(ms), text) << ms;
    ui::Text label;
    InstallAndroid::ShowTime(&label, 3723000);
    EXPECT_EQ(label.text, "01h:02m:03s");
    // A null label is allowed; the call only has to return.
    InstallAndroid::ShowTime(nullptr, 1);
}
