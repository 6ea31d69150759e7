#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "services/root/MainModule.h"
#include "services/ui/CoreMusic.h"
#include "services/ui/CoreSplashScreen.h"
#include "tests/services/ServicesFixture.h"
#include "toolkit/base/Locator.h"

using namespace engine;
using CoreGame::CoreMusic;
using CoreGame::Loading::CoreSplashScreen;
using CoreGame::Loading::TypeAuthen;
using Script::KestrinModule::Scripts::MainModule;

namespace {

// A launcher scene (splash, offline notice, audio) as build index 0 and a marker scene as index 1.
// The root is made as in an administrator build, so it stops before any network step; the tests
// then play the chain's outcome on its flags.
class LauncherTest : public ServicesFixture {
protected:
    LauncherTest() {
        settings.LoadText(R"({"application_id": "com.orvane.solitaire.admin",
                              "admin_application_id": "com.orvane.solitaire.admin"})");
        SceneManager::Clear();
    }
    ~LauncherTest() override { SceneManager::Clear(); }

    void Launch(TypeAuthen type, bool disableListener = false) {
        SceneManager::Register({"Launcher", 0, [=, this](Scene&) {
                                    auto* audio = GameObject::Create("Core Music");
                                    music = audio->AddComponent<CoreMusic>();
                                    music->audioListener = GameObject::Create("Ear", &audio->transform())
                                                               ->AddComponent<AudioListener>();
                                    auto* go = GameObject::Create("Splash");
                                    splash = go->AddComponent<CoreSplashScreen>();
                                    splash->type = type;
                                    splash->disableCoreAudioListener = disableListener;
                                    splash->offlineNotice = GameObject::Create("Notice", &go->transform());
                                }});
        SceneManager::Register({"Loading", 1, [](Scene&) { GameObject::Create("Boot Marker"); }});
        ASSERT_TRUE(SceneManager::LoadScene(0));
        MainModule::OnRuntimeMethodLoad();
        Step();
        root = MainModule::Instance();
        ASSERT_TRUE(root);
        ASSERT_TRUE(root->chainEnded) << "the administrator build stops at once";
        root->chainEnded = false;  // as if the chain were still waiting for the network
    }
    // Back to no scene and no root, for the next case.
    void Reset() {
        if (root) Destroy(&root->gameObject());
        Step();
        SceneManager::Clear();
        log.clear();
    }
    bool InGame() const { return GameObject::Find("Boot Marker") != nullptr; }
    bool NoticeShown() const { return splash && splash->offlineNotice && splash->offlineNotice->activeSelf(); }
    // Steps for `seconds` of the fake clock.
    void StepFor(float seconds) { Step(static_cast<int>(seconds / kStep + 0.5f)); }

    Ref<CoreSplashScreen> splash;
    Ref<CoreMusic> music;
    Ref<MainModule> root;
};

}  // namespace

TEST_F(LauncherTest, EachRoadWaitsForTheChainThenTakesItsWay) {
    struct Case {
        TypeAuthen type;
        bool intoGame;  // with no login screen in the scene, the signed-in roads lead into the game
    };
    for (Case c : {Case{TypeAuthen::none, true}, Case{TypeAuthen::device, true}, Case{TypeAuthen::email, true},
                   Case{TypeAuthen::custom, false}, Case{static_cast<TypeAuthen>(9), true}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Launch(c.type);
        StepFor(3.0f);
        EXPECT_FALSE(InGame()) << "not before finishInit";
        root->finishInit = true;
        root->chainEnded = true;
        Step(3);
        EXPECT_EQ(InGame(), c.intoGame);
        EXPECT_FALSE(NoticeShown());
        if (!InGame()) StepFor(12.0f);
        EXPECT_EQ(InGame(), c.intoGame) << "custom stays on the launcher";
        EXPECT_EQ(LogCount("playing offline"), 0);
        Reset();
    }
}

TEST_F(LauncherTest, AChainThatStopsShortOrTakesTenSecondsGoesOnOffline) {
    struct Case {
        bool stops;         // the chain ends without finishInit after 1 s; else it never answers
        float noticeAt;     // when the notice shows
    };
    for (Case c : {Case{true, 1.0f}, Case{false, 10.0f}}) {
        SCOPED_TRACE(c.stops);
        Launch(TypeAuthen::device);
        StepFor(0.9f);
        if (c.stops) root->chainEnded = true;
        StepFor(c.noticeAt - 0.9f - 0.1f);
        EXPECT_FALSE(NoticeShown());
        StepFor(0.3f);
        EXPECT_TRUE(NoticeShown());
        EXPECT_FALSE(InGame()) << "the notice shows for a moment first";
        StepFor(splash->offlineNoticeSeconds + 0.2f);
        EXPECT_TRUE(InGame());
        EXPECT_EQ(LogCount("Start-up chain not finished: playing offline"), 1);
        // A late finish changes nothing: the launcher has gone.
        root->finishInit = true;
        Step(3);
        EXPECT_TRUE(InGame());
        Reset();
    }
}

TEST_F(LauncherTest, TheGamesOwnIdSwitchesTheLaunchersListenerOffAndTheSplashCanDisableIt) {
    settings.LoadText(R"({"application_id": "com.orvane.solitaire", "admin_application_id": "com.orvane.solitaire"})");
    Launch(TypeAuthen::custom, true);
    ASSERT_TRUE(music);
    EXPECT_FALSE(music->audioListener->gameObject().activeSelf()) << "off as the audio wakes in this game";
    EXPECT_EQ(CoreGame::Locator<CoreMusic>::Instance(), music.Get());
    root->finishInit = true;
    Step(2);
    EXPECT_FALSE(music->audioListener->enabled()) << "the splash disables it after its road";
}
