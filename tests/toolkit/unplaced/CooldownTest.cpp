#include "tests/toolkit/unplaced/HelpersFixture.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "toolkit/unplaced/Cooldown.h"
#include "toolkit/unplaced/CooldownManager.h"
#include "toolkit/unplaced/Countdown.h"

using namespace engine;
using engine::ui::Text;

namespace {

class Cooldowns : public HelpersFixture {
protected:
    Cooldowns() { Clock::SetNow(Utc(2026, 3, 28, 12, 0, 0)); }

    // A manager with a free-gift cooldown of `max` seconds (and, when asked, a second one of the
    // same kind, which it must skip).
    Cooldown* Build(int max, bool duplicate = false) {
        Cooldown* made = nullptr;
        engine::Instantiate([&] {
            auto* root = GameObject::Create("Cooldowns");
            auto* child = GameObject::Create("Gift", &root->transform());
            made = child->AddComponent<Cooldown>();
            made->maxCooldown = max;
            made->SetFinishAction([this] { ++finished; });
            made->SetUpdateAction([this](int s) { updates.push_back(s); });
            if (duplicate) GameObject::Create("Gift 2", &root->transform())->AddComponent<Cooldown>();
            manager = root->AddComponent<CooldownManager>();
            return root;
        });
        return made;
    }
    // Leaves the app, lets `away` pass on the wall clock (after `shift`), and comes back.
    void Away(std::chrono::seconds away) {
        app.SetFocused(false);
        Clock::Advance(away);
        app.SetFocused(true);
    }

    CooldownManager* manager = nullptr;
    int finished = 0;
    std::vector<int> updates;
};

}  // namespace

