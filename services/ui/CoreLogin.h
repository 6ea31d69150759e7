#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "services/server/OfflineReason.h"
#include "services/server/Response.h"
#include "services/ui/CoreTweenPosition.h"

namespace CoreGame::Loading {

class CoreSignup;

// The launcher's login screen: e-mail and password, remember and auto-login toggles, quick play
// (a device sign-in) and the way to the sign-up screen. Its sign-ins run on authentication objects
// of their own, so the start-up root's device session is untouched; what stays is the saved sign-in.
class CoreLogin : public engine::Cloneable<CoreLogin> {
public:
    engine::Ref<engine::ui::Button> buttonLogin;
    engine::Ref<engine::ui::Button> buttonSignup;
    engine::Ref<engine::ui::Button> buttonQuickPlay;
    engine::Ref<engine::ui::InputField> email;
    engine::Ref<engine::ui::InputField> pw;
    engine::Ref<CoreTweenPosition> tweenPosition;  // taken from the screen's own object at start
    engine::Ref<engine::ui::Text> error;           // its object carries a canvas group
    engine::Ref<engine::ui::Toggle> remember;
    engine::Ref<engine::ui::Toggle> autoLogin;
    engine::Ref<CoreSignup> coreSignup;
    std::function<void()> openPlayHub;  // the way on after a sign-in (scene data)
    // The way into the game when "Play as guest" finds no server that can sign anyone in (nothing
    // answering, the game's key refused, no secure connection); the launcher's offline road.
    std::function<void(Script::KestrinModule::Scripts::OfflineReason)> playOffline;
    // Why the last sign-in of this screen did not lead on (none when it did, or nothing failed).
    Script::KestrinModule::Scripts::OfflineReason failure = Script::KestrinModule::Scripts::OfflineReason::none;

    void Awake() override;
    void Start() override;

    void Show();
    void Hide();
    // E-mail sign-in with the fields as typed; true when it led on to the play hub.
    engine::Task<bool> SignIn();
    // Device sign-in; true when it led on to the play hub.
    engine::Task<bool> QuickPlay();
    // The quick-play button: a device sign-in, and offline into the game when the server itself
    // can't be used, so that a player is never left on this screen with every way refused.
    engine::Task<> PlayAsGuest();
    void SignUp();
    // The banner with `text`, or hidden (keeping its last text) with none.
    void ShowError(const std::optional<std::string>& text);
    void RememberAction(bool on);
    void AutoLoginAction(bool on);
    void PrepairLogin(const std::string& email, const std::string& pw);

private:
    bool OnReply(const Script::KestrinModule::Scripts::Response& r, bool logAccount);
    void LeaveForHub();
    bool left_ = false;
};

// The error banner of the launcher screens: shown, it is opaque and catches the pointer; hidden, it
// is clear and lets the pointer through.
void ShowErrorBanner(engine::ui::Text* label, const std::optional<std::string>& text);

}  // namespace CoreGame::Loading
