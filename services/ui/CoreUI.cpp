/*
 * Builds the persistent UI root and spawns popups from the templates it holds. Build creates the
 * canvas, its two layers and an inactive template; ShowObject later finds that template by object
 * name and takes an instance from the pool of the same name. Awake and OnDestroy keep the shared
 * instance pointing at the one surviving root.
 */
#include "services/ui/CoreUI.h"

#include "engine/core/Pool.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/ui/CoreTweenPosition.h"
#include "services/ui/CoreChangeUserName.h"
#include "toolkit/ui/UiKit.h"

namespace CoreGame {

using namespace engine;

namespace {

// The change-name popup: a panel with a title, the name field, the error line, OK and Cancel.
void BuildChangeUserName(GameObject* tpl) {
    auto* popup = tpl->AddComponent<CoreChangeUserName>();
    auto* slider = tpl->AddComponent<CoreTweenPosition>();
    // One axis only, so the popup moves sideways and an action given to its Show or Hide runs
    // once.
    slider->moveX = true;
    popup->tweenPosition = slider;
    uikit::Dimmer(tpl, 24);
    GameObject* panel = uikit::Panel(tpl, "Panel", {0, 0}, {920, 640});
    uikit::Label(panel, "Title", "Your name", uikit::kTitleSize, true, {0.5f, 0.5f}, {0, 220}, {840, 110});

    ui::Image* box = uikit::RoundedRect(panel, "Username", {0.5f, 0.5f}, {0, 60}, {800, 120},
                                        Color::FromBytes(0x22, 0x2B, 0x36), 16);
    // The input field sits on this box, so the box has to receive the pointer for the field to be
    // selected.
    box->raycastTarget = true;
    auto* field = box->gameObject().AddComponent<ui::InputField>();
    field->characterLimit = 32;  // what the name lines of the screens can show
    // At 760 wide in a box of 800, the text keeps 20 units clear on each side.
    field->textComponent = uikit::Label(&box->gameObject(), "Text", "", uikit::kBodySize + 4, false, {0.5f, 0.5f},
                                        {0, 0}, {760, 110}, uikit::kWhite, TextAnchor::MiddleLeft);
    field->textComponent->ellipsis = true;
    field->placeholder = uikit::Label(&box->gameObject(), "Placeholder", "Enter a name", uikit::kBodySize, false,
                                      {0.5f, 0.5f}, {0, 0}, {760, 110}, uikit::kMutedText, TextAnchor::MiddleLeft);
    popup->username = field;

    popup->txtError = uikit::Label(panel, "Error", "", 34, false, {0.5f, 0.5f}, {0, -55}, {840, 90}, uikit::kDanger);
    // Two buttons 400 wide centred at -214 and 214 leave a gap of 28 between them and 46 to each
    // edge of the 920 panel. They get no click action here; the popup holds references to both.
    popup->buttonCancel = uikit::RoundButton(panel, "Cancel", "Cancel", uikit::kButtonTextSize, uikit::kSecondary,
                                             {0.5f, 0.5f}, {-214, -210}, {400, 120}, nullptr);
    popup->buttonOk = uikit::RoundButton(panel, "Ok", "OK", uikit::kButtonTextSize, uikit::kPrimary, {0.5f, 0.5f},
                                         {214, -210}, {400, 120}, nullptr);
}

}  // namespace

void CoreUI::Awake() {
    // Only a live other root counts: once the earlier one is gone, a new one takes its place. The
    // duplicate returns before it touches `instance` or is marked to persist.
    if (CoreUI* current = instance.Get(); current && current != this) {
        Destroy(&gameObject());
        return;
    }
    instance = this;
    DontDestroyOnLoad(&gameObject());
}

void CoreUI::OnDestroy() {
    // A duplicate destroyed by Awake comes through here too, and the comparison keeps it from
    // clearing the reference to the surviving root.
    if (instance.RawAddress() == static_cast<const Object*>(this)) instance = nullptr;
}

GameObject* CoreUI::ShowObject(std::string_view name) {
    for (auto& ref : popupUIs) {
        GameObject* tpl = ref.Get();
        // Templates that have been destroyed are passed over, and the first match ends the search.
        if (!tpl || tpl->name != name) continue;
        // Without a safe-area layer the popup goes directly under the root.
        Transform* parent = safeScreen ? &safeScreen->transform() : &gameObject().transform();
        return Pools::Get(name).Spawn(*tpl, parent);
    }
    return nullptr;
}

CoreUI* CoreUI::Build() {
    CoreUI* ui = nullptr;
    // The builder hands the component out through the captured `ui`, since its own return value
    // has to be the root object.
    Instantiate([&ui]() -> GameObject* {
        GameObject* root = uikit::MakeCanvas("CoreUI", kCanvasOrder);
        ui = root->AddComponent<CoreUI>();
        GameObject* full = uikit::Fill(root, "FullScreen");
        GameObject* safe = uikit::Fill(root, "SafeScreen");
        auto* rt = safe->GetComponent<ui::RectTransform>();
        // The two corners take opposite signs so that both move inward: with stretched anchors, a
        // 1080 x 1920 parent leaves 1032 x 1872.
        rt->SetOffsetMin({24, 24});
        rt->SetOffsetMax({-24, -24});
        ui->fullScreen = full;
        ui->safeScreen = safe;

        // The change-name template; hidden until spawned.
        GameObject* tpl = uikit::Fill(root, "ChangeUserName");
        BuildChangeUserName(tpl);
        // Switched off once complete, so the template itself does not show; ShowObject spawns from
        // it.
        tpl->SetActive(false);
        ui->popupUIs.emplace_back(tpl);
        return root;
    });
    return ui;
}

}  // namespace CoreGame
