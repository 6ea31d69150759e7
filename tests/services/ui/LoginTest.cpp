/*
 * Drives the login and sign-up screens with typed fields and clicks, over a fake server that
 * records requests and can be told to refuse them. A click leads to a request, and its result ends
 * in one of two places the tests can see: the error banner or the count of hub openings. Open
 * clears the recorded requests once the screen is shown, so later counts leave out the start-up
 * sign-in unless a test opens without showing. Tests that loop over cases call Close between them,
 * because preferences carry over from one start to the next.
 */
#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "app/scenes/LoginSceneData.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "services/server/CoreConstans.h"
#include "services/root/MainModule.h"
#include "services/ui/CoreLogin.h"
#include "services/ui/CoreSignup.h"
#include "services/ui/CoreSplashScreen.h"
#include "tests/services/ui/LoginFixture.h"
#include "engine/core/Transform.h"
#include "toolkit/ui/UiKit.h"

using namespace engine;
using CoreGame::CoreConstans;
using CoreGame::Loading::CoreLogin;
using CoreGame::Loading::CoreSignup;
using CoreGame::Loading::CoreSplashScreen;
using CoreGame::Loading::TypeAuthen;
using fakes::FakeGameServer;
using Script::KestrinModule::Scripts::MainModule;


TEST_F(LoginScreens, SignUpChecksEachFieldInOrderAndSendsNothingUntilAllPass) {
    Open();
    login->SignUp();
    Settle();
    struct Case {
        const char *user, *mail, *cmail, *pass, *cpass, *message;
    };
    // The rows fix the order of the checks: user name, then an empty e-mail, then an empty
    // password, and only after those the repeated e-mail. The last row shows it: its repeated
    // e-mail is wrong too, yet the password message wins.
    const Case cases[] = {
        {"", "", "", "", "", CoreSignup::kBadUserName},
        {"ann", "", "", "", "", CoreSignup::kBadEmail},
        {"ann", "a@b.c", "a@b.c", "", "", CoreSignup::kBadPassword},
        {"", "a@b.c", "a@b.c", "secret-1", "secret-1", CoreSignup::kBadUserName},
        {"ann", "a@b.c", "A@b.c", "secret-1", "secret-1", CoreSignup::kBadEmail},     // case counts
        {"ann", "a@b.c", "a@b.c ", "secret-1", "secret-1", CoreSignup::kBadEmail},    // nothing trimmed
        {"ann", "a@b.c", "a@b.c", "secret-1", "Secret-1", CoreSignup::kBadPassword},
        {"ann", "a@b.c", "a@b.c", "secret-1", "", CoreSignup::kBadPassword},
        {"ann", "a@b.c", "", "", "", CoreSignup::kBadPassword},  // the password is checked first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message + std::string(" for ") + c.user + "/" + c.mail + "/" + c.cmail + "/" + c.cpass);
        // Hides the banner left by the case before, so seeing it again proves that this click
        // raised it.
        signup->ShowError(std::nullopt);
        Fill(c.user, c.mail, c.cmail, c.pass, c.cpass);
        Click(signup->buttonCreate.Get());
        Step(5);
        EXPECT_TRUE(Shown(signup->error.Get()));
        EXPECT_EQ(signup->error->text, c.message);
    }
    EXPECT_EQ(fake.Requests().size(), 0u) << "nothing goes to the server";
    EXPECT_EQ(hubOpened, 0);

    // Selecting any field hides the error, keeping its text.
    for (const auto* field : {signup->username.Get(), signup->cpw.Get()}) {
        signup->ShowError("something");
        Click(field);
        EXPECT_FALSE(Shown(signup->error.Get()));
        EXPECT_EQ(signup->error->text, "something");
    }
}

