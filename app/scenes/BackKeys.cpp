/*
 * Ties the back key to actions through EscapeDetector components. BackKey keeps one detector per
 * object, and PopupBackKey builds on it by switching that detector with the popup's hide and show
 * events. PanelBackKey and the ad key go through EscapeWhileShown instead, passing a condition
 * that tells whether their target is showing. InstallAdBackKey only registers a callback, so its
 * object appears with the first scene loaded afterwards.
 */
#include "app/scenes/BackKeys.h"

#include "engine/ads/AdOverlay.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "screens/popups/PopupAnimation.h"
#include "toolkit/layout/EscapeDetector.h"

namespace scenekit {

EscapeDetector* BackKey(engine::GameObject* object, int order, std::function<void()> action) {
    if (!object) return nullptr;
    auto* detector = object->GetComponent<EscapeDetector>();
    if (!detector) {
        detector = object->AddComponent<EscapeDetector>();
        // Set only on creation: a later call with another order replaces the action but keeps the
        // first order.
        detector->invokeOrder = order;
    }
    detector->onEscape.RemoveAllListeners();
    detector->onEscape.AddListener(std::move(action));
    return detector;
}

EscapeDetector* PopupBackKey(PopupAnimation* popup, std::function<void()> action) {
    if (!popup) return nullptr;
    // Must be read before BackKey adds the detector; it keeps a repeated call from adding the hide
    // and show listeners twice.
    const bool fresh = !popup->GetComponent<EscapeDetector>();
    EscapeDetector* detector = BackKey(&popup->gameObject(), kPopupBackOrder, std::move(action));
    if (fresh) {
        // A popup on its way out no longer takes the key: a second press goes to what lies below.
        engine::Ref<EscapeDetector> ref(detector);
        popup->popupEvent.onPotentialHide.AddListener([ref] {
            if (ref) ref->SetEnabled(false);
        });
        popup->popupEvent.onPotentialShow.AddListener([ref] {
            if (ref) ref->SetEnabled(true);
        });
    }
    return detector;
}

EscapeDetector* PanelBackKey(engine::GameObject* object, engine::ui::CanvasGroup* group, int order,
                             std::function<void()> action) {
    if (!object || !group) return nullptr;
    engine::Ref<engine::ui::CanvasGroup> ref(group);
    // A panel at alpha 0.5 with blocksRaycasts off does not count as shown, nor does one whose
    // group is gone.
    return EscapeWhileShown::Attach(
        *object, order, [ref] { return ref && ref->alpha > 0.0f && ref->blocksRaycasts; }, std::move(action));
}

namespace {
// The running App's ad back key, made with its first scene.
struct AdBackKeySlot {
    engine::Ref<engine::GameObject> made;
};
engine::Ref<engine::GameObject>& AdBackKey() { return engine::App::Current()->Service<AdBackKeySlot>().made; }
}  // namespace

void InstallAdBackKey() {
    engine::SceneManager::AddSceneLoaded([](engine::Scene&, engine::LoadSceneMode) {
        // Later scene loads stop here, since DontDestroyOnLoad carries the first object across
        // them.
        if (AdBackKey()) return;
        engine::GameObject* go = engine::GameObject::Create("Ad Back Key");
        engine::DontDestroyOnLoad(go);
        EscapeWhileShown::Attach(
            *go, back_order::kAd,
            [] {
                const engine::ads::AdOverlay* ads = engine::ads::AdOverlay::Find();
                return ads && ads->fullScreenOpen();
            },
            [] {
                engine::ads::AdOverlay* ads = engine::ads::AdOverlay::Find();
                engine::ui::Button* close = ads ? ads->closeButton() : nullptr;
                // While the close button is inactive or not interactable, the press does nothing.
                if (close && close->gameObject().activeInHierarchy() && close->interactable) close->onClick.Invoke();
            });
        AdBackKey() = go;
    });
}

}  // namespace scenekit
