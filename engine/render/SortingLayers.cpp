/*
 * Keeps one process-wide list of layer names and turns a name into its index, which serves as its
 * sort value. Define replaces the whole list, so values obtained earlier may no longer match.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<std::string>& List() {
    static std::vector<std::string> names{"Default"};
    return names;
}
}  // namespace

void SortingLayers::Define(const std::vector<std::string>& names) {
    auto& list = List();
    list = names;
    // {"A", "B"} becomes {"Default", "A", "B"}, giving A the value 1. A "Default" in the input
    // stays where it was put.
    if (std::find(list.begin(), list.end(), "Default") == list.end()) list.insert(list.begin(), "Default");
}

const std::vector<std::string>& SortingLayers::Names() { return List(); }

int SortingLayers::Value(std::string_view name) {
    const auto& list = List();
    auto it = std::find(list.begin(), list.end(), name);
    // This second search succeeds because Define keeps "Default" in the list.
    if (it == list.end()) it = std::find(list.begin(), list.end(), "Default");
    return static_cast<int>(it - list.begin());
}

bool SortingLayers::Exists(std::string_view name) {
    const auto& list = List();
    return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace engine
