/*
 * Drives the sign-in screen: its buttons start an e-mail or a device sign-in, and the reply either
 * leads on or puts the server's message on the error banner. Start binds the buttons and copies
 * saved state into the fields and toggles. SignIn and QuickPlay make an authentication object,
 * await it and pass the reply to OnReply, which sets `failure` and, given a session, calls
 * LeaveForHub. PlayAsGuest wraps QuickPlay and reads `failure` to choose between staying and
 * offline play. The screen may be destroyed during an await, so the coroutines test their own Ref
 * before touching members again.
 */
#include "services/ui/CoreLogin.h"

#include <exception>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/os/CredentialStore.h"
#include "engine/store/Prefs.h"
#include "engine/ui/CanvasGroup.h"
#include "services/server/CoreConstans.h"
#include "services/root/MainModule.h"
#include "services/server/NakamaAuthentication.h"
#include "services/ui/CoreSignup.h"

namespace CoreGame::Loading {

using Script::KestrinModule::Scripts::MainModule;
using Script::KestrinModule::Scripts::NakamaAuthentication;
using Script::KestrinModule::Scripts::OfflineReason;
using Script::KestrinModule::Scripts::OfflineReasonOf;
using Script::KestrinModule::Scripts::Response;

// A label without a canvas group still gets its text, but its visibility stays as it was. An empty
// string counts as text and shows the banner; only nullopt hides it.
void ShowErrorBanner(engine::ui::Text* label, const std::optional<std::string>& text) {
    if (!label) return;
    if (text) label->text = *text;
    auto* group = label->gameObject().GetComponent<engine::ui::CanvasGroup>();
    if (!group) return;
    group->alpha = text ? 1.0f : 0.0f;
    group->blocksRaycasts = text.has_value();
    group->interactable = text.has_value();
}

namespace {

// A fresh authentication object on the root's client; none (logged) before the root has one.
std::unique_ptr<NakamaAuthentication> OwnAuthentication(const char* what) {
    const MainModule* root = MainModule::Instance();
    if (!root || !root->NakamaClient()) {
        engine::Log::Warning(std::string(what) + ": no game-server client");
        return nullptr;
    }
    return std::make_unique<NakamaAuthentication>(*root->NakamaClient());
}

// Needs a reply that holds a session; OnReply calls it only after testing for one.
void LogAccount(const Response& r) { engine::Log::Info(r.session->userId + "-" + r.session->userName); }

}  // namespace

void CoreLogin::Awake() { ShowError(std::nullopt); }

void CoreLogin::Start() {
    tweenPosition = GetComponent<CoreTweenPosition>();
    const engine::Ref<CoreLogin> self(this);
    // Listeners hold a Ref, not `this`, so a click that comes after the screen is destroyed finds
    // it empty and does nothing.
    auto bind = [self](engine::ui::Button* b, auto fn) {
        if (b) b->onClick.AddListener([self, fn] {
            if (self) fn(*self.Get());
        });
    };
    bind(buttonLogin.Get(), [](CoreLogin& l) { l.SignIn(); });
    bind(buttonQuickPlay.Get(), [](CoreLogin& l) { l.PlayAsGuest(); });
    bind(buttonSignup.Get(), [](CoreLogin& l) { l.SignUp(); });

    // A device sign-in saves no e-mail or password: the fields are emptied then.
    if (const auto saved = CoreGame::CoreConstans::LoadSaveData(); saved && CoreGame::CoreConstans::isRemember())
        PrepairLogin(saved->email.value_or(""), saved->pass.value_or(""));
    // The stored state first, the handlers after, so that setting it writes nothing.
    if (remember) {
        remember->SetIsOnWithoutNotify(CoreGame::CoreConstans::isRemember());
        remember->onValueChanged.AddListener([self](bool on) {
            if (self) self->RememberAction(on);
        });
    }
    if (autoLogin) {
        autoLogin->SetIsOnWithoutNotify(CoreGame::CoreConstans::isAutoLogin());
        autoLogin->onValueChanged.AddListener([self](bool on) {
            if (self) self->AutoLoginAction(on);
        });
    }
}

void CoreLogin::Show() {
    if (tweenPosition) tweenPosition->Show();
}

void CoreLogin::Hide() {
    if (tweenPosition) tweenPosition->Hide();
}

void CoreLogin::SignUp() {
    if (coreSignup) coreSignup->Show();
    Hide();
}

void CoreLogin::ShowError(const std::optional<std::string>& text) { ShowErrorBanner(error.Get(), text); }

namespace {
// With neither toggle on, a kept password has no more reason to be kept.
void ForgetPasswordUnlessAsked() {
    // Reads both preferences back, so the toggle handlers must store the new value before they
    // call this. With remember at 0 and auto-login at 1 the credentials stay; switching auto-login
    // to 0 then clears them.
    if (!CoreGame::CoreConstans::isRemember() && !CoreGame::CoreConstans::isAutoLogin())
        engine::os::credentials::Clear();
}
}  // namespace

void CoreLogin::RememberAction(bool on) {
    engine::Prefs::Current().SetInt(CoreGame::CoreConstans::REMEMBER, on ? 1 : 0);
    ForgetPasswordUnlessAsked();
}

void CoreLogin::AutoLoginAction(bool on) {
    engine::Prefs::Current().SetInt(CoreGame::CoreConstans::AUTOLOGIN, on ? 1 : 0);
    ForgetPasswordUnlessAsked();
}

void CoreLogin::PrepairLogin(const std::string& e, const std::string& p) {
    if (email) email->SetText(e);
    if (pw) pw->SetText(p);
}

// `left_` is set before the callback runs and nothing here clears it, so an e-mail and a
// quick-play sign-in that both succeed open the hub once.
void CoreLogin::LeaveForHub() {
    if (left_) return;  // a second reply after the first has led on
    left_ = true;
    Hide();
    if (openPlayHub) openPlayHub();
}

// A session leads on; a server error reply is logged and shown, and the screen stays.
bool CoreLogin::OnReply(const Response& r, bool logAccount) {
    // A session wins over an error in the same reply. A reply with neither gives none, shows no
    // banner and makes OnReply return false, so the screen stays.
    failure = r.session || !r.apiResponseException ? OfflineReason::none
                                                   : OfflineReasonOf(*r.apiResponseException);
    if (r.session) {
        if (logAccount) LogAccount(r);
        LeaveForHub();
        return true;
    }
    if (r.apiResponseException) {
        engine::Log::Info(r.apiResponseException->message);
        ShowError(r.apiResponseException->message);
    }
    return false;
}

engine::Task<bool> CoreLogin::SignIn() {
    const engine::Ref<CoreLogin> self(this);
    // As typed: the server judges them.
    std::string e = email ? email->text() : std::string();
    std::string p = pw ? pw->text() : std::string();
    // Held in the coroutine's frame, so the object lives until the awaited call has ended.
    auto own = OwnAuthentication("E-mail sign-in");
    if (!own) co_return false;
    Response r;
    try {
        r = co_await own->AuthenticateWithEmail(std::move(e), std::move(p), "", false);
    } catch (const std::exception& ex) {
        // A thrown failure goes to the log and to `failure` only; the banner is for errors that
        // came inside a reply.
        engine::Log::Warning(std::string("E-mail sign-in failed: ") + ex.what());
        if (self) self->failure = OfflineReasonOf(ex);
        co_return false;
    }
    // A reply that comes after the screen is gone counts as false and goes unhandled.
    co_return self && self->OnReply(r, true);
}

engine::Task<bool> CoreLogin::QuickPlay() {
    const engine::Ref<CoreLogin> self(this);
    auto own = OwnAuthentication("Quick play");
    if (!own) co_return false;
    Response r;
    try {
        r = co_await own->AuthenticateDeviceAsync();
    } catch (const std::exception& ex) {
        engine::Log::Warning(std::string("Quick play sign-in failed: ") + ex.what());
        if (self) self->failure = OfflineReasonOf(ex);
        co_return false;
    }
    co_return self && self->OnReply(r, false);
}

engine::Task<> CoreLogin::PlayAsGuest() {
    const engine::Ref<CoreLogin> self(this);
    const bool onward = co_await QuickPlay();
    if (!self || onward) co_return;
    // The three listed reasons hide the screen first, then hand `failure` to the callback. With no
    // callback set the screen stays up, since nothing else would take its place.
    switch (self->failure) {
        case OfflineReason::noAnswer:
        case OfflineReason::keyRefused:
        case OfflineReason::noSecureConnection:
            if (self->playOffline) {
                self->Hide();
                self->playOffline(self->failure);
            }
            break;
        default: break;  // the server's own refusal stays on the banner
    }
}

}  // namespace CoreGame::Loading
