#pragma once

#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"

namespace engine::detail {

// Active while a tree is cloned: maps each template object to its copy and collects the handles
// copied into the clone, which are then pointed at the copies.
struct CloneContext {
    std::unordered_map<const Object*, Object*> map;
    std::vector<RefBase*> fixups;
    void Remap();
};

CloneContext*& CurrentCloneContext();

}  // namespace engine::detail
