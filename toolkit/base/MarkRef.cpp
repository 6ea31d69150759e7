/*
 * Keeps a static list of handles to game objects, which components join in Awake and leave in
 * OnDestroy, and looks objects up in it by their current name.
 */
#include "toolkit/base/MarkRef.h"

#include <algorithm>

std::vector<engine::Ref<engine::GameObject>> MarkRef::markRef;

void MarkRef::Add(engine::GameObject* object) {
    if (!object) return;
    markRef.emplace_back(object);
}

void MarkRef::Remove(engine::GameObject* object) {
    if (!object) return;
    // Add does not check for duplicates and only the first match is erased here, so an object
    // added twice can still be found after one Remove.
    auto it = std::find_if(markRef.begin(), markRef.end(), [&](const auto& r) { return r.Get() == object; });
    if (it != markRef.end()) markRef.erase(it);
    // Entries of objects that are gone are dropped on the way.
    std::erase_if(markRef, [](const auto& r) { return !r; });
}

engine::GameObject* MarkRef::Find(std::string_view name) {
    for (auto& r : markRef)
        if (engine::GameObject* g = r.Get(); g && g->name == name) return g;
    return nullptr;
}

std::vector<engine::GameObject*> MarkRef::FindList(std::string_view name) {
    std::vector<engine::GameObject*> out;
    for (auto& r : markRef)
        if (engine::GameObject* g = r.Get(); g && g->name == name) out.push_back(g);
    return out;
}

void MarkRef::Awake() { Add(&gameObject()); }
void MarkRef::OnDestroy() { Remove(&gameObject()); }
