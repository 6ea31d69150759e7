#pragma once

// Short-text cipher: DES-CBC with PKCS#7 padding over the UTF-16LE text, as Base64. Key and IV are
// the same 8 bytes, read from the setting "string_cipher_key"; without it (or without the OpenSSL
// legacy provider, where single DES lives) both calls fail as documented below, with a log line.

#include <string>
#include <string_view>

namespace EncryptString {

inline constexpr const char* kKeySetting = "string_cipher_key";

// Base64 cipher text; the input unchanged on any failure.
std::string Encrypt(std::string_view text);
// The plain text; empty text on any failure, including text that is not Base64.
std::string Decrypt(std::string_view text);

}  // namespace EncryptString
