/*
 * Builds a toast from its prefab resource, puts it under a canvas and lets it close itself after a
 * real-time delay. The short, long and lasting variants differ only in the seconds they pass on;
 * the two-argument Show looks up the home canvas and the three-argument one does the work. Awake
 * records the toast as the current one, which the next Show destroys before it builds its own.
 */
#include "screens/common/Toast.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "screens/home/HomeScene.h"
#include "screens/popups/PopupAnimation.h"
#include "toolkit/ResourcePrefab.h"
#include "toolkit/base/FuncGORoutines.h"
#include "toolkit/base/Locator.h"

void Toast::Awake() { i_ = this; }

Toast* Toast::Show(std::string_view text, float seconds) {
    HomeScene* home = CoreGame::Locator<HomeScene>::Instance();
    engine::ui::Canvas* canvas = home ? home->HomeCanvas.Get() : nullptr;
    return Show(text, seconds, canvas ? &canvas->transform() : nullptr);
}

Toast* Toast::Show(std::string_view text, float seconds, engine::Transform* parent) {
    // The old toast goes before the checks below, so a Show that fails leaves no toast on screen.
    if (Toast* old = i()) engine::Destroy(&old->gameObject());
    const auto prefab = engine::Resources<ResourcePrefab>::Load(kResource);
    if (!parent || !prefab || !prefab->build) {
        engine::Log::Error("Toast: no canvas or no toast resource");
        return nullptr;
    }
    engine::GameObject* clone = engine::Instantiate(prefab->build);
    Toast* toast = clone ? clone->GetComponent<Toast>() : nullptr;
    if (!toast) {
        engine::Log::Error("Toast: the resource has no toast");
        if (clone) engine::Destroy(clone);
        return nullptr;
    }
    clone->transform().SetParent(parent, false);
    toast->Init(text);
    // With zero or negative seconds no timer starts and the toast stays until something else
    // closes it. The callback tests its Ref because a later Show may destroy this toast before the
    // delay ends.
    if (seconds > 0) {
        engine::Ref<Toast> self = toast;
        toast->StartCoroutine(FuncGO::delayCoroutineRealtime([self] { if (self) self->Close(); }, seconds));
    }
    return toast;
}

Toast* Toast::ShowShort(std::string_view text, bool) { return Show(text, 3.0f); }
Toast* Toast::ShowLong(std::string_view text, bool) { return Show(text, 7.0f); }
Toast* Toast::ShowForever(std::string_view text, bool) { return Show(text, -1.0f); }

void Toast::Init(std::string_view text) {
    if (BackgroundText) BackgroundText->text = std::string(text);
    if (TopText) TopText->text = std::string(text);
    if (popup) popup->show(false, nullptr);
}

void Toast::Close() {
    if (popup) popup->hide(false);
}