TEST_F(LoginScreens, ASignUpCreatesTheAccountLogsTheRefusedDeviceRenameAndOpensTheHub) {
    Open();
    Click(login->buttonSignup.Get());
    Settle();
    Fill("ann", "ann@example.com", "ann@example.com", "secret-password", "secret-password");
    Click(signup->buttonCreate.Get());
    ASSERT_TRUE(Answered(1));
    EXPECT_EQ(fake.Count(kEmailSignIn), 1);
    const auto signIn = fake.Requests(kEmailSignIn).front();
    // The account is made by the e-mail sign-in call itself: create=true is what sets it apart
    // from a login, which sends create=false.
    EXPECT_NE(signIn.query.find("create=true"), std::string::npos);
    EXPECT_NE(signIn.query.find("username=ann"), std::string::npos);
    // The device account is asked to take the name, which the new account holds: refused, logged,
    // and the way on goes on.
    ASSERT_EQ(fake.Count(kAccountWrite), 1);
    // The rename must carry the token of the root's own session, which belongs to the device, and
    // not that of the account just created.
    EXPECT_EQ(fake.Requests(kAccountWrite).front().authorization, "Bearer " + root->NakamaAuthentication()->Session()->token);
    EXPECT_EQ(LogCount("Device account keeps its name: Username is already in use."), 1);
    EXPECT_FALSE(Shown(signup->error.Get()));
    EXPECT_EQ(prefs.GetInt(CoreConstans::LOGIN_TYPE), static_cast<int>(TypeAuthen::email));
    EXPECT_EQ(prefs.GetString(CoreConstans::LOGIN_USER), "ann");
    // Reaching the end of the log means that no line contains the password.
    EXPECT_EQ(log.end(), std::find_if(log.begin(), log.end(), [](const std::string& l) {
                  return l.find("secret-password") != std::string::npos;
              })) << "the password is never logged";

    // The same e-mail again: the server's message, unchanged, on the sign-up screen.
    signup->Show();
    Settle();
    // The scripted reply fixes the message text, so the check below is about the screen passing it
    // on unchanged.
    fake.SetFault(kEmailSignIn, FakeGameServer::Fault::ErrorReply, 409, "Email already in use.");
    Click(signup->buttonCreate.Get());
    ASSERT_TRUE(Until([&] { return Shown(signup->error.Get()); }));
    EXPECT_EQ(signup->error->text, "Email already in use.");
    // Still 1 from the first sign-up: the refused one did not open the hub.
    EXPECT_EQ(hubOpened, 1);
}

TEST_F(LoginScreens, ALoginSendsTheFieldsAsTypedAndShowsTheServersMessageUnchanged) {
    Open();
    // Signing up opens the hub once. The helper sets the count and the requests back to zero
    // afterwards, so an answer below belongs to a login.
    MakeAccount("bo@example.com", "pass word 1");
    login->Show();
    Settle();
    struct Case {
        const char *mail, *pass;
        const char* shown;  // none: on to the hub
    };
    // The success comes last because it opens the hub, and the two refusals before it expect a
    // count of 0.
    const Case cases[] = {
        {"", "", "Email address and password is required."},
        {"bo@example.com", "pass word 2", "Invalid credentials."},
        {"bo@example.com", "pass word 1", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mail + std::string("/") + c.pass);
        login->email->SetText(c.mail);
        login->pw->SetText(c.pass);
        fake.ClearRequests();
        Click(login->buttonLogin.Get());
        if (c.shown) {
            // The banner of the case before may still be up, so waiting for it to show would
            // succeed at once with the old message. The text has to match as well.
            ASSERT_TRUE(Until([&] { return Shown(login->error.Get()) && login->error->text == c.shown; }))
                << login->error->text;
            EXPECT_EQ(hubOpened, 0);
        } else {
            ASSERT_TRUE(Answered(1));
        }
        ASSERT_EQ(fake.Count(kEmailSignIn), 1);
        const auto q = fake.Requests(kEmailSignIn).front();
        EXPECT_NE(q.query.find("create=false"), std::string::npos);
        // The spaces in the password must arrive as typed, so the body is searched for the exact
        // JSON pair.
        EXPECT_NE(q.body.find(std::string("\"password\":\"") + c.pass + "\""), std::string::npos) << q.body;
    }
    // The banner stays until a result replaces it: a success leaves it as it was.
    EXPECT_TRUE(Shown(login->error.Get()));
}

