#pragma once

#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// Enters its object into one list of named scene objects, searched by name. Entries are handles,
// so an object destroyed without leaving the list reads as gone.
class MarkRef : public engine::Cloneable<MarkRef> {
public:
    static std::vector<engine::Ref<engine::GameObject>> markRef;

    static void Add(engine::GameObject* object);
    static void Remove(engine::GameObject* object);
    // The first live entry with exactly this name, or null.
    static engine::GameObject* Find(std::string_view name);
    // Every live entry with this name, in list order.
    static std::vector<engine::GameObject*> FindList(std::string_view name);

    void Awake() override;
    void OnDestroy() override;
};
