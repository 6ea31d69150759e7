/*
 * Runs a buffer through a 256-entry table one byte at a time, so the output depends on neither
 * position nor neighbouring bytes, and DecryptBytes undoes EncryptBytes.
 */
#include "crypto/ByteProtect.h"

#include "crypto/Errors.h"

namespace Net::Halvard::Core::Security {

// Checked at compile time over all 256 values: a table that sent two bytes to the same value could
// not be inverted and would stop the build here.
static_assert(
    [] {
        const detail::ByteMap enc = detail::MakeEncryptMap();
        const detail::ByteMap dec = detail::Invert(enc);
        for (int b = 0; b < 256; ++b) {
            if (dec[enc[b]] != b) return false;
        }
        return true;
    }(),
    "DecryptMap must undo EncryptMap");

Bytes ByteProtect::EncryptBytes(MaybeBytes source) {
    if (!source) throw ArgumentNullError("source");
    Bytes out(source->size());
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = EncryptMap[(*source)[i]];
    return out;
}

Bytes ByteProtect::DecryptBytes(MaybeBytes source) {
    if (!source) throw ArgumentNullError("source");
    Bytes out(source->size());
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = DecryptMap[(*source)[i]];
    return out;
}

}  // namespace Net::Halvard::Core::Security
