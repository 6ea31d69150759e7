#pragma once

// The RSA service. Its private key is a deployment setting, the key's XML key-value text, read
// afresh for every operation that needs it; by default from the file named by the environment
// variable GAME_RSA_KEY_FILE. The key never appears in an error message.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "crypto/IRSAService.h"
#include "crypto/RSAKey.h"

namespace Net::Halvard::Core::Security {

class RSAService : public IRSAService {
  public:
    // Gives the key text; throws CryptographicError when the setting is missing or unreadable.
    using KeySetting = std::function<std::string()>;

    RSAService();
    explicit RSAService(KeySetting setting);

    // SHA-256 with RSASSA-PKCS1-v1_5: k bytes; absent data throws ArgumentNullError.
    Bytes CreateSignature(MaybeBytes data) final;
    // The signature of the text's ASCII bytes (other characters as '?'), in Base64.
    std::string CreateSignature(std::optional<std::string_view> data) final;
    // ByteProtect's substitution; absent source throws ArgumentNullError.
    Bytes EncryptBytes(MaybeBytes source) final;
    Bytes DecryptBytes(MaybeBytes source) final;

  protected:
    // A new key object loaded with the service's key.
    RSAKey ProvideRSACryptoServiceProvider() const;
    RSAKey ProvideRSA() const;

    // The hybrid package: the k-byte RSA PKCS#1 v1.5 block holding a fresh AES-256 key, the fresh
    // 16-byte IV, then the input under AES-256-CBC with PKCS#7 padding.
    static Bytes Encrypt(const RSAKey& rsa, MaybeBytes input);
    // Input shorter than k + 16 bytes throws ArgumentError "input". A key block that does not
    // decrypt is not told apart: the payload is then deciphered under a random key, which fails
    // like a bad padding does (CryptographicError).
    static Bytes Decrypt(const RSAKey& rsa, MaybeBytes input);

  private:
    KeySetting setting_;
};

}  // namespace Net::Halvard::Core::Security
