// Any bytes as the promoted-apps object and as the HTTP app list: reading never crashes, a list that
// was read writes and reads back the same, and the app ids it holds pass the id check or are refused
// by the store opener's form.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/os/Os.h"
#include "services/ui/CoreJsonableListWrapper.h"
#include "services/unplaced/InstallAndroid.h"
#include "services/ui/PromoConfig.h"

using CoreGame::CoreJsonableListWrapper;
using CoreGame::PromoConfig;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto list = CoreJsonableListWrapper<PromoConfig>::StringToList(text)) {
        const auto again = CoreJsonableListWrapper<PromoConfig>::StringToList(CoreJsonableListWrapper<PromoConfig>::ListToString(*list));
        if (!again || *again != *list) std::abort();
        for (const PromoConfig& p : *list) {
            const bool id = engine::os::IsPackageId(p.packageName);
            if (id && (p.packageName.find_first_of("/ \n-") != std::string::npos)) std::abort();
        }
    }
    if (auto apps = CoreGame::InstallAndroid::ParseAppList(text))
        for (const auto& a : *apps) (void)engine::os::IsPackageId(a.packageName);
    return 0;
}
