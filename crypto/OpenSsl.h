#pragma once

// Thin owners and calls over OpenSSL's EVP interface, shared by the checksum, cipher and RSA
// services. Every failure raises CryptographicError with OpenSSL's own text.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <openssl/evp.h>

#include "crypto/Bytes.h"

namespace Net::Halvard::Core::Security::detail {

struct PkeyFree {
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
};
struct PkeyCtxFree {
    void operator()(EVP_PKEY_CTX* p) const { EVP_PKEY_CTX_free(p); }
};
using PkeyPtr = std::unique_ptr<EVP_PKEY, PkeyFree>;
using PkeyCtxPtr = std::unique_ptr<EVP_PKEY_CTX, PkeyCtxFree>;

// Raises CryptographicError with the text of OpenSSL's latest error (or fallback when it has none)
// and clears OpenSSL's error queue.
[[noreturn]] void ThrowOpenSslError(const char* fallback);
// Drops whatever OpenSSL queued, so that a failure handled here leaves no trace behind.
void ClearOpenSslErrors();

// n bytes from the cryptographic random source; its failure is an error, never a weak key.
Bytes RandomBytes(std::size_t n);
void Cleanse(Bytes& bytes);

Bytes Digest(const EVP_MD* md, ByteView data);

// AES-CBC with PKCS#7 padding over the concatenation of the parts, in one call; key and iv must
// have the cipher's lengths.
Bytes AesCbcEncrypt(const EVP_CIPHER* cipher, ByteView key, ByteView iv, ByteView first,
                    ByteView second = {});
Bytes AesCbcDecrypt(const EVP_CIPHER* cipher, ByteView key, ByteView iv, ByteView data);

// Standard Base64 with '=' padding.
std::string Base64Encode(ByteView bytes);
// White space is skipped; anything else outside the alphabet, or bad padding, gives none.
std::optional<Bytes> Base64Decode(std::string_view text);

inline ByteView AsBytes(std::string_view s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

}  // namespace Net::Halvard::Core::Security::detail
