#pragma once

// FuncGO members over the loaded scenes: the top canvas, parent chains, copying a component's
// public members, and popups cloned from resources.
// Nothing in the game uses it yet.

#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "toolkit/unplaced/Reflection.h"

namespace engine::ui {
class Canvas;
}

namespace FuncGO {

// Of the active canvases in the loaded scenes, the one with the highest sorting order (ties: the
// last found). Throws std::runtime_error when there is none.
engine::ui::Canvas* topCanvas();
// The same, null when there is none.
engine::ui::Canvas* findTopCanvas();

// The transform, then its parents upward; with a stop test, the walk ends after adding the first
// parent whose object passes it.
std::vector<engine::Transform*> getParents(engine::Transform* transform,
                                           bool (*stop)(const engine::GameObject&) = nullptr);
template <class Stop>
std::vector<engine::Transform*> getParents(engine::Transform* transform) {
    return getParents(transform, [](const engine::GameObject& g) { return g.GetComponent<Stop>() != nullptr; });
}

// Copies every public field, then every read-write property, of the source's runtime type (as
// registered with Reflection) to the destination, and returns the destination. Nothing is copied
// (logged) when the two differ in type or the type is not registered.
template <class T>
T* CopyComponent(const T* source, T* destination) {
    if (!source || !destination) return destination;
    if (typeid(*source) != typeid(*destination)) {
        engine::Log::Error("CopyComponent: source and destination differ in type");
        return destination;
    }
    const Reflection::TypeInfo* type = Reflection::Find(std::type_index(typeid(*source)));
    if (!type) {
        engine::Log::Error("CopyComponent: type not described");
        return destination;
    }
    // Members are copied through the most derived object, as the tables were written for it.
    const void* from = dynamic_cast<const void*>(source);
    void* to = dynamic_cast<void*>(destination);
    for (const Reflection::TypeInfo* t = type; t; t = t->base)
        for (const auto& f : t->fields)
            if (f.copy) f.copy(from, to);
    for (const Reflection::TypeInfo* t = type; t; t = t->base)
        for (const auto& p : t->properties)
            if (p.canRead && p.canWrite && p.copy) p.copy(from, to);
    return destination;
}

// Loads the resource (a ResourcePrefab) and clones it under the canvas, by default the top one;
// returns the clone's component T, or null when there is no canvas, no such resource or no T.
engine::GameObject* InstantiatePopup(std::string_view resourceName, engine::ui::Canvas* canvas = nullptr);
template <class T>
T* InstantiatePopup(std::string_view resourceName, engine::ui::Canvas* canvas = nullptr) {
    engine::GameObject* clone = InstantiatePopup(resourceName, canvas);
    return clone ? clone->GetComponent<T>() : nullptr;
}

}  // namespace FuncGO
