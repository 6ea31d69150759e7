/*
 * Runs the user-name popup, the UI root and the store link against a real engine loop, with
 * settings and preferences held by the fixture. Calls go in through the wrapper, which finds the
 * UI root and has it show a pooled popup. Objects are built or destroyed first and the engine is
 * stepped afterwards, so the checks see the state once that frame has run.
 */
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/os/Os.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "services/ui/CoreChangeUserName.h"
#include "services/ui/CoreUI.h"
#include "services/ui/MainModuleWrapper.h"
#include "tests/services/ServicesFixture.h"

using namespace engine;
using CoreGame::CoreChangeUserName;
using CoreGame::CoreUI;
using Script::KestrinModule::Scripts::MainModuleWrapper;

namespace {

class FrameworkTest : public ServicesFixture {
protected:
    FrameworkTest() {
        // The id has to be loaded before anything asks for the preference key, because the key is
        // "CHANGE_USERNAME" with this id appended.
        settings.LoadText(R"({"application_id": "com.example.game"})");
        wrapper = MainModuleWrapper::Build();
        Step();
    }
    MainModuleWrapper* wrapper = nullptr;
};

}  // namespace

TEST_F(FrameworkTest, UnforcedNameChangeOpensOncePerInstallation) {
    CoreUI* ui = CoreUI::Build();
    Step();
    ASSERT_EQ(CoreUI::Instance(), ui);
    EXPECT_EQ(MainModuleWrapper::ChangeUserNameKey(), "CHANGE_USERNAME" "com.example.game");

    wrapper->ChangeUserName(false);
    auto* popup = ui->safeScreen->GetComponentInChildren<CoreChangeUserName>();
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->isShow);
    EXPECT_EQ(popup->gameObject().parentObject(), ui->safeScreen.Get());
    EXPECT_EQ(prefs.GetInt("CHANGE_USERNAME" "com.example.game"), 1);
    popup->Hide();

    wrapper->ChangeUserName(false);  // later runs of the same installation
    EXPECT_FALSE(popup->isShow);
    // The second unforced call found the stored 1 and did not show the popup. The two forced calls
    // below ignore that mark, which brings the count from 1 to 3.
    EXPECT_EQ(popup->showCount, 1);

    wrapper->ChangeUserName(true);  // the edit button
    popup->Hide();
    wrapper->ChangeUserName(true);
    EXPECT_TRUE(popup->isShow);
    EXPECT_EQ(popup->showCount, 3);  // the pooled popup again
    EXPECT_EQ(prefs.GetInt("CHANGE_USERNAME" "com.example.game"), 1);
}

TEST_F(FrameworkTest, UiRootIsOneForTheRunAndSpawnsOnlyKnownTemplates) {
    CoreUI* first = CoreUI::Build();
    Step();
    // Held as a Ref and not as a plain pointer, so that it reads as empty once the duplicate root
    // has been destroyed during the step.
    Ref<CoreUI> second = CoreUI::Build();
    Step();
    EXPECT_FALSE(second);
    EXPECT_EQ(CoreUI::Instance(), first);
    EXPECT_FALSE(first->ShowObject("NoSuchPopup"));
    EXPECT_FALSE(first->Show<CoreChangeUserName>("changeusername"));  // names match exactly

    // Without a root the name change has nothing to show, and says so.
    Destroy(&first->gameObject());
    Step();
    wrapper->ChangeUserName(true);
    EXPECT_EQ(LogCount("no change-name popup to show"), 1);
}

TEST_F(FrameworkTest, StoreOpensTheMakersPageThroughTheLinkOpener) {
    std::vector<std::string> opened;
    os::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    wrapper->OpenStore();  // not set: nothing to open
    settings.LoadText(R"({"maker_store_link": "https://store.example.com/dev?id=1"})");
    wrapper->OpenStore();
    settings.LoadText(R"({"maker_store_link": "--help"})");
    wrapper->OpenStore();  // refused by the opener's check
    // The opener captures the local vector by reference, so it must be taken out before the test
    // returns.
    os::SetUrlOpener(nullptr);
    // Three calls leave one entry: the unset link and the refused one did not reach the opener.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://store.example.com/dev?id=1"}));
    EXPECT_EQ(LogCount("maker_store_link is not set"), 1);
}
