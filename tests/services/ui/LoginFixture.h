#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/scenes/LoginSceneData.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "services/root/MainModule.h"
#include "services/ui/CoreLogin.h"
#include "services/ui/CoreSignup.h"
#include "tests/services/ui/ClickOn.h"
#include "tests/services/ui/OnlineFixture.h"
#include "toolkit/ui/UiKit.h"

inline constexpr const char* kEmailSignIn = "POST /v2/account/authenticate/email";
inline constexpr const char* kDeviceSignIn = "POST /v2/account/authenticate/device";
inline constexpr const char* kAccountWrite = "PUT /v2/account";

// The launcher's login and sign-up screens as the game builds them, over the start-up root signed in
// on the fake server. The hub's way in is counted.
class LoginScreens : public OnlineFixture {
protected:
    ~LoginScreens() override {
        if (root) engine::Destroy(&root->gameObject());
        Step();
    }
    // Builds the screens and, unless told otherwise, waits for the root's chain and slides the login
    // screen in.
    void Open(bool show = true, bool waitForChain = true) {
        engine::SceneManager::Register({"Launcher", 0, [this](engine::Scene&) {
                                    engine::GameObject* canvas = uikit::MakeCanvas("Canvas", 0);
                                    login = BuildLoginScreens(canvas, [this] { ++hubOpened; });
                                    signup = login->coreSignup;
                                    if (sceneData) sceneData(*login);
                                }});
        engine::SceneManager::Register({"Loading", 1, [](engine::Scene&) { engine::GameObject::Create("Boot Marker"); }});
        ASSERT_TRUE(engine::SceneManager::LoadScene(0));
        Script::KestrinModule::Scripts::MainModule::OnRuntimeMethodLoad();
        root = Script::KestrinModule::Scripts::MainModule::Instance();
        ASSERT_TRUE(root);
        if (!waitForChain) return;
        ASSERT_TRUE(Until([this] { return root->chainEnded; }));
        ASSERT_TRUE(root->finishInit);
        if (!show) return;
        login->Show();
        Settle();
        fake.ClearRequests();
    }
    // Lets the slides end.
    void Settle() { Step(static_cast<int>(0.5f / kStep)); }
    // A click, and the frame after the one that delivers it.
    void Click(const engine::Component* c) {
        PressAndRelease(app, c->gameObject());
        Frame();
        Frame();
    }
    // Frames until the hub has been opened `hubs` times in all (3 s at most).
    bool Answered(int hubs) {
        return Until([&] { return hubOpened >= hubs; }, 3.0);
    }
    static bool Shown(const engine::ui::Text* error) {
        return error->gameObject().GetComponent<engine::ui::CanvasGroup>()->alpha == 1.0f;
    }
    bool InGame() const { return engine::GameObject::Find("Boot Marker") != nullptr; }
    void Fill(const std::string& user, const std::string& mail, const std::string& cmail, const std::string& pass,
              const std::string& cpass) {
        signup->username->SetText(user);
        signup->email->SetText(mail);
        signup->cemail->SetText(cmail);
        signup->pw->SetText(pass);
        signup->cpw->SetText(cpass);
    }
    // Signs up through the fake directly, so the login has an account to find.
    void MakeAccount(const std::string& mail, const std::string& pass) {
        login->SignUp();
        Settle();
        Fill("someone", mail, mail, pass, pass);
        Click(signup->buttonCreate.Get());
        ASSERT_TRUE(Answered(1));
        hubOpened = 0;
        fake.ClearRequests();
    }

    // The run ends; the preferences stay for the next start.
    void Restart() {
        if (root) engine::Destroy(&root->gameObject());
        Step();
        engine::SceneManager::Clear();
        hubOpened = 0;
    }
    // Reset between cases of one test.
    void Close() {
        Restart();
        prefs.DeleteAll();
    }

    std::function<void(CoreGame::Loading::CoreLogin&)> sceneData;  // what the scene gives the screen before it starts
    engine::Ref<CoreGame::Loading::CoreLogin> login;
    engine::Ref<CoreGame::Loading::CoreSignup> signup;
    engine::Ref<Script::KestrinModule::Scripts::MainModule> root;
    int hubOpened = 0;
};

