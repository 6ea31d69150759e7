#pragma once

// RSA signatures with the service's private key, and the value scrambling under the same interface.

#include <optional>
#include <string>
#include <string_view>

#include "crypto/Bytes.h"

namespace Net::Halvard::Core::Security {

class IRSAService {
  public:
    virtual ~IRSAService() = default;
    virtual Bytes CreateSignature(MaybeBytes data) = 0;
    virtual std::string CreateSignature(std::optional<std::string_view> data) = 0;
    virtual Bytes EncryptBytes(MaybeBytes source) = 0;
    virtual Bytes DecryptBytes(MaybeBytes source) = 0;
};

}  // namespace Net::Halvard::Core::Security
