// Any bytes as the profile file's text: reading never crashes, and a record that was read writes
// and reads back to the same record.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "screens/profile/UserProfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto record = FromJson(text);
    if (!record) return 0;
    const auto again = FromJson(ToJson(*record));
    if (!again || !(*again == *record)) std::abort();
    return 0;
}
