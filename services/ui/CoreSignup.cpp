/*
 * Runs the sign-up form from button click to play hub. Start wires the buttons and fields; a click
 * on create starts CreateAccount, which stops at the first message from Validate, then asks the
 * server for the account, tries to rename the device account and finally leaves the screen. Cancel
 * goes back to the login screen instead. CreateAccount waits on the server twice, so the screen
 * may be gone when it resumes, and left_ lets it lead on only once.
 */
#include "services/ui/CoreSignup.h"

#include <exception>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "services/root/MainModule.h"
#include "services/server/NakamaAuthentication.h"
#include "services/server/NakamaUserInfo.h"
#include "services/ui/CoreLogin.h"

namespace CoreGame::Loading {

using Script::KestrinModule::Scripts::MainModule;
using Script::KestrinModule::Scripts::NakamaAuthentication;
using Script::KestrinModule::Scripts::NakamaUserInfo;
using Script::KestrinModule::Scripts::Response;

void CoreSignup::Start() {
    tweenPosition = GetComponent<CoreTweenPosition>();
    // The listeners capture this Ref rather than the bare pointer, so a click that comes after the
    // screen has gone does nothing.
    const engine::Ref<CoreSignup> self(this);
    if (buttonCreate) buttonCreate->onClick.AddListener([self] {
        if (self) self->CreateAccount();
    });
    if (buttonCancel) buttonCancel->onClick.AddListener([self] {
        if (self) self->Cancel();
    });
    ShowError(std::nullopt);
    for (auto* field : {username.Get(), email.Get(), cemail.Get(), pw.Get(), cpw.Get()}) {
        if (field) field->onSelect.AddListener([self] {
            if (self) self->ShowError(std::nullopt);
        });
    }
}

void CoreSignup::Show() {
    if (tweenPosition) tweenPosition->Show();
}

void CoreSignup::Hide() {
    if (tweenPosition) tweenPosition->Hide();
}

void CoreSignup::Cancel() {
    if (coreLogin) coreLogin->Show();
    Hide();
}

void CoreSignup::ShowError(const std::optional<std::string>& text) { ShowErrorBanner(error.Get(), text); }

bool CoreSignup::ValidateString(const std::string& a, const std::string& b) { return a == b; }

// Empty fields are tested before the confirmations, so an empty password is reported even when the
// two e-mails differ. An empty confirmation needs no test of its own: it cannot equal the
// non-empty field it repeats. A missing field reads as empty.
std::optional<std::string> CoreSignup::Validate() const {
    auto text = [](const engine::Ref<engine::ui::InputField>& f) { return f ? f->text() : std::string(); };
    if (text(username).empty()) return kBadUserName;
    if (text(email).empty()) return kBadEmail;
    if (text(pw).empty()) return kBadPassword;
    if (!ValidateString(text(email), text(cemail))) return kBadEmail;
    if (!ValidateString(text(pw), text(cpw))) return kBadPassword;
    return std::nullopt;
}

engine::Task<bool> CoreSignup::CreateAccount() {
    const engine::Ref<CoreSignup> self(this);
    if (auto bad = Validate()) {
        ShowError(*bad);
        co_return false;
    }
    MainModule* root = MainModule::Instance();
    if (!root || !root->NakamaClient()) {
        engine::Log::Warning("Sign-up: no game-server client");
        co_return false;
    }
    NakamaAuthentication own(*root->NakamaClient());
    Response r;
    try {
        // These three fields can be dereferenced because Validate gives a message when one of them
        // is missing.
        r = co_await own.AuthenticateWithEmail(email->text(), pw->text(), username->text(), true);
    } catch (const std::exception& ex) {
        engine::Log::Warning(std::string("Sign-up failed: ") + ex.what());
        co_return false;
    }
    if (!self) co_return false;
    if (!r.session) {
        if (r.apiResponseException) self->ShowError(r.apiResponseException->message);
        co_return false;
    }
    engine::Log::Info(r.session->userId + "-" + r.session->userName);

    // The device account takes the new account's name. The server refuses a user name that another
    // account holds, and the new account holds this one, so a refusal is expected: it is logged and
    // the way on goes on, the device account keeping its own name.
    root = MainModule::Instance();
    // The root is looked up again, since the pointer taken before the wait may no longer hold.
    if (root && root->NakamaAuthentication() && root->NakamaClient()) {
        NakamaUserInfo device(root->NakamaAuthentication(), *root->NakamaClient());
        try {
            auto renamed = co_await device.UpdateDisplayName(r.session->userName);
            if (renamed && renamed->apiResponseException)
                engine::Log::Info("Device account keeps its name: " + renamed->apiResponseException->message);
        } catch (const std::exception& ex) {
            engine::Log::Warning(std::string("Device account rename failed: ") + ex.what());
        }
    }
    // Two clicks can have two sign-ups under way. No wait lies between this test and setting the
    // flag, so only the first to arrive opens the hub and the other returns false.
    if (!self || self->left_) co_return false;
    self->left_ = true;
    self->Hide();
    if (self->openPlayHub) self->openPlayHub();
    co_return true;
}

}  // namespace CoreGame::Loading
