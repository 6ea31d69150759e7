#pragma once

#include <functional>

namespace engine {
class GameObject;
}

// An object template loaded by name: engine::Resources<ResourcePrefab>::Load("Toast") gives the
// builder the app registered, and engine::Instantiate(prefab->build) makes a copy of it.
struct ResourcePrefab {
    std::function<engine::GameObject*()> build;
};
