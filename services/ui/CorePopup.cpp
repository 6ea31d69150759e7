/*
 * Fills and empties a dialog whose buttons change with each use, and builds the object tree it
 * lives in. Show sets the texts, takes one pooled copy of the button template per entry and then
 * starts the slide; Hide starts the slide back and hands the buttons back through Clear. The
 * buttons list ties these together: it decides the colour of a new button, tells Clear what to
 * return and gives the back key its target.
 */
#include "services/ui/CorePopup.h"

#include "engine/core/Pool.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "toolkit/base/Locator.h"
#include "toolkit/ui/UiKit.h"
#include "toolkit/layout/EscapeWhileShown.h"

namespace CoreGame::Loading {

using namespace engine;

namespace {
// The dimmer reaches over the safe margins around the panel area.
constexpr float kSafeMarginBleed = 200.0f;
}  // namespace

void CorePopup::Awake() { CoreGame::Locator<CorePopup>::Set(this); }

void CorePopup::Show(const std::string& titleText, const std::string& contentText,
                     const std::vector<ConfirmPopup>& list) {
    if (title) title->text = titleText;
    if (content) content->text = contentText;
    if (buttonPrefab && buttonPanel && !list.empty()) {
        ObjectPool& pool = Pools::Get(kButtonPool);
        for (const ConfirmPopup& entry : list) {
            GameObject* go = pool.Spawn(buttonPrefab->gameObject(), &buttonPanel->transform());
            go->transform().SetLocalPositionAndRotation({0, 0, 0}, {0, 0, 0});
            // BuildDialog leaves the template switched off, so each copy is switched on here.
            go->SetActive(true);
            auto* button = go->GetComponent<ui::Button>();
            if (auto* caption = go->GetComponentInChildren<ui::Text>(true)) caption->text = entry.Title;
            // The first button is the one the dialog offers; the rest step back.
            if (auto* img = go->GetComponent<ui::Image>())
                img->color = buttons.empty() ? uikit::kPrimary : uikit::kSecondary;
            if (entry.action) button->onClick.AddListener(entry.action);
            // Added only after the colour is chosen, because an empty list is what marks the first
            // button: three entries on a cleared dialog give primary, secondary, secondary.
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
    // Drops while the slide is still under way, so the back key handler, which asks IsShow, stops
    // answering from here on.
    isShow = false;
    Clear();
}

void CorePopup::Clear() {
    for (auto& ref : buttons) {
        if (ui::Button* b = ref.Get()) {
            // Must come before the return to the pool: Show only adds a listener, so a reused
            // button would otherwise run its old action as well.
            b->onClick.RemoveAllListeners();
            if (!Pools::Despawn(&b->gameObject())) Destroy(&b->gameObject());
        }
    }
    buttons = {};
}

GameObject* BuildDialog(GameObject* parent) {
    GameObject* go = uikit::Fill(parent, "Dialog");
    auto* popup = go->AddComponent<CorePopup>();
    auto* slider = go->AddComponent<CoreTweenPosition>();
    // One axis has to be flagged: with neither, no slide starts and the action given to Hide would
    // not run.
    slider->moveX = true;
    popup->tweenPosition = slider;

    uikit::Dimmer(go, kSafeMarginBleed);
    GameObject* panel = uikit::Panel(go, "Panel", {0, 0}, {920, 680});
    popup->title = uikit::Label(panel, "Title", "", uikit::kTitleSize, true, {0.5f, 0.5f}, {0, 235}, {840, 110});
    popup->content = uikit::Label(panel, "Content", "", uikit::kBodySize, false, {0.5f, 0.5f}, {0, 40}, {840, 260});

    GameObject* row = uikit::Child(panel, "Buttons", {0.5f, 0.5f}, {0, -235}, {860, 120});
    auto* grid = row->AddComponent<ui::GridLayout>();
    // Two columns take 400 + 28 + 400 = 828 of the row's width of 860.
    grid->cellSize = {400, 120};
    grid->spacing = {28, 24};
    grid->childAlignment = TextAnchor::MiddleCenter;
    grid->constraint = ui::GridLayout::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    popup->buttonPanel = row;

    auto* prefab = uikit::RoundButton(go, "Button", "", uikit::kButtonTextSize, uikit::kPrimary, {0.5f, 0.5f}, {0, 0},
                                      {400, 120}, nullptr);
    prefab->gameObject().SetActive(false);
    popup->buttonPrefab = prefab;
    // The back key answers as the last button (the one that steps back), while the dialog shows.
    engine::Ref<CorePopup> self(popup);
    EscapeWhileShown::Attach(
        *go, back_order::kDialog, [self] { return self && self->IsShow(); },
        [self] {
            // With a single entry the last button is also the primary one, so the back key then
            // answers with that.
            if (!self || self->buttons.empty()) return;
            if (ui::Button* last = self->buttons.back().Get(); last && last->interactable) last->onClick.Invoke();
        });
    return go;
}

}  // namespace CoreGame::Loading
