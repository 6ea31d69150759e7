/*
 * Shows the account's display name on a label. Awake makes the object findable; Start begins the
 * first read, hooks up the edit button and calls the wrapper. The read is a coroutine, so the name
 * may arrive after Start has returned.
 */
#include "services/ui/UserNameUI.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/ui/DeviceAccount.h"
#include "services/ui/MainModuleWrapper.h"
#include "toolkit/base/Locator.h"
#include "toolkit/base/MarkRef.h"

namespace CoreGame {

using Script::KestrinModule::Scripts::MainModuleWrapper;

void UserNameUI::Awake() {
    gameObject().name = objectName;
    if (!gameObject().GetComponent<MarkRef>()) gameObject().AddComponent<MarkRef>();
}

void UserNameUI::Start() {
    UpdateUsername();
    // The listener holds a Ref, so a click after this component is gone does nothing.
    if (editUsername) editUsername->onClick.AddListener([self = engine::Ref<UserNameUI>(this)] {
        if (self) self->ChangeUsername();
    });
    if (MainModuleWrapper* wrapper = Locator<MainModuleWrapper>::Instance()) wrapper->ChangeUserName(false);
    else engine::Log::Warning("name label: no framework wrapper in this scene");
}

engine::Task<> UserNameUI::UpdateUsername() {
    // Taken before the wait, since the label may be destroyed during the read; members are touched
    // only after the check below.
    engine::Ref<UserNameUI> self(this);
    std::shared_ptr<Script::KestrinModule::Scripts::NakamaUserInfo> account = DeviceAccountInfo();
    std::shared_ptr<Script::KestrinModule::Scripts::UserInfo> user;
    try {
        if (account) user = co_await account->GetUserInfo();
    } catch (const std::exception& e) {
        // The user stays null here, so the no-account warning follows as well.
        engine::Log::Warning(std::string("name label: account read failed: ") + e.what());
    }
    if (!self) co_return;
    if (!user) {
        engine::Log::Warning("name label: no account to show");
        co_return;
    }
    if (self->txtUserName) self->txtUserName->text = user->displayName;
}

void UserNameUI::ChangeUsername() {
    if (MainModuleWrapper* wrapper = Locator<MainModuleWrapper>::Instance()) wrapper->ChangeUserName(true);
}

}  // namespace CoreGame
