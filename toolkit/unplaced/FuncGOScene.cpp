/*
 * Finds canvases and parent chains in the loaded scenes and clones popups under a canvas. The
 * search lives in findTopCanvas; topCanvas turns its null into an exception, while
 * InstantiatePopup takes the null form so that scenes without a canvas yield null.
 */
#include "toolkit/unplaced/FuncGOScene.h"

#include <stdexcept>

#include "engine/core/Resources.h"
#include "engine/ui/Canvas.h"
#include "toolkit/ResourcePrefab.h"

namespace FuncGO {

engine::ui::Canvas* findTopCanvas() {
    engine::ui::Canvas* top = nullptr;
    for (engine::ui::Canvas* c : engine::FindObjectsOfType<engine::ui::Canvas>())
        if (!top || c->sortingOrder >= top->sortingOrder) top = c;
    return top;
}

engine::ui::Canvas* topCanvas() {
    engine::ui::Canvas* top = findTopCanvas();
    if (!top) throw std::runtime_error("topCanvas: no canvas in the loaded scenes");
    return top;
}

std::vector<engine::Transform*> getParents(engine::Transform* transform, bool (*stop)(const engine::GameObject&)) {
    std::vector<engine::Transform*> chain;
    if (!transform) return chain;
    chain.push_back(transform);
    // The stop test starts at the first parent, so a starting object that would pass it does not
    // end the walk.
    for (engine::Transform* t = transform->parent(); t; t = t->parent()) {
        chain.push_back(t);
        if (stop && stop(t->gameObject())) break;
    }
    return chain;
}

engine::GameObject* InstantiatePopup(std::string_view resourceName, engine::ui::Canvas* canvas) {
    // The canvas is settled before anything is loaded or cloned, so no clone is made that would
    // have no canvas to hang under.
    if (!canvas) canvas = findTopCanvas();
    if (!canvas) return nullptr;
    const auto prefab = engine::Resources<ResourcePrefab>::Load(resourceName);
    if (!prefab || !prefab->build) {
        engine::Log::Error("InstantiatePopup: no resource " + std::string(resourceName));
        return nullptr;
    }
    engine::GameObject* clone = engine::Instantiate(prefab->build);
    if (clone) clone->transform().SetParent(&canvas->transform(), false);
    return clone;
}

}  // namespace FuncGO
