#pragma once

// Text forms shared by the scrambled values and the signatures: 7-bit ASCII of a UTF-8 text and the
// default decimal text of flags and numbers (locale-free).

#include <cstdint>
#include <string>
#include <string_view>

namespace Net::Halvard::Core::Security::detail {

// One byte per character: ASCII as it is, every other character (and every malformed UTF-8 byte)
// as '?'.
std::string AsciiOf(std::string_view utf8);

const char* BoolText(bool v);
std::string NumberText(std::int64_t v);
// Shortest decimal text that reads back as the same number; "NaN", "Infinity", "-Infinity".
std::string NumberText(double v);
std::string NumberText(float v);

// FNV-1a over the bytes, as a signed 32-bit hash.
std::int32_t TextHash(std::string_view bytes);

}  // namespace Net::Halvard::Core::Security::detail
