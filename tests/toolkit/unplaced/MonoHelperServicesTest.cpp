/*
 * Exercises the MonoHelper functions against real surroundings: files in a temporary data folder,
 * an in-process HTTP server and a canvas with clickable pieces. Outcomes are read from return
 * values, from the collected log lines and, for downloads, from callbacks. Several tests replace
 * process-wide hooks, such as the URL opener, the reachability check and the event system switch,
 * and put a working state back before they end.
 */
#include "tests/toolkit/unplaced/HelpersFixture.h"

#include <httplib.h>

#include <fstream>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/os/Os.h"
#include "engine/render/ImageIO.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "toolkit/unplaced/MonoHelperServices.h"

using namespace engine;
using engine::ui::Text;

namespace {

using MonoHelperServices = HelpersFixture;

// A loopback HTTP server on a free port, serving fixed replies; stopped when the test ends.
class LoopbackServer {
public:
    // Binding comes before the thread starts, so the port is known when the constructor returns.
    // The wait for is_running ensures the server is accepting before a test sends a request, and
    // that stop() in the destructor has a running server to stop.
    LoopbackServer() {
        server.set_keep_alive_max_count(1);  // each reply closes its connection: stop() need not wait
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::yield();
    }
    // listen_after_bind blocks its thread until stop() is called, so joining first would hang.
    // Leaving out the join would end the process, as a std::thread may not be destroyed while
    // joinable.
    ~LoopbackServer() {
        server.stop();
        thread.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    httplib::Server server;
    int port = 0;

private:
    std::thread thread;
};

}  // namespace

TEST_F(MonoHelperServices, FeedbackMailIsOneEscapedLinkToTheSupportAddress) {
    // A space becomes %20, not +, and a real + is escaped too. The é is two bytes in UTF-8 and so
    // gives two escapes, C3 and A9.
    EXPECT_EQ(MonoHelper::MyEscapeURL("a b+c&d=é"), "a%20b%2Bc%26d%3D%C3%A9");
    std::vector<std::string> opened;
    // Takes the place of the system's opener, so no mail program starts and the link can be
    // inspected. The lambda refers to the local vector, which is why the opener is cleared again
    // before the test ends.
    os::SetUrlOpener([&](const std::string& link) { opened.push_back(link); return true; });

    EXPECT_FALSE(MonoHelper::EmailUs("me@x.org", "hi"));  // no support address set
    // In a mailto link a ? starts the header fields, so this value would add a second recipient.
    // It is refused as a whole, not trimmed to its first part.
    settings.LoadText(R"({"support_mail": "help@example.org?cc=evil@x.org"})");
    EXPECT_FALSE(MonoHelper::EmailUs("me@x.org", "hi"));  // not a plain address
    settings.LoadText(R"({"support_mail": "help@example.org", "app_version": "2.1"})");
    EXPECT_TRUE(MonoHelper::EmailUs("me@x.org", "Cards & stars\nbroken"));
    os::SetUrlOpener(nullptr);

    // One entry shows that the two refused calls did not reach the opener.
    ASSERT_EQ(opened.size(), 1u);
    const std::string& link = opened[0];
    // rfind with position 0 matches only at the start. The device model that follows differs
    // between machines, so the link is checked by its beginning and by the part after the model.
    EXPECT_EQ(link.rfind("mailto:help@example.org?subject=Klondike%20Feedbacks&body=From%3A%20me%40x.org%0AVer%3A%202.1%0AModel%3A%20", 0), 0u) << link;
    EXPECT_NE(link.find("%0A%0AContent%3A%20Cards%20%26%20stars%0Abroken"), std::string::npos) << link;
    EXPECT_EQ(link.find(' '), std::string::npos);
}

TEST_F(MonoHelperServices, FilesStayInTheDataFolder) {
    {
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before it is read. The content mixes both line endings, has a blank line and
        // lacks a final line feed.
        std::ofstream(dir.path() / "deals.csv") << "header\r\n1,2\r\n\r\n3,4\n5,6";
    }
    EXPECT_EQ(MonoHelper::ReadCSV("deals.csv", true), (std::vector<std::string>{"1,2", "3,4", "5,6"}));
    // An absolute path is accepted as long as it lies in the data folder. The header is kept this
    // time and the blank line still dropped, which leaves four.
    EXPECT_EQ(MonoHelper::ReadCSV(MonoHelper::GetProjectPath() + "deals.csv", false)->size(), 4u);
    EXPECT_FALSE(MonoHelper::ReadCSV("missing.csv", false));
    EXPECT_TRUE(Logged("(ReadCSV) Not found find at: missing.csv"));
    // Goes out of the folder, back in and out again, so it resolves to deals.csv beside the data
    // folder. Naming the folder on the way does not make the path count as inside.
    EXPECT_FALSE(MonoHelper::ReadCSV("../" + dir.path().filename().string() + "/../deals.csv", false));
    EXPECT_FALSE(MonoHelper::ReadCSV("/etc/passwd", false));

    // Missing parent folders are created along with the last one.
    EXPECT_TRUE(MonoHelper::CheckAndCreateDirectory("Shots/2026"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "Shots/2026"));
    EXPECT_FALSE(MonoHelper::CheckAndCreateDirectory("../escaped"));
    EXPECT_FALSE(std::filesystem::exists(dir.path().parent_path() / "escaped"));
    EXPECT_EQ(MonoHelper::GetResourcesPath(), MonoHelper::GetProjectPath() + "Assets/Resources/");

    // Texts split at line feeds only; the first piece is dropped before empty ones are.
    EXPECT_EQ(MonoHelper::ReadCSVFromText("\nA\n\nB\n", true), (std::vector<std::string>{"A", "B"}));
    EXPECT_FALSE(MonoHelper::ReadCSVFromText("", false));
    EXPECT_TRUE(Logged("(ReadCSVFromText) Text is null!"));
    // The loader stands in for a packed text resource. With the header dropped, "h" goes and two
    // lines remain.
    Resources<std::string>::Register("Data/Levels", [] { return std::make_shared<const std::string>("h\nx\ny"); });
    EXPECT_EQ(MonoHelper::ReadCSVFromResources("Data/Levels", true), (std::vector<std::string>{"x", "y"}));
    EXPECT_FALSE(MonoHelper::ReadCSVFromResources("Data/None", true));

    std::string line;
    std::getline(*MonoHelper::GenerateStreamFromString("first\nsecond"), line);
    EXPECT_EQ(line, "first");

    EXPECT_TRUE(MonoHelper::IsFirstLaunch("tutorial"));
    MonoHelper::SetIsFirstLaunchDone("tutorial");
    EXPECT_FALSE(MonoHelper::IsFirstLaunch("tutorial"));
    // The default of 1 tells a stored 0 from a missing key, which would return 1.
    EXPECT_EQ(prefs.GetInt("tutorial_first_launch_pref_string", 1), 0);
}

TEST_F(MonoHelperServices, DateAndTimeTexts) {
    // The input is in milliseconds and the 999 left over are dropped, not rounded up to second 21.
    // The fields are in UTC.
    const DateTime t = MonoHelper::UnixTimeToDateTime(1'700'000'000'999);
    EXPECT_EQ((std::vector<int>{t.year, t.month, t.day, t.hour, t.minute, t.second}),
              (std::vector<int>{2023, 11, 14, 22, 13, 20}));

    using namespace std::chrono;
    // Weeks follow ISO 8601: they start on Monday and belong to the year that holds their
    // Thursday. So Sunday 3 January 2021 is still in week 53 of 2020, while Monday 30 December
    // 2024 already opens week 1 of 2025.
    const std::pair<year_month_day, int> weeks[] = {
        {2024y / 1 / 1, 1},    {2021y / 1 / 3, 53}, {2020y / 12 / 31, 53},
        {2024y / 12 / 30, 1},  {2026y / 12 / 28, 53}, {2027y / 1 / 1, 53}, {2026y / 6 / 17, 25},
    };
    for (const auto& [date, week] : weeks) EXPECT_EQ(MonoHelper::GetWeekOfYear(date), week) << static_cast<int>(date.year()) << "-" << static_cast<unsigned>(date.month()) << "-" << static_cast<unsigned>(date.day());

    // Parts that are zero are left out, except that a zero span gives "0s". 90061 is 86400 + 3600
    // + 60 + 1, yet its last second is not shown, unlike that of 3661.
    const std::pair<int, const char*> spans[] = {
        {0, "0s"}, {45, "45s"}, {120, "2m"}, {3661, "1h 1m 1s"}, {86400, "1d"}, {90061, "1d 1h 1m"}};
    for (const auto& [s, text] : spans) EXPECT_EQ(MonoHelper::GetTimeSpanString(seconds(s)), text) << s;

    // Below an hour the minutes are not padded; from an hour on each part has two digits. 3725 is
    // 3600 + 2 * 60 + 5, hence 01:02:05.
    const std::pair<long long, const char*> clocks[] = {
        {5, "0:05"}, {65, "1:05"}, {3599, "59:59"}, {3725, "01:02:05"}, {36000, "10:00:00"}};
    for (const auto& [s, text] : clocks) EXPECT_EQ(MonoHelper::ConvertTimeToString(s), text) << s;

    EXPECT_EQ(MonoHelper::GetMonthName(2, 2024, "MMMM yyyy"), "February 2024");
    // The function takes no day, so a day in the format comes out as the first of the month.
    EXPECT_EQ(MonoHelper::GetMonthName(9, 2024, "MMM dd/MM/yy"), "Sep 01/09/24");
    EXPECT_FALSE(MonoHelper::GetMonthName(13, 2024, "MMMM"));
    EXPECT_TRUE(Logged("(GetMonthName) error!"));
}

TEST_F(MonoHelperServices, ImagesScreenshotsAndAlpha) {
    Image red(3, 2);
    // Pixels are four bytes each, red first and alpha last, so i and i + 3 make each one opaque
    // red.
    for (std::size_t i = 0; i < red.rgba.size(); i += 4) red.rgba[i] = red.rgba[i + 3] = 255;
    ASSERT_TRUE(SavePng(red, (dir.path() / "red.png").string()));
    const auto texture = MonoHelper::LoadPNG("red.png");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 3);
    EXPECT_FALSE(MonoHelper::LoadPNG("none.png"));
    const auto sprite = MonoHelper::SpriteFromTexture(texture);
    EXPECT_EQ(sprite->width, 3);
    EXPECT_EQ(sprite->pivotX + sprite->pivotY, 0.0f);

