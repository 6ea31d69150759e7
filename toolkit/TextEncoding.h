#pragma once

// UTF-8 <-> UTF-16 little-endian and standard Base64, for the ciphers whose formats are defined over
// UTF-16 text. Bytes are carried in std::string.

#include <optional>
#include <string>
#include <string_view>

namespace text_encoding {

// Invalid UTF-8 becomes U+FFFD.
std::string Utf8ToUtf16Le(std::string_view utf8);
// Lone surrogates and an odd last byte become U+FFFD.
std::string Utf16LeToUtf8(std::string_view utf16);

std::string Base64Encode(std::string_view bytes);
// Standard alphabet with '=' padding; white space is skipped. None for anything else.
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace text_encoding
