/*
 * An abstract interface through which callers compute and check digests without seeing the crypto
 * library behind it. Inputs can be absent, and an empty optional result stands for no digest.
 */
#pragma once

// HMAC-SHA1 with its check, and MD5 digests of bytes, text and files.

#include <optional>
#include <string>
#include <string_view>

#include "crypto/Bytes.h"

namespace Net::Halvard::Core::Security {

class IChecksum {
  public:
    // Virtual, so that deleting an implementation through this type runs its own destructor.
    virtual ~IChecksum() = default;
    virtual std::optional<Bytes> HmacSha1(MaybeBytes secret, MaybeBytes data) = 0;
    virtual bool VerifyHmacSha1(MaybeBytes secret, MaybeBytes data, MaybeBytes signature) = 0;
    virtual std::optional<Bytes> HashMd5(MaybeBytes data) = 0;
    virtual std::optional<std::string> HashMd5Data(MaybeBytes data) = 0;
    virtual std::optional<std::string> HashMd5String(std::optional<std::string_view> data) = 0;
    virtual std::optional<std::string> HashMd5File(std::optional<std::string_view> path) = 0;
    virtual std::string ToHexString(MaybeBytes data) = 0;
};

}  // namespace Net::Halvard::Core::Security