    auto* canvas = MakeCanvas();
    auto* image = MakeImage("Dot", canvas, {0, 0}, {100, 100});
    auto* label = GameObject::Create("Label", &canvas->transform())->AddComponent<Text>();
    // Alpha is clamped: 1.5 ends as 1.
    MonoHelper::SetColorAlpha(&image->gameObject(), 1.5f);
    MonoHelper::SetColorAlpha(&label->gameObject(), 0.25f);
    EXPECT_EQ(image->color.a, 1.0f);
    EXPECT_EQ(label->color.a, 0.25f);
    // The canvas object carries neither an image nor a text, so there is no colour to change and
    // the call is logged.
    MonoHelper::SetColorAlpha(canvas, 0.5f);
    EXPECT_TRUE(Logged("SetImageAlpha: Null!"));

    Step();
    const auto shot = MonoHelper::TakeScreenshot();
    ASSERT_TRUE(shot);
    EXPECT_EQ(*shot, (dir.path() / "Screenshot.png").string());
    const auto read = LoadImageFile(*shot);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->width, Screen::width());

    // With the event system off a click reaches nothing.
    int clicks = 0;
    MakeButton("Go", canvas, {0, 300}, &clicks);
    Step();
    MonoHelper::ActiveEventSystem(false);
    Click({0, 300});
    EXPECT_EQ(clicks, 0);
    MonoHelper::ActiveEventSystem(true);
    // The same click now lands, which shows that the switch alone stopped the first one.
    Click({0, 300});
    EXPECT_EQ(clicks, 1);

    EXPECT_FALSE(MonoHelper::IsHomeScene(""));
    EXPECT_TRUE(Logged("IsHomeScene error!"));
    EXPECT_FALSE(MonoHelper::IsHomeScene("Home"));
}

