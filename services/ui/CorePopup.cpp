#include "services/ui/CorePopup.h"

#include "engine/core/Pool.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "services/ui/ServicesLook.h"
#include "toolkit/base/Locator.h"

namespace CoreGame::Loading {

using namespace engine;
namespace look = ServicesLook;

void CorePopup::Awake() { CoreGame::Locator<CorePopup>::Set(this); }

void CorePopup::Show(const std::string& titleText, const std::string& contentText,
                     const std::vector<ConfirmPopup>& list) {
    if (title) title->text = titleText;
    if (content) content->text = contentText;
    if (buttonPrefab && buttonPanel) {
        for (const ConfirmPopup& entry : list) {
            GameObject* go = Pools::Get(kButtonPool).Spawn(buttonPrefab->gameObject(), &buttonPanel->transform());
            go->transform().SetLocalPositionAndRotation({0, 0, 0}, {0, 0, 0});
            go->SetActive(true);
            auto* button = go->GetComponent<ui::Button>();
            if (auto* caption = go->GetComponentInChildren<ui::Text>(true)) caption->text = entry.Title;
            // The first button is the one the dialog offers; the rest step back.
            if (auto* img = go->GetComponent<ui::Image>())
                img->color = buttons.empty() ? look::kPrimary : look::kSecondary;
            if (entry.action) button->onClick.AddListener(entry.action);
            buttons.emplace_back(button);
        }
    }
    if (tweenPosition) tweenPosition->Show();
    isShow = true;
}

void CorePopup::Hide(std::function<void()> action) {
    if (tweenPosition) {
        tweenPosition->Hide(std::move(action));
    } else if (action) {
        action();
    }
    isShow = false;
    Clear();
}

void CorePopup::Clear() {
    for (auto& ref : buttons) {
        if (ui::Button* b = ref.Get()) {
            b->onClick.RemoveAllListeners();
            if (!Pools::Despawn(&b->gameObject())) Destroy(&b->gameObject());
        }
    }
    buttons = {};
}

GameObject* BuildDialog(GameObject* parent) {
    auto* root = look::MakeRect("Dialog", parent, {0, 0});
    root->Stretch();
    GameObject* go = &root->gameObject();
    auto* popup = go->AddComponent<CorePopup>();
    auto* slider = go->AddComponent<CoreTweenPosition>();
    slider->moveX = true;
    popup->tweenPosition = slider;

    look::MakeDimmer(go);
    GameObject* panel = &look::MakePanel("Panel", go, {920, 680})->gameObject();
    popup->title = look::MakeLabel("Title", panel, "", look::kTitleSize, true, {840, 110}, {0, 235});
    popup->content = look::MakeLabel("Content", panel, "", look::kBodySize, false, {840, 260}, {0, 40});

    auto* row = look::MakeRect("Buttons", panel, {860, 120}, {0, -235});
    auto* grid = row->gameObject().AddComponent<ui::GridLayout>();
    grid->cellSize = {400, 120};
    grid->spacing = {28, 24};
    grid->childAlignment = TextAnchor::MiddleCenter;
    grid->constraint = ui::GridLayout::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    popup->buttonPanel = &row->gameObject();

    auto* prefab = look::MakeButton("Button", go, "", {400, 120});
    prefab->gameObject().SetActive(false);
    popup->buttonPrefab = prefab;
    return go;
}

}  // namespace CoreGame::Loading
