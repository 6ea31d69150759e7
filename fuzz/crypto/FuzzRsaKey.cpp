// Any bytes as the RSA key setting: reading never crashes and fails only with CryptographicError;
// a key that reads signs. The first byte chooses how the rest is used:
//   0: the key text itself;
//   1: (position lo, position hi, byte) edits of the text of a key made at start-up;
//   2: (part, length, bytes...) records replacing parts of that key before it is written as text.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "crypto/Errors.h"
#include "crypto/RSAService.h"
#include "tests/crypto/TestKey.h"

namespace Sec = Net::Halvard::Core::Security;

namespace {

struct Made {
    testkey::Pkey key = testkey::Generate(1024);
    std::array<std::vector<std::uint8_t>, 8> parts = testkey::Parts(key.get());
    std::string xml = testkey::Xml(parts);
};

const Made& Key() {
    static const Made made;
    return made;
}

std::string KeyText(const std::uint8_t* data, std::size_t size) {
    const Made& made = Key();
    switch (data[0] % 3) {
        case 0:
            return std::string(reinterpret_cast<const char*>(data + 1), size - 1);
        case 1: {
            std::string xml = made.xml;
            for (std::size_t i = 1; i + 3 <= size; i += 3) {
                xml[(data[i] | (data[i + 1] << 8)) % xml.size()] = static_cast<char>(data[i + 2]);
            }
            return xml;
        }
        default: {
            auto parts = made.parts;
            std::size_t i = 1;
            while (i + 2 <= size) {
                const std::size_t part = data[i] % parts.size();
                const std::size_t len = std::min<std::size_t>(data[i + 1], size - i - 2);
                parts[part].assign(data + i + 2, data + i + 2 + len);
                i += 2 + len;
            }
            return testkey::Xml(parts);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::string text = KeyText(data, size);
    Sec::RSAService service([&text] { return text; });
    try {
        const std::uint8_t message[] = {'k', 'l', 'o', 'n', 'd', 'i', 'k', 'e'};
        const Sec::Bytes sig = service.CreateSignature(Sec::MaybeBytes(Sec::ByteView(message)));
        if (sig.empty()) std::abort();
    } catch (const Sec::CryptographicError&) {
    }
    return 0;
}
