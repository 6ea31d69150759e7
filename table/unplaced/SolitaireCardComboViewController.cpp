/*
 * Clones this label under the host's UI canvas, then places, numbers and activates the clone; the
 * label that Show is called on serves as the template and is itself neither moved nor renumbered.
 */
#include "table/unplaced/SolitaireCardComboViewController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "table/host/BoardHost.h"

SolitaireCardComboViewController* SolitaireCardComboViewController::Show(float x, float y, int index) {
    engine::GameObject* canvas = host().CanvasUI();
    if (!canvas) {
        engine::Log::Warning("combo label: the screen has no canvas to show it on");
        return nullptr;
    }
    auto* label = engine::Instantiate(*this, &canvas->transform());
    if (!label) return nullptr;
    // The caller gives only x and y, so the clone keeps its own depth.
    const float z = label->transform().position().z;
    label->transform().SetPosition({x, y, z});
    label->SetNumber(index);
    label->gameObject().SetActive(true);
    return label;
}

void SolitaireCardComboViewController::SetNumber(int value) {
    // A label with no text bound ignores the number.
    if (text) text->text = "COMBO\n" + std::to_string(value);
}

void SolitaireCardComboViewController::Destroy() { engine::Destroy(&gameObject()); }
