// Any bytes as a downloaded background id list: it reads as ids or is refused with
// std::runtime_error, never anything else; ids read back from their own list unchanged.

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "services/content/DownloadManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    for (std::string_view key : {"background", "TilvexData"}) {
        std::vector<int> ids;
        try {
            ids = DownloadManager::ReadIds(input, key);
        } catch (const std::runtime_error&) {
            continue;
        }
        std::string again = "{\"" + std::string(key) + "\":[";
        for (std::size_t i = 0; i < ids.size(); ++i)
            again += (i ? ",{\"background\":\"" : "{\"background\":\"") + std::to_string(ids[i]) + "\"}";
        again += "]}";
        if (DownloadManager::ReadIds(again, key) != ids) std::abort();
    }
    return 0;
}
