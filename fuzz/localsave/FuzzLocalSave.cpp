// Any bytes as an encrypted record file: decoding never crashes, and any bytes saved as a record
// decode back to themselves.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "services/content/CoreLocalSave.h"
#include "services/content/SimpleCryptoHelper.h"
#include "toolkit/TextEncoding.h"

namespace {
// Fuzzing only; the game's secrets come from its settings.
constexpr std::string_view kPassword = "cZgairrf51bja3nL7uGGqMbMbjAxoF44tOC0SWWCI3M";
constexpr std::string_view kSalt = "0123456789abcdef";
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    (void)CoreGame::CoreLocalSave::DecodeRecord(input, kPassword, kSalt);

    const std::string sealed = CoreGame::SimpleCryptoHelper::Encrypt(input, kPassword, kSalt);
    if (sealed.empty()) std::abort();
    const auto back = CoreGame::CoreLocalSave::DecodeRecord(text_encoding::Base64Encode(sealed), kPassword, kSalt);
    if (!back || *back != input) std::abort();
    return 0;
}
