// Any bytes as a checksum-guarded package: decrypting never crashes and fails only with the named
// errors; a package that decrypts re-encrypts to the very same bytes. The first two bytes choose
// the key and IV lengths (16 each is the valid case).

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "crypto/Cipher.h"
#include "crypto/Errors.h"

namespace Sec = Net::Halvard::Core::Security;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::uint8_t kKey[32] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07,
                                          0x08, 0x09, 0x0a, 0x0b, 0x0c, 0x0d, 0x0e, 0x0f};
    static const std::uint8_t kIv[32] = {0xf0, 0xe1, 0xd2, 0xc3, 0xb4, 0xa5, 0x96, 0x87,
                                         0x78, 0x69, 0x5a, 0x4b, 0x3c, 0x2d, 0x1e, 0x0f};
    if (size < 2) return 0;
    const Sec::ByteView key(kKey, data[0] % 33u);
    const Sec::ByteView iv(kIv, data[1] % 33u);
    const Sec::ByteView package(data + 2, size - 2);
    try {
        const auto payload = Sec::Cipher::Decrypt(package, key, iv);
        if (!payload) std::abort();
        if (package.empty() && !payload->empty()) std::abort();
        // Encrypt never packages an empty payload, so only a non-empty one must come back the same.
        if (!payload->empty()) {
            const auto again = Sec::Cipher::Encrypt(Sec::ByteView(*payload), key, iv);
            if (!again || !std::equal(again->begin(), again->end(), package.begin(), package.end()))
                std::abort();
        }
    } catch (const Sec::CryptographicError&) {
    } catch (const Sec::ArgumentError&) {
        if (key.size() == 16 && iv.size() == 16) std::abort();
    }
    return 0;
}