TEST_F(LoginScreens, QuickPlaySignsTheDeviceInOrShowsTheRefusal) {
    Open();
    // Set after Open, so the root's own sign-in has succeeded and only the button's request is
    // refused.
    fake.SetFault(kDeviceSignIn, FakeGameServer::Fault::ErrorReply, 500, "Internal error.");
    Click(login->buttonQuickPlay.Get());
    ASSERT_TRUE(Until([&] { return Shown(login->error.Get()); }));
    EXPECT_EQ(login->error->text, "Internal error.");
    fake.ClearFaults();
    Click(login->buttonQuickPlay.Get());
    ASSERT_TRUE(Answered(1));
    // One refused and one accepted; the root's sign-in was cleared from the record by Open.
    EXPECT_EQ(fake.Count(kDeviceSignIn), 2);
    EXPECT_EQ(prefs.GetInt(CoreConstans::LOGIN_TYPE), static_cast<int>(TypeAuthen::device));
}

TEST_F(LoginScreens, TogglesTakeTheStoredStateSilentlyAndEachChangeWritesAtOnce) {
    struct Case {
        bool sceneOn;                            // the toggles as the scene gives them
        std::optional<int> remember, autoLogin;  // stored before the screen starts
    };
    // With nothing stored, toggles that the scene has on must go off. Stored values beat the scene
    // both ways, and a stored 2 reads as off, in each toggle once.
    for (Case c : {Case{true, {}, {}}, Case{false, 1, 2}, Case{true, 2, 1}, Case{false, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.sceneOn << " " << c.remember.value_or(-1) << "/" << c.autoLogin.value_or(-1));
        if (c.remember) prefs.SetInt(CoreConstans::REMEMBER, *c.remember);
        if (c.autoLogin) prefs.SetInt(CoreConstans::AUTOLOGIN, *c.autoLogin);
        sceneData = [&](CoreLogin& l) { l.remember->isOnInitial = l.autoLogin->isOnInitial = c.sceneOn; };
        Open();
        // Comparing an empty optional with 1 gives false, so a missing key expects the toggle off.
        EXPECT_EQ(login->remember->isOn(), c.remember == 1) << "only 1 is on";
        EXPECT_EQ(login->autoLogin->isOn(), c.autoLogin == 1);
        // Setting them at start writes nothing.
        EXPECT_EQ(prefs.HasKey(CoreConstans::REMEMBER), c.remember.has_value());
        EXPECT_EQ(prefs.HasKey(CoreConstans::AUTOLOGIN), c.autoLogin.has_value());
        // Here -1 stands for no key, which shows that starting the screen neither added a value
        // nor turned a stored 2 into 0 or 1.
        EXPECT_EQ(prefs.GetInt(CoreConstans::REMEMBER, -1), c.remember.value_or(-1));
        EXPECT_EQ(prefs.GetInt(CoreConstans::AUTOLOGIN, -1), c.autoLogin.value_or(-1));

        for (const ui::Toggle* t : {login->remember.Get(), login->autoLogin.Get()}) {
            const char* key = t == login->remember.Get() ? CoreConstans::REMEMBER : CoreConstans::AUTOLOGIN;
            // Two clicks flip the toggle and flip it back, with a write checked after each. From
            // on, the key reads 0 and then 1; from off, 1 and then 0.
            const bool was = t->isOn();
            Click(t);
            EXPECT_EQ(prefs.GetInt(key, -1), was ? 0 : 1);
            Click(t);
            EXPECT_EQ(prefs.GetInt(key, -1), was ? 1 : 0);
        }
        Close();
    }
}

TEST_F(LoginScreens, RememberEmptiesTheFieldsForASavedDeviceSignInAndLeavesThemOtherwise) {
    // The saved e-mail kind comes back only with its password from the secret service: see the
    // keyring tests of the screen.
    struct Case {
        int remember;
        std::optional<TypeAuthen> saved;
        bool emptied;
    };
    // Both conditions are needed: remember on and a saved device sign-in. Each of the other rows
    // takes one of them away and expects the scene's texts to stay.
    for (Case c : {Case{1, TypeAuthen::device, true}, Case{0, TypeAuthen::device, false}, Case{1, std::nullopt, false},
                   Case{1, TypeAuthen::email, false}}) {
        SCOPED_TRACE(testing::Message() << c.remember << "/" << (c.saved ? static_cast<int>(*c.saved) : -1));
        prefs.SetInt(CoreConstans::REMEMBER, c.remember);
        if (c.saved) prefs.SetInt(CoreConstans::LOGIN_TYPE, static_cast<int>(*c.saved));
        sceneData = [](CoreLogin& l) {
            l.email->SetText("from@the.scene");
            l.pw->SetText("scene");
        };
        Open();
        EXPECT_EQ(login->email->text(), c.emptied ? "" : "from@the.scene");
        EXPECT_EQ(login->pw->text(), c.emptied ? "" : "scene");
        Close();
    }
}

TEST_F(LoginScreens, EachLauncherRoadLeadsToItsScreen) {
    struct Case {
        TypeAuthen road;
        bool autoLogin;
        int deviceSignIns;  // with the root's own (two when refused: its account read tries again)
        bool loginShown, hub, offline;
        bool refuseQuickPlay = false;
    };
    // The sign-in counts add up from the root's own one. Quick play makes it 2; refused, it is the
    // root's, its account read's second try and quick play's, so 3. The e-mail road adds one only
    // with auto-login on, and custom adds none even with it on.
    const Case cases[] = {
        {TypeAuthen::device, false, 2, false, true, false},
        // Quick play refused with no screen to show it on: the game goes on offline.
        {TypeAuthen::device, false, 3, false, false, true, true},
        {TypeAuthen::email, false, 1, true, false, false},
        // Auto-login with the saved sign-in (the root's device one): signed in again, then the screen.
        {TypeAuthen::email, true, 2, true, false, false},
        {TypeAuthen::custom, true, 1, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.road) << " " << c.autoLogin << c.refuseQuickPlay);
        prefs.SetInt(CoreConstans::AUTOLOGIN, c.autoLogin ? 1 : 0);
        Ref<CoreSplashScreen> splash;
        // Runs while the scene is being built, after the login screen exists, so the splash has
        // its screen and notice before its first frame.
        sceneData = [&](CoreLogin& l) {
            auto* go = GameObject::Create("Splash");
            splash = go->AddComponent<CoreSplashScreen>();
            splash->type = c.road;
            splash->coreLogin = &l;
            splash->offlineNotice = GameObject::Create("Notice", &go->transform());
        };
        if (c.refuseQuickPlay) {
            // The root's sign-in meets the refusal too; its account read then signs in once more.
            fake.SetFault(kDeviceSignIn, FakeGameServer::Fault::ErrorReply, 500, "Internal error.");
        }
        // Opened without showing the login screen, so that the splash alone decides what appears.
        // This way also returns before the requests are cleared, which is why the counts include
        // the root's sign-in. Open still demands finishInit, so a refused device sign-in must not
        // stop the chain.
        Open(false);
        Step(static_cast<int>(1.0f / kStep));
        // The result is ignored, because the e-mail and custom roads lead to neither the hub nor
        // the notice and simply use up the second.
        Until([&] { return hubOpened > 0 || splash->offlineNotice->activeSelf(); }, 1.0);
        Settle();
        EXPECT_EQ(fake.Count(kDeviceSignIn), c.deviceSignIns);
        // A local x of 0 is the place the screen slides in to, so any other position means it was
        // not shown.
        EXPECT_EQ(login->transform().localPosition.x == 0.0f, c.loginShown);
        EXPECT_EQ(hubOpened, c.hub ? 1 : 0);
        EXPECT_EQ(splash->offlineNotice->activeSelf(), c.offline);
        if (c.offline) {
            // The refusal is still written to the login screen's banner, although that screen has
            // not slid in.
            EXPECT_EQ(login->error->text, "Internal error.");
            Step(static_cast<int>((splash->offlineNoticeSeconds + 0.2f) / kStep));
            EXPECT_TRUE(InGame());
        }
        // The same fake serves all the cases, so a fault or request left behind would spoil the
        // next start and its counts.
        fake.ClearFaults();
        fake.ClearRequests();
        Close();
    }
}
