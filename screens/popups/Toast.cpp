/*
 * Builds a toast from its prefab, places it under a canvas and lets it close itself. The Show
 * overloads and the short, long and forever variants all end in the three-argument Show, which
 * removes the previous toast first, so one message replaces another and they do not queue.
 */
#include "screens/popups/Toast.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "screens/popups/PopupAnimation.h"
#include "toolkit/ResourcePrefab.h"
#include "toolkit/base/FuncGORoutines.h"

void Toast::Awake() { i_ = this; }

Toast* Toast::Show(std::string_view text, float seconds) { return Show(text, seconds, nullptr); }

Toast* Toast::Show(std::string_view text, float seconds, engine::Transform* parent) {
    if (Toast* old = i()) engine::Destroy(&old->gameObject());
    const auto prefab = engine::Resources<ResourcePrefab>::Load(kResource);
    engine::GameObject* clone = prefab && prefab->build ? engine::Instantiate(prefab->build) : nullptr;
    Toast* toast = clone ? clone->GetComponent<Toast>() : nullptr;
    // The navigation comes with the clone, so the toast has to exist before the home canvas can be
    // looked up.
    if (toast && !parent)
        if (engine::ui::Canvas* canvas = ScreenNavigation::Of(toast->navigation).Home().HomeCanvas())
            parent = &canvas->transform();
    if (!toast || !parent) {
        engine::Log::Error(!clone ? "Toast: no toast resource" : !toast ? "Toast: the resource has no toast"
                                                                        : "Toast: no canvas to show it on");
        // A clone that cannot be shown is removed again, and i_ is cleared so that i() does not
        // return it.
        if (clone) engine::Destroy(clone);
        i_ = nullptr;
        return nullptr;
    }
    clone->transform().SetParent(parent, false);
    toast->Init(text);
    if (seconds > 0) {
        // The timer holds a Ref and tests it, because a newer toast may have destroyed this one
        // before the time is up.
        engine::Ref<Toast> self = toast;
        toast->StartCoroutine(FuncGO::delayCoroutineRealtime([self] { if (self) self->Close(); }, seconds));
    }
    return toast;
}

Toast* Toast::ShowShort(std::string_view text, bool) { return Show(text, 3.0f); }
Toast* Toast::ShowLong(std::string_view text, bool) { return Show(text, 7.0f); }
// A negative time starts no timer; the toast stays until Close or the next Show.
Toast* Toast::ShowForever(std::string_view text, bool) { return Show(text, -1.0f); }

void Toast::Init(std::string_view text) {
    if (BackgroundText) BackgroundText->text = std::string(text);
    if (TopText) TopText->text = std::string(text);
    if (popup) popup->show(false, nullptr);
}

void Toast::Close() {
    if (popup) popup->hide(false);
}
