// Any bytes as the asset catalogue: reading never crashes or throws, every key of a JSON object is
// either an entry or named as malformed, and every entry's file stays inside its folder.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "services/unplaced/AddressLoader.h"

namespace fs = std::filesystem;

namespace {

bool Inside(const fs::path& file, const fs::path& folder) {
    const fs::path relative = file.lexically_relative(folder);
    if (relative.empty() || relative.is_absolute()) return false;
    for (const auto& part : relative)
        if (part == ".." || part == ".") return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const fs::path shipped = "/game/config", dataFolder = "/home/player/.local/share/klondike";
    std::vector<std::string> malformed;
    const auto entries = AddressLoader::ParseCatalogue(text, shipped, dataFolder, &malformed);
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (entries.has_value() != root.is_object()) std::abort();
    if (!entries) return 0;
    if (entries->size() + malformed.size() != root.size()) std::abort();
    for (const auto& [key, entry] : *entries) {
        if (!root.contains(key)) std::abort();
        const bool inData = Inside(entry.file, dataFolder), inShipped = Inside(entry.file, shipped);
        if (!inData && !inShipped) std::abort();
        if (inShipped && !inData && !entry.remote.empty()) std::abort();  // shipped files are never fetched
    }
    return 0;
}
