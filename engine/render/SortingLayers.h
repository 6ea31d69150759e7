#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Named sorting layers, drawn in the order they are defined ("Default" is always there). A
// renderer's layer decides first what draws over what; its order inside the layer decides next.
class SortingLayers {
public:
    // Replaces the layer list (bottom first); "Default" is added at the bottom when missing.
    static void Define(const std::vector<std::string>& names);
    static const std::vector<std::string>& Names();
    // Position of the layer in the list; unknown names sort as "Default".
    static int Value(std::string_view name);
    static bool Exists(std::string_view name);
};

}  // namespace engine
