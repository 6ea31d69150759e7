#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "services/server/NakamaUserInfo.h"

namespace engine::ui {
class Button;
class InputField;
class Text;
}  // namespace engine::ui
class CoreTweenPosition;

namespace CoreGame {

// The change-name popup of the UI root: a name field filled with the current display name, OK sends
// it to the server, Cancel closes. A refusal shows the server's message in the error line until the
// field is selected again; on success the label registered as "UI_USERNAME" is refreshed.
class CoreChangeUserName : public engine::Cloneable<CoreChangeUserName> {
public:
    engine::Ref<CoreTweenPosition> tweenPosition;
    engine::Ref<engine::ui::Text> txtError;
    engine::Ref<engine::ui::InputField> username;
    engine::Ref<engine::ui::Button> buttonOk;
    engine::Ref<engine::ui::Button> buttonCancel;
    std::shared_ptr<Script::KestrinModule::Scripts::UserInfo> userInfo;

    bool isShow = false;
    int showCount = 0;

    // The popup in use, shown: the registered one, else a new one from the UI root; null (logged)
    // when there is neither.
    static CoreChangeUserName* Open();

    void Awake() override;
    void Start() override;

    // Slides in and fills the field with the current display name.
    engine::Task<> Show();
    // Sends the field's text as it stands as the new name (bound to OK).
    engine::Task<> ChangeDisplayName();
    void Cancel() { Hide(); }
    // Slides out; the popup goes back to its pool at the end of the slide.
    void Hide();

private:
    void ShowError(const std::string& message);
    bool sending_ = false;
};

}  // namespace CoreGame
