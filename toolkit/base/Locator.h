#pragma once

#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace CoreGame {

// One slot per type, filled by screen controllers when they wake. The slot holds a handle: once the
// registered object is destroyed, Instance() reads null instead of a dangling pointer.
template <class T>
class Locator {
public:
    static void Set(T* instance) { _instance = instance; }
    static T* Instance() {
        if constexpr (std::is_base_of_v<engine::Object, T>) return _instance.Get();
        else return _instance;
    }

private:
    using Slot = std::conditional_t<std::is_base_of_v<engine::Object, T>, engine::Ref<T>, T*>;
    static inline Slot _instance{};
};

}  // namespace CoreGame
