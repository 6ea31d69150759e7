/*
 * Finds the parent object for a panel, or builds a separate canvas when the scene offers none.
 */
#include "services/ui/SafeArea.h"

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "toolkit/base/MarkRef.h"

namespace CoreGame::Loading {

namespace {
constexpr int kFallbackOrder = 20000;  // over the screens, under the ads
}

engine::GameObject* PanelSafeAreaOrCanvas() {
    if (engine::GameObject* area = MarkRef::Find("PanelSafeArea")) return area;
    engine::Log::Warning("No PanelSafeArea in the scene: the panel gets a canvas of its own");
    // Its name differs from the one looked up, so another call would build a new canvas.
    auto* go = engine::GameObject::Create("PanelCanvas");
    go->AddComponent<engine::ui::RectTransform>();
    go->AddComponent<engine::ui::Canvas>()->sortingOrder = kFallbackOrder;
    return go;
}

}  // namespace CoreGame::Loading
