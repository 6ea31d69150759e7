#pragma once

// The checksum service. Hashes of absent or empty input are none; the HMAC check compares in
// constant time.

#include "crypto/IChecksum.h"

namespace Net::Halvard::Core::Security {

class Checksum : public IChecksum {
  public:
    // The 20-byte HMAC-SHA1 of data under secret; none when either is absent or empty.
    std::optional<Bytes> HmacSha1(MaybeBytes secret, MaybeBytes data) final;
    // False when the HMAC is none, the signature absent or of another length, or any byte differs.
    bool VerifyHmacSha1(MaybeBytes secret, MaybeBytes data, MaybeBytes signature) final;
    // The 16-byte MD5 digest.
    std::optional<Bytes> HashMd5(MaybeBytes data) final;
    // The MD5 digest as lowercase hexadecimal text.
    std::optional<std::string> HashMd5Data(MaybeBytes data) final;
    // The same over the text's UTF-8 bytes.
    std::optional<std::string> HashMd5String(std::optional<std::string_view> data) final;
    // The same over a file's content, read as a stream; none when there is no file at the path.
    // Failing to open or read an existing file throws std::system_error (the file is closed first).
    std::optional<std::string> HashMd5File(std::optional<std::string_view> path) final;
    // Two lowercase hexadecimal digits a byte; absent data throws ArgumentNullError.
    std::string ToHexString(MaybeBytes data) final;
};

}  // namespace Net::Halvard::Core::Security
