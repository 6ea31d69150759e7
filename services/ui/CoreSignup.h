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
#include "services/ui/CoreTweenPosition.h"

namespace CoreGame::Loading {

class CoreLogin;

// The launcher's sign-up screen: user name, e-mail twice, password twice. Only emptiness and the
// two confirmations are checked here; the game server judges the rest and its message is shown.
class CoreSignup : public engine::Cloneable<CoreSignup> {
public:
    static constexpr const char* kBadUserName = "username not correct";
    static constexpr const char* kBadEmail = "email not correct";
    static constexpr const char* kBadPassword = "password not correct";

    engine::Ref<engine::ui::InputField> username;
    engine::Ref<engine::ui::InputField> email;
    engine::Ref<engine::ui::InputField> cemail;
    engine::Ref<engine::ui::InputField> pw;
    engine::Ref<engine::ui::InputField> cpw;
    engine::Ref<engine::ui::Text> error;  // its object carries a canvas group
    engine::Ref<engine::ui::Button> buttonCreate;
    engine::Ref<engine::ui::Button> buttonCancel;
    engine::Ref<CoreTweenPosition> tweenPosition;  // taken from the screen's own object at start
    engine::Ref<CoreLogin> coreLogin;
    std::function<void()> openPlayHub;  // the way on after a sign-up (scene data)

    void Start() override;

    void Show();
    void Hide();
    void Cancel();
    // Checks the fields, creates the account and gives the device account its name; true when it led
    // on to the play hub.
    engine::Task<bool> CreateAccount();
    void ShowError(const std::optional<std::string>& text);
    // Exact, case-sensitive equality.
    static bool ValidateString(const std::string& a, const std::string& b);

private:
    // The first failing check's message, none when all pass.
    std::optional<std::string> Validate() const;
    bool left_ = false;
};

}  // namespace CoreGame::Loading
