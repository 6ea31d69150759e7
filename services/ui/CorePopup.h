#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/ui/CoreTweenPosition.h"

namespace CoreGame::Loading {

// One button of the dialog: its caption and what a click does (none: nothing).
struct ConfirmPopup {
    std::string Title;
    std::function<void()> action;
};

// The generic dialog: a title, a text and a row of buttons drawn from a pool. It registers itself
// in CoreGame::Locator when it wakes. A click runs the button's action and nothing else: the
// dialog does not close itself; an action that leads on calls Hide with its follow-up.
class CorePopup : public engine::Cloneable<CorePopup> {
public:
    static constexpr const char* kButtonPool = "DialogButton";

    engine::Ref<CoreTweenPosition> tweenPosition;
    engine::Ref<engine::ui::Text> title;
    engine::Ref<engine::ui::Text> content;
    engine::Ref<engine::GameObject> buttonPanel;
    engine::Ref<engine::ui::Button> buttonPrefab;
    std::vector<engine::Ref<engine::ui::Button>> buttons;  // on show, in list order
    bool isShow = false;

    void Awake() override;
    // Adds one button per entry after any still listed (hide first to start afresh), slides in.
    void Show(const std::string& titleText, const std::string& contentText, const std::vector<ConfirmPopup>& list);
    // Slides out and removes the buttons at once; `action` runs when the slide has ended.
    void Hide(std::function<void()> action = nullptr);
    // Returns every button to the pool without its listeners.
    void Clear();
    bool IsShow() const { return isShow; }
};

// The "Dialog" template: a dimmer over its parent and a centred panel with title, text and buttons.
engine::GameObject* BuildDialog(engine::GameObject* parent);

}  // namespace CoreGame::Loading
