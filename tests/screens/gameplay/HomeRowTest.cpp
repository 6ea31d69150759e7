// The home screen's row of small buttons as a player meets them: More Games opens the maker's store
// page; the leaderboard, offline, says the server can't be reached, stands above the banner and
// closes on Escape without opening anything behind it; and every popup dims the banner with the
// screen.

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/os/Os.h"
#include "screens/daily/DailyManager.h"
#include "services/ui/CoreLeaderboard.h"
#include "tests/screens/gameplay/PlayedGameFixture.h"

namespace boot_test {
namespace {

using CoreGame::Loading::CoreLeaderboard;

// A loopback port that nothing listens on: bound, then let go.
int ClosedPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof addr;
    bind(fd, reinterpret_cast<sockaddr*>(&addr), size);
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &size);
    close(fd);
    return ntohs(addr.sin_port);
}

class HomeRow : public PlayedGame {
protected:
    void TearDown() override {
        engine::os::SetUrlOpener(nullptr);
        PlayedGame::TearDown();
    }
    // The bottom edge of a UI object in window pixels from the top.
    float BottomRow(const engine::GameObject& go) const {
        engine::Vector3 c[4];
        go.GetComponent<engine::ui::RectTransform>()->GetWorldCorners(c);
        return engine::Viewport::Current().ViewToPixelY(c[0].y);
    }
};

}  // namespace

TEST_F(HomeRow, MoreGamesOpensTheMakersStorePageUnlessItHasALinkOfItsOwn) {
    struct Case {
        const char* settings;
        const char* opened;  // empty: nothing opens, and the log says why
    } cases[] = {
        {R"({"maker_store_link": "https://store.example.org/developer?id=Maker"})",
         "https://store.example.org/developer?id=Maker"},
        {R"({"maker_store_link": "https://store.example.org/developer?id=Maker",
             "more_games_link": "https://example.org/more"})",
         "https://example.org/more"},
        {R"({"more_games_link": ""})", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        settings = engine::Settings{};
        settings.LoadText(R"({"ads_load_delay_seconds": 0, "launcher_sign_in": "none"})");
        settings.LoadText(c.settings);
        std::vector<std::string> opened;
        engine::os::SetUrlOpener([&opened](const std::string& link) {
            opened.push_back(link);
            return true;
        });
        std::vector<std::string> warnings;
        const int sub = engine::Log::Subscribe([&warnings](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Warning) warnings.emplace_back(line);
        });
        Boot();
        CloseCalendar();
        ASSERT_TRUE(Press("More Games"));
        engine::Log::Unsubscribe(sub);
        if (*c.opened) {
            EXPECT_EQ(opened, std::vector<std::string>{c.opened});
        } else {
            EXPECT_TRUE(opened.empty());
            EXPECT_NE(std::find_if(warnings.begin(), warnings.end(),
                                   [](const std::string& w) { return w.find("More Games") != std::string::npos; }),
                      warnings.end())
                << "a More Games without a link says so";
        }
    }
}

TEST_F(HomeRow, OfflineTheLeaderboardSaysSoStandsAboveTheBannerAndEscapeClosesItAlone) {
    settings.LoadText(R"({"server_scheme": "http", "server_host": "127.0.0.1", "server_port": )" +
                      std::to_string(ClosedPort()) + "}");
    Boot();
    CloseCalendar();
    DailyManager* calendar = DailyManager::Instance();
    ASSERT_TRUE(calendar && calendar->mainCanvas);
    ASSERT_TRUE(Press("Leaderboard"));
    Step(1.0f);
    CoreLeaderboard* board = CoreGame::Locator<CoreLeaderboard>::Instance();
    ASSERT_TRUE(board && board->txtNotice);
    EXPECT_TRUE(board->IsOnScreen());
    EXPECT_TRUE(board->items.empty());
    EXPECT_TRUE(board->txtNotice->gameObject().activeInHierarchy());
    EXPECT_EQ(board->txtNotice->text, CoreLeaderboard::kUnreachableText);
    Save("leaderboard_offline.png");

    // Its panel ends above the banner's strip.
    engine::GameObject* panel = Find("LeaderBoard/Panel");
    ASSERT_TRUE(panel);
    const engine::Viewport vp = engine::Viewport::Current();
    EXPECT_LT(BottomRow(*panel), 960 - engine::ads::AdOverlay::kBannerHeight * vp.scale);

    // Escape closes it; nothing opens behind it, and the next Escape is home's own.
    Escape();
    Step(0.5f);
    EXPECT_FALSE(board->IsOnScreen());
    EXPECT_FALSE(Shows("Quit Game/Popup")) << "home's quit prompt opened under the leaderboard";
    EXPECT_LT(calendar->mainCanvas->alpha, 0.5f);
    EXPECT_FALSE(board->txtNotice->gameObject().activeInHierarchy());
    Save("leaderboard_offline_closed.png");
    Escape();
    EXPECT_TRUE(Shows("Quit Game/Popup"));
}

TEST_F(HomeRow, PopupsDimTheBannerWithTheScreen) {
    Boot();
    // The banner strip's own colour, beside its text, in window pixels.
    auto banner = [this] {
        const engine::Image frame = Frame();
        const uint8_t* p = frame.At(frame.width - 12, frame.height - 12);
        return static_cast<int>(p[0]) + p[1] + p[2];
    };
    Save("banner_under_calendar.png");
    const int underCalendar = banner();
    CloseCalendar();
    Step(0.5f);
    const int bright = banner();
    EXPECT_LT(underCalendar, bright * 0.6) << "the daily calendar";

    struct Case {
        const char* button;
        const char* close;
        const char* shot;
    } cases[] = {{"Quit", "Stay", "banner_under_quit.png"},
                 {"Settings", "DONE", "banner_under_settings.png"},
                 {"Leaderboard", "Close", "banner_under_leaderboard.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(Press(c.button));
        Step(1.0f);
        Save(c.shot);
        EXPECT_LT(banner(), bright * 0.6);
        EXPECT_LT(LastDrawn("Banner"), LastDrawn("Dimmer")) << "the banner is drawn under the popup's dimmer";
        ASSERT_TRUE(Press(c.close));
        Step(1.0f);
        EXPECT_EQ(banner(), bright);
    }
}

}  // namespace boot_test
