/*
 * Drives the change-name popup from opening, through the account calls, to its return to the pool.
 * Open finds or spawns the popup and starts Show, which fills the name field once the account read
 * returns. OK runs ChangeDisplayName, which ends in Hide or in ShowError. Both coroutines hold a
 * Ref and test it after their await, since the popup may be gone by then.
 */
#include "services/ui/CoreChangeUserName.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Pool.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "services/ui/CoreTweenPosition.h"
#include "services/ui/CoreUI.h"
#include "services/ui/DeviceAccount.h"
#include "services/ui/MarkrefName.h"
#include "services/ui/UserNameUI.h"
#include "toolkit/base/Locator.h"
#include "toolkit/base/MarkRef.h"

namespace CoreGame {

using Script::KestrinModule::Scripts::Response;

CoreChangeUserName* CoreChangeUserName::Open() {
    CoreChangeUserName* popup = Locator<CoreChangeUserName>::Instance();
    if (!popup || !popup->gameObject().activeInHierarchy()) {
        // Parked in its pool (or never made): the UI root spawns it, reusing the parked one.
        CoreUI* ui = CoreUI::Instance();
        // If the spawn fails, a registered but inactive popup is kept, and Show activates it.
        if (CoreChangeUserName* spawned = ui ? ui->Show<CoreChangeUserName>("ChangeUserName") : nullptr) popup = spawned;
    }
    if (!popup) {
        engine::Log::Warning("no change-name popup to show");
        return nullptr;
    }
    // Not awaited: the caller gets the popup at once, and the name arrives in the field later.
    popup->Show();
    return popup;
}

void CoreChangeUserName::Awake() { Locator<CoreChangeUserName>::Set(this); }

void CoreChangeUserName::Start() {
    if (txtError) txtError->gameObject().SetActive(false);
    if (buttonOk) buttonOk->onClick.AddListener([self = engine::Ref<CoreChangeUserName>(this)] {
        if (self) self->ChangeDisplayName();
    });
    if (buttonCancel) buttonCancel->onClick.AddListener([self = engine::Ref<CoreChangeUserName>(this)] {
        if (self) self->Cancel();
    });
    if (username) username->onSelect.AddListener([self = engine::Ref<CoreChangeUserName>(this)] {
        if (self && self->txtError) {
            self->txtError->text.clear();
            self->txtError->gameObject().SetActive(false);
        }
    });
}

engine::Task<> CoreChangeUserName::Show() {
    engine::Ref<CoreChangeUserName> self(this);
    if (!gameObject().activeSelf()) gameObject().SetActive(true);
    isShow = true;
    ++showCount;
    if (tweenPosition) tweenPosition->Show();
    std::shared_ptr<Script::KestrinModule::Scripts::NakamaUserInfo> account = DeviceAccountInfo();
    // Stays null both without an account and after a failed read; either way the field keeps its
    // text and the popup stays open.
    std::shared_ptr<Script::KestrinModule::Scripts::UserInfo> user;
    try {
        if (account) user = co_await account->GetUserInfo();
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("change name: account read failed: ") + e.what());
    }
    if (!self) co_return;
    if (!user) {
        engine::Log::Warning("change name: no account to show");
        co_return;
    }
    self->userInfo = user;
    if (self->username) self->username->SetText(user->displayName);
}

engine::Task<> CoreChangeUserName::ChangeDisplayName() {
    if (sending_) co_return;  // one request at a time
    engine::Ref<CoreChangeUserName> self(this);
    const std::string name = username ? username->text() : std::string();
    std::shared_ptr<Script::KestrinModule::Scripts::NakamaUserInfo> account = DeviceAccountInfo();
    std::optional<Response> reply;
    sending_ = true;
    try {
        if (account) reply = co_await account->UpdateDisplayName(name);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("change name: request failed: ") + e.what());
    }
    if (!self) co_return;
    // Cleared ahead of every exit below, so a refused name can be corrected and sent again.
    self->sending_ = false;
    // No reply means there was no account or the request threw: the popup closes without an error
    // line, while a refusal below keeps it open.
    if (!reply) {
        self->Hide();
        co_return;
    }
    // A reply without a session counts as refused even when it carries no exception; the error
    // line is then empty.
    if (reply->apiResponseException || !reply->session) {
        self->ShowError(reply->apiResponseException ? reply->apiResponseException->message : std::string());
        co_return;
    }
    self->Hide();
    if (engine::GameObject* label = MarkRef::Find(MarkrefName::UI_USERNAME))
        if (auto* ui = label->GetComponent<UserNameUI>()) ui->UpdateUsername();
}

void CoreChangeUserName::ShowError(const std::string& message) {
    engine::Log::Info("change name refused: " + message);
    if (!txtError) return;
    txtError->text = message;
    txtError->gameObject().SetActive(true);
}

void CoreChangeUserName::Hide() {
    isShow = false;
    auto park = [self = engine::Ref<CoreChangeUserName>(this)] {
        if (!self || self->isShow) return;  // shown again meanwhile
        // A popup the pools do not take back is switched off instead, so it disappears either way.
        if (!engine::Pools::Despawn(&self->gameObject())) self->gameObject().SetActive(false);
    };
    // A missing tween, or one that moves on neither axis, parks the popup directly instead of
    // relying on a callback.
    if (tweenPosition && (tweenPosition->moveX || tweenPosition->moveY)) {
        bool once = false;
        // The mutable lambda keeps its own copy of `once`, so if the tween calls it again, only
        // the first call parks.
        tweenPosition->Hide([park, once]() mutable {
            if (!once) park();
            once = true;
        });
    } else {
        park();
    }
}

}  // namespace CoreGame
