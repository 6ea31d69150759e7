#pragma once

// Password-based AES-256-CBC for local records: PBKDF2-HMAC-SHA1 (1000 rounds) over the UTF-8
// password and the UTF-16LE salt; the IV is the first 16 bytes of the same derived stream.

#include <string>
#include <string_view>

namespace CoreGame {

class SimpleCryptoHelper {
  public:
    // The encrypted bytes; empty when any step fails.
    static std::string Encrypt(std::string_view dataToEncrypt, std::string_view password, std::string_view salt);
    // The decrypted text; empty when any step fails (a wrong key or broken padding included).
    static std::string Decrypt(std::string_view dataToDecrypt, std::string_view password, std::string_view salt);
};

}  // namespace CoreGame
