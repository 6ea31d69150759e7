#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "services/server/CoreConstans.h"
#include "services/root/MainModule.h"
#include "services/ui/CoreSplashScreen.h"
#include "tests/services/ui/OnlineFixture.h"

using namespace engine;
using CoreGame::Loading::CoreSplashScreen;
using CoreGame::Loading::TypeAuthen;
using fakes::FakeGameServer;
using Script::KestrinModule::Scripts::MainModule;
using Script::KestrinModule::Scripts::OfflineReason;

namespace {

constexpr const char* kSignIn = "POST /v2/account/authenticate/device";
// The read and the write share a path and differ only in the HTTP method, which is why the method
// is part of each key.
constexpr const char* kAccountRead = "GET /v2/account";
constexpr const char* kAccountWrite = "PUT /v2/account";

// How an endpoint answers.
enum class Answer { Ok, ErrorReply, NoNetwork };

// The launcher (road device) as scene 0, a marker for the boot loading screen as scene 1, and the
// start-up root, against the fake server.
class StartupChain : public OnlineFixture {
protected:
    // The launcher's scene is loaded before the root is created, so the splash already exists when
    // the chain starts. An ASSERT here ends only this helper, not the test that called it.
    void Launch() {
        SceneManager::Register({"Launcher", 0, [this](Scene&) {
                                    auto* go = GameObject::Create("Splash");
                                    splash = go->AddComponent<CoreSplashScreen>();
                                    splash->type = TypeAuthen::device;
                                    splash->offlineNotice = GameObject::Create("Notice", &go->transform());
                                }});
        SceneManager::Register({"Loading", 1, [](Scene&) { GameObject::Create("Boot Marker"); }});
        ASSERT_TRUE(SceneManager::LoadScene(0));
        MainModule::OnRuntimeMethodLoad();
        root = MainModule::Instance();
        ASSERT_TRUE(root);
    }
    // An ErrorReply is an answer, a 500 with a message, while NoNetwork drops the connection with
    // no answer at all. Ok sets nothing, so a fault left from before would stay in force.
    void Fault(const char* endpoint, Answer a) {
        if (a == Answer::ErrorReply) fake.SetFault(endpoint, FakeGameServer::Fault::ErrorReply, 500, "Internal error.");
        if (a == Answer::NoNetwork) fake.SetFault(endpoint, FakeGameServer::Fault::Drop);
    }
    bool InGame() const { return GameObject::Find("Boot Marker") != nullptr; }

    Ref<CoreSplashScreen> splash;
    Ref<MainModule> root;
};

}  // namespace

TEST_F(StartupChain, EveryOutcomeOfSignInAndAccountReadLeavesTheGamePlayingAndLosesNothing) {
    struct Case {
        Answer signIn, accountRead;
        bool finishInit;
        int signIns, accountReads;
        OfflineReason reason;
    };
    const Case cases[] = {
        {Answer::Ok, Answer::Ok, true, 1, 1, OfflineReason::none},
        {Answer::Ok, Answer::ErrorReply, false, 1, 1, OfflineReason::serverError},
        {Answer::Ok, Answer::NoNetwork, false, 1, 1, OfflineReason::noAnswer},
        // A refused sign-in does not stop the chain; the read signs in once more, is refused too and
        // returns nothing, and the chain ends, with no session.
        {Answer::ErrorReply, Answer::Ok, true, 2, 0, OfflineReason::serverError},
        {Answer::ErrorReply, Answer::ErrorReply, true, 2, 0, OfflineReason::serverError},
        {Answer::ErrorReply, Answer::NoNetwork, true, 2, 0, OfflineReason::serverError},
        {Answer::NoNetwork, Answer::Ok, false, 1, 0, OfflineReason::noAnswer},
        {Answer::NoNetwork, Answer::ErrorReply, false, 1, 0, OfflineReason::noAnswer},
        {Answer::NoNetwork, Answer::NoNetwork, false, 1, 0, OfflineReason::noAnswer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "sign-in " << static_cast<int>(c.signIn) << ", account read "
                                        << static_cast<int>(c.accountRead));
        // An e-mail sign-in saved earlier: the root's device sign-in, whatever its outcome, keeps it.
        prefs.SetInt(CoreGame::CoreConstans::LOGIN_TYPE, static_cast<int>(TypeAuthen::email));
        prefs.SetInt("MUSIC_STATUS_KEY", 0);
        Fault(kSignIn, c.signIn);
        Fault(kAccountRead, c.accountRead);
        Launch();
        ASSERT_TRUE(Until([&] { return root->chainEnded; }));
        EXPECT_EQ(root->finishInit, c.finishInit);
        EXPECT_EQ(fake.Count(kSignIn), c.signIns);
        EXPECT_EQ(fake.Count(kAccountRead), c.accountReads);
        EXPECT_EQ(fake.Count(kAccountWrite), c.finishInit && c.accountReads ? 1 : 0)
            << "a read account sets its display name";
        EXPECT_TRUE(root->NakamaUserInfo() && root->AdmobService()) << "the services stay for the screens";

        // Into the game in every case; without finishInit through the offline notice.
        ASSERT_TRUE(Until([&] { return InGame(); }));
        EXPECT_EQ(LogCount("Start-up chain not finished: playing offline"), c.finishInit ? 0 : 1);
        EXPECT_EQ(root->offlineReason, c.reason);
        // Said once, for the terminal, whatever else failed.
        EXPECT_EQ(LogCount("; playing offline"), c.reason == OfflineReason::none ? 0 : 1);
        EXPECT_EQ(prefs.GetInt(CoreGame::CoreConstans::LOGIN_TYPE), static_cast<int>(TypeAuthen::email));
        EXPECT_EQ(prefs.GetInt("MUSIC_STATUS_KEY", 1), 0);

        // Once the server answers again, the next call signs in by itself and reads the account.
        fake.ClearFaults();
        auto read = root->NakamaUserInfo()->GetUserInfo();
        ASSERT_TRUE(Until([&] { return read.IsDone(); }));
        ASSERT_TRUE(read.Result());
        EXPECT_FALSE(read.Result()->userName.empty());

        Destroy(&root->gameObject());
        Step();
        SceneManager::Clear();
        fake.ClearRequests();
        log.clear();
    }
}

TEST_F(StartupChain, ASignInThatNeverAnswersGoesOnOfflineAfterTenSeconds) {
    fake.SetFault(kSignIn, FakeGameServer::Fault::NoReply);
    Launch();
    // 9.5 seconds stay short of the limit and 0.6 more make 10.1, so the notice must appear in
    // between. These are stepped frames without Frame()'s sleep, so the test does not take ten
    // real seconds.
    Step(static_cast<int>(9.5f / kStep));
    EXPECT_FALSE(splash->offlineNotice->activeSelf());
    EXPECT_FALSE(root->chainEnded);
    Step(static_cast<int>(0.6f / kStep));
    EXPECT_TRUE(splash->offlineNotice->activeSelf());
    Step(static_cast<int>((splash->offlineNoticeSeconds + 0.2f) / kStep));
    EXPECT_TRUE(InGame());
}
