#pragma once

// The checksum-guarded package: SHA-1 of the payload, then the payload, encrypted with AES-128 in
// CBC mode with PKCS#7 padding under the caller's 16-byte key and IV; nothing else is stored.

#include <optional>

#include "crypto/Bytes.h"

namespace Net::Halvard::Core::Security {

class Cipher {
  public:
    Cipher() = delete;

    // 16 bytes from the cryptographic random source; its failure throws CryptographicError.
    static Bytes GenerateKey();
    static Bytes GenerateIv();
    // The 20-byte SHA-1 digest; absent data throws ArgumentNullError.
    static Bytes Checksum(MaybeBytes data);

    // None for absent data, empty for empty data (no package); otherwise a key or IV that is absent
    // or not 16 bytes throws ArgumentError "key" or "iv" (the key first).
    static std::optional<Bytes> Encrypt(MaybeBytes data, MaybeBytes key, MaybeBytes iv);
    // The same checks; a cipher failure throws CryptographicError with OpenSSL's text, and a package
    // shorter than the checksum or with a wrong checksum throws CryptographicError
    // "Verify package fail".
    static std::optional<Bytes> Decrypt(MaybeBytes data, MaybeBytes key, MaybeBytes iv);
};

}  // namespace Net::Halvard::Core::Security
