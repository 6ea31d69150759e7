#pragma once

// An RSA key object, read from the XML key-value text of a private key: a root element
// RSAKeyValue holding Modulus, Exponent, P, Q, DP, DQ, InverseQ and D, each the Base64 of a
// big-endian unsigned integer.

#include <string_view>

#include "crypto/OpenSsl.h"

namespace Net::Halvard::Core::Security {

class RSAKey {
  public:
    // Throws CryptographicError for text that is not a well-formed, consistent private key of 512
    // to 16384 bits; the message never quotes the key.
    static RSAKey ReadXml(std::string_view xml);
    // Takes ownership of an RSA key pair.
    explicit RSAKey(detail::PkeyPtr pkey);

    // The key's size in bytes (k): the length of its signatures and key-exchange blocks.
    std::size_t Size() const;
    EVP_PKEY* get() const { return pkey_.get(); }

  private:
    detail::PkeyPtr pkey_;
};

}  // namespace Net::Halvard::Core::Security
