/*
 * Builds the toast in code and registers it under Toast::kResource as a prefab that holds
 * BuildToast. BuildToast puts the Toast component on the root and the visible strip, labels and
 * PopupAnimation on a child panel, then hands Toast the labels and the popup.
 */
#include "app/scenes/ToastData.h"

#include <memory>

#include "app/scenes/Navigation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "screens/popups/Toast.h"
#include "screens/popups/PopupAnimation.h"
#include "toolkit/ResourcePrefab.h"
#include "toolkit/ui/UiKit.h"

namespace {

constexpr engine::Vector2 kSize{900, 150};
// Above the bottom button bar, clear of the cards' lower rows.
constexpr engine::Vector2 kPosition{0, 430};

engine::GameObject* BuildToast() {
    auto* root = engine::GameObject::Create("Toast");
    uikit::Place(root, {0.5f, 0.0f}, kPosition, kSize);
    auto* toast = root->AddComponent<Toast>();
    toast->navigation = scenes::Navigation();
    engine::GameObject* panel = uikit::Fill(root, "Panel");
    auto* group = panel->AddComponent<engine::ui::CanvasGroup>();
    group->interactable = false;
    group->blocksRaycasts = false;
    uikit::RoundedRect(panel, "Face", {0.5f, 0.5f}, {0, 0}, kSize, engine::Color{0.06f, 0.08f, 0.11f, 0.92f}, 32);
    // The same message twice: a shadow a little below, the text on top.
    toast->BackgroundText = uikit::Label(panel, "Shadow", "", 36, false, {0.5f, 0.5f}, {3, -3},
                                         {kSize.x - 60, kSize.y - 20}, engine::Color{0, 0, 0, 0.6f});
    // Both labels measure 840 by 130, which is kSize less 60 and 20, so text stays 30 units off
    // the sides and 10 off the top and bottom.
    toast->TopText = uikit::Label(panel, "Text", "", 36, false, {0.5f, 0.5f}, {0, 0}, {kSize.x - 60, kSize.y - 20},
                                  uikit::kWhite);
    auto* popup = panel->AddComponent<PopupAnimation>();
    popup->isIgnoreSoundOpen = popup->isIgnoreSoundClose = true;
    // No close clip: a hidden toast is gone at once.
    engine::Ref<PopupAnimation> self(popup);
    // The listener holds a Ref and tests it, so a popup that has been destroyed is not called.
    popup->popupEvent.onHide.AddListener([self] {
        if (self) self->fullyHide();
    });
    // Only the panel starts hidden: the root, with Toast on it, stays active.
    panel->SetActive(false);
    toast->popup = popup;
    return root;
}

}  // namespace

void RegisterToast() {
    engine::Resources<ResourcePrefab>::Register(Toast::kResource, [] {
        return std::make_shared<const ResourcePrefab>(ResourcePrefab{&BuildToast});
    });
}