TEST_F(Cooldowns, FirstStartGrantsTheRewardAndTheCountTicksOncePerSecond) {
    Cooldown* c = Build(3);
    EXPECT_EQ(finished, 1);  // no stored keys: 0 remaining, reward at once
    EXPECT_TRUE(c->IsCooldownZero());

    c->ResetAndStartCountdown(false);
    EXPECT_EQ(prefs.GetInt("free_gift_cooldown_player_pref"), 3);
    StepSeconds(3.05f);
    EXPECT_EQ(updates, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(finished, 1);  // the finish comes one second after reaching 0
    StepSeconds(1.0f);
    EXPECT_EQ(finished, 2);
    EXPECT_FALSE(c->IsCounting());

    // Space restarts every cooldown; a second restart while counting is refused.
    app.input().InjectKey(KeyCode::Space, true);
    Step();
    app.input().InjectKey(KeyCode::Space, false);
    EXPECT_TRUE(c->IsCounting());
    EXPECT_EQ(c->cooldown, 3);
    c->ResetAndStartCountdown(false);
    EXPECT_TRUE(Logged("Error"));
    c->ResetAndStartCountdown(true);
    EXPECT_TRUE(c->IsCounting());
}

TEST_F(Cooldowns, FocusLossSubtractsTheTimeAway) {
    prefs.SetInt("free_gift_cooldown_player_pref", 100);
    prefs.SetString("free_gift_last_time_player_pref", std::to_string(Clock::UnixSeconds()));
    Cooldown* c = Build(100);
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(c->IsCounting());
    EXPECT_EQ(c->cooldown, 100);

    Away(std::chrono::seconds(30));
    EXPECT_EQ(c->cooldown, 70);
    EXPECT_EQ(prefs.GetInt("free_gift_cooldown_player_pref"), 70);
    EXPECT_TRUE(c->IsCounting());
    StepSeconds(1.05f);
    EXPECT_EQ(c->cooldown, 69);

    Away(std::chrono::seconds(69));
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(prefs.GetInt("free_gift_cooldown_player_pref"), 0);
    EXPECT_FALSE(c->IsCounting());
}

TEST_F(Cooldowns, WallClockChangesNeitherGrantNorAddTime) {
    prefs.SetInt("free_gift_cooldown_player_pref", 100);
    prefs.SetString("free_gift_last_time_player_pref", std::to_string(Clock::UnixSeconds()));
    Cooldown* c = Build(100);

    // The clock set back a day: the time away counts as none, never as more to wait.
    app.SetFocused(false);
    Clock::Advance(-std::chrono::hours(24));
    app.SetFocused(true);
    EXPECT_EQ(c->cooldown, 100);
    EXPECT_EQ(finished, 0);

    // Across the spring-forward night and a change of time zone, 60 real seconds count as 60,
    // though the local wall clock moved an hour more.
    SetTimeZone("CET-1CEST,M3.5.0,M10.5.0/3");
    Clock::SetNow(Utc(2026, 3, 29, 0, 59, 30));  // 01:59:30 local, a minute before 03:00:30
    app.SetFocused(false);
    SetTimeZone("EST5EDT,M3.2.0,M11.1.0");
    Clock::Advance(std::chrono::seconds(60));
    app.SetFocused(true);
    EXPECT_EQ(c->cooldown, 40);
    EXPECT_EQ(finished, 0);

    // Away longer than a 32-bit count of seconds: the reward, the stored seconds left alone.
    Away(std::chrono::seconds(3'000'000'000LL));
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(prefs.GetInt("free_gift_cooldown_player_pref"), 40);
}

TEST_F(Cooldowns, RefusalsAndDiagnostics) {
    Cooldown* c = Build(5, /*duplicate=*/true);
    EXPECT_EQ(manager->list.size(), 1u);  // the second free-gift cooldown is skipped
    EXPECT_EQ(manager->GetCooldownByType(COOLDOWN_TYPE::FREE_GIFT), c);
    EXPECT_EQ(manager->GetCooldownByType(COOLDOWN_TYPE::DAILY), nullptr);

    lines.clear();
    c->StartCountdown();  // nothing left to count
    c->StopCountdown();   // nothing running
    c->SetAndSaveCooldown(-1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Error"), 3);
    EXPECT_TRUE(c->IsCooldownZero());

    c->debugLog = true;
    c->ResetAndStartCountdown(false);
    c->DeletePref();  // refused while counting
    EXPECT_TRUE(prefs.HasKey("free_gift_cooldown_player_pref"));
    app.SetFocused(false);
    EXPECT_TRUE(Logged("[FREE_GIFT COOLDOWN] Focus OUT! Cooldown = 5"));
    c->DeletePref();
    EXPECT_FALSE(prefs.HasKey("free_gift_cooldown_player_pref"));
    EXPECT_FALSE(prefs.HasKey("free_gift_last_time_player_pref"));
    EXPECT_TRUE(Logged("[FREE_GIFT COOLDOWN] Deleted pref!"));
}

TEST_F(Cooldowns, CountdownShowsTheTimeToLocalMidnight) {
    SetTimeZone("UTC0");
    Clock::SetNow(Utc(2026, 6, 1, 23, 59, 58));
    int done = 0;
    Text* label = nullptr;
    engine::Instantiate([&] {
        auto* go = GameObject::Create("Timer");
        label = go->AddComponent<Text>();
        go->AddComponent<Countdown>()->finishedCallback = [&done] { ++done; };
        return go;
    });
    EXPECT_EQ(label->text, "00:00:02");
    StepSeconds(1.05f);
    EXPECT_EQ(label->text, "00:00:01");
    StepSeconds(1.0f);
    EXPECT_EQ(label->text, "00:00:00");
    EXPECT_EQ(done, 0);
    StepSeconds(1.0f);
    EXPECT_EQ(done, 1);

    // The spring-forward day has 23 hours; the autumn one 25.
    SetTimeZone("CET-1CEST,M3.5.0,M10.5.0/3");
    Clock::SetNow(Utc(2026, 3, 28, 23, 0, 0));  // local midnight starting 29 March
    EXPECT_EQ(Countdown::SecondsToMidnight(), 23 * 3600);
    Clock::SetNow(Utc(2026, 10, 24, 22, 0, 0));  // local midnight starting 25 October
    EXPECT_EQ(Countdown::SecondsToMidnight(), 25 * 3600);
    EXPECT_EQ(Countdown::TimeSpanText(25 * 3600 + 61), "1.01:01:01");
}