// Covers a normal reply, failures and a lost connection, then two texture downloads running side
// by side. Replies arrive from another thread in real time, so the loops both step the app and
// sleep.
TEST_F(MonoHelperServices, DownloadsReportEachOutcome) {
    LoopbackServer http;
    http.server.Get("/text", [](const httplib::Request&, httplib::Response& r) { r.set_content("hello", "text/plain"); });
    http.server.Get("/empty", [](const httplib::Request&, httplib::Response& r) { r.set_content("", "text/plain"); });
    const std::string pngPath = (dir.path() / "px.png").string();
    ASSERT_TRUE(SavePng(Image(2, 2), pngPath));
    const std::string png = Files::Read(pngPath).value_or("");
    http.server.Get("/png", [png](const httplib::Request&, httplib::Response& r) { r.set_content(png, "image/png"); });

    auto* host = GameObject::Create("Host")->AddComponent<ui::RectTransform>();
    std::vector<std::string> got;
    const auto ok = [&](std::string s) { got.push_back("ok:" + s); };
    const auto bad = [&](std::string s) { got.push_back("bad:" + s); };
    // Runs one download to its end by waiting for got to grow, which keeps the results in call
    // order. The loop gives up after 500 rounds, about a second or more, so a lost callback fails
    // the size check below instead of hanging the test.
    const auto run = [&](const std::string& path) {
        const std::size_t before = got.size();
        host->StartCoroutine(MonoHelper::DownloadFileCoroutine(http.Url(path), ok, bad));
        for (int i = 0; i < 500 && got.size() == before; ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    };
    run("/text");
    run("/empty");
    run("/missing");
    // The hook is static, so it has to be set back before the texture downloads further down.
    MonoHelper::InternetReachable = [] { return false; };
    run("/text");
    MonoHelper::InternetReachable = [] { return true; };
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0], "ok:hello");
    EXPECT_EQ(got[1], "bad:(DownloadFileCoroutine) File empty!");
    // No handler serves this path, so the server answers with an error. Only the prefix is
    // checked, leaving the wording of the message free.
    EXPECT_EQ(got[2].rfind("bad:", 0), 0u);
    EXPECT_EQ(got[3], "bad:No Internet");

    int textures = 0, nulls = 0;
    host->StartCoroutine(MonoHelper::DownloadTexture(http.Url("/png"), [&](std::shared_ptr<Texture> t) { ++(t ? textures : nulls); }));
    // Text bytes do not decode as an image. The callback still comes, with a null texture, so a
    // caller can tell that the download is over.
    host->StartCoroutine(MonoHelper::DownloadTexture(http.Url("/text"), [&](std::shared_ptr<Texture> t) { ++(t ? textures : nulls); }));
    for (int i = 0; i < 500 && textures + nulls < 2; ++i) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(textures, 1);
    EXPECT_EQ(nulls, 1);
}
