#pragma once

// Password encryption of files: AES-256-CBC with PKCS#7 padding. Key and IV come from
// PBKDF2-HMAC-SHA1 (1000 rounds) over the UTF-8 password and the UTF-16LE salt; the IV is the first
// 16 bytes of the key. The text is enciphered as UTF-16LE and nothing else is stored with it.

#include <optional>
#include <string>
#include <string_view>

namespace EncryptionHelper {

// Cipher bytes, or none (logged) on failure.
std::optional<std::string> Encrypt(std::string_view text, std::string_view password, std::string_view salt);
// The UTF-8 text, or empty text (logged) for a wrong password or damaged bytes.
std::string Decrypt(std::string_view bytes, std::string_view password, std::string_view salt);

}  // namespace EncryptionHelper
