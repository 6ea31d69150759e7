#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "services/ui/MarkrefName.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace CoreGame {

// A label with the device account's display name, found under its lookup name ("UI_USERNAME") while
// it lives. Its edit button opens the change-name popup; starting it opens the popup once per
// installation.
class UserNameUI : public engine::Cloneable<UserNameUI> {
public:
    std::string objectName = MarkrefName::UI_USERNAME;
    engine::Ref<engine::ui::Text> txtUserName;
    engine::Ref<engine::ui::Button> editUsername;  // may be absent

    void Awake() override;
    void Start() override;

    // Rereads the account and shows its display name; the label keeps its text when there is none.
    engine::Task<> UpdateUsername();
    void ChangeUsername();
};

}  // namespace CoreGame
