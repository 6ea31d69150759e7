// Any bytes as the stored statistics record: reading never crashes, a record that was read writes
// and reads back the same, and the counters take the steps the game applies to them.

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "services/server/UserData.h"
#include "services/server/UserInfo.h"

using namespace Solitaire::Scripts::User_Profile;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto record = UserInfo::FromJson(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!record) return 0;
    const auto again = UserInfo::FromJson(record->ToJson());
    if (!again || !(*again == *record)) std::abort();
    for (std::int32_t counter : {record->played, record->win, record->lose, record->hint, record->undo}) {
        SaturatingAdd(counter, 1);
        SaturatingAdd(counter, std::numeric_limits<std::int32_t>::max());
        SaturatingAdd(counter, std::numeric_limits<std::int32_t>::min());
    }
    return 0;
}
