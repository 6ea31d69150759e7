/*
 * Keeps text as a string of bytes substituted one by one through ByteMaps, and decodes it into
 * temporary copies when a method needs the plain characters. Absent text and empty text are
 * different states: Value, PlainOrEmpty, EqualsText and RawData accept absence, while the methods
 * that go through Present throw NullValueError.
 */
#include "crypto/SecureString.h"

#include <stdexcept>

#include "crypto/ByteProtect.h"
#include "crypto/Errors.h"
#include "crypto/PlainText.h"

namespace Net::Halvard::Core::Security {

namespace {

std::string Decode(const std::string& scrambled) {
    std::string out(scrambled.size(), '\0');
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = static_cast<char>(detail::ByteMaps::DecodeByte(static_cast<std::uint8_t>(scrambled[i])));
    }
    return out;
}

}  // namespace

std::optional<std::string> SecureString::Value() const {
    if (!data) return std::nullopt;
    return Decode(*data);
}

// Absent text clears the stored value, while empty text stores an empty string. Characters are
// reduced to ASCII before encoding, so what was replaced there cannot be read back.
void SecureString::Value(std::optional<std::string_view> text) {
    if (!text) {
        data.reset();
        return;
    }
    std::string bytes = detail::AsciiOf(*text);
    for (char& c : bytes) c = static_cast<char>(detail::ByteMaps::EncodeByte(static_cast<std::uint8_t>(c)));
    data = std::move(bytes);
}

const std::string& SecureString::Present() const {
    if (!data) throw NullValueError("the text is absent");
    return *data;
}

std::string SecureString::PlainOrEmpty() const {
    return data ? Decode(*data) : std::string();
}

// Needs no decoding, since the substitution keeps one byte for each character.
int SecureString::Length() const {
    return static_cast<int>(Present().size());
}

char SecureString::operator[](int index) const {
    const std::string& bytes = Present();
    // The sign is tested first, because -1 cast to size_t would become a huge value. Only the
    // requested byte is decoded.
    if (index < 0 || static_cast<std::size_t>(index) >= bytes.size()) throw std::out_of_range("index");
    return static_cast<char>(detail::ByteMaps::DecodeByte(static_cast<std::uint8_t>(bytes[index])));
}

bool SecureString::Contains(std::optional<std::string_view> text) const {
    const std::string plain = Decode(Present());
    // Tested after Present, so when both texts are absent the caller gets NullValueError. An empty
    // argument is found in any present text.
    if (!text) throw ArgumentNullError("value");
    return plain.find(*text) != std::string::npos;
}

bool SecureString::StartsWith(std::optional<std::string_view> text) const {
    const std::string plain = Decode(Present());
    if (!text) throw ArgumentNullError("value");
    return std::string_view(plain).starts_with(*text);
}

// Orders by byte value, and present text sorts after absent text. The result of compare may have
// any magnitude, so it is reduced to -1, 0 or 1.
int SecureString::CompareToText(const SecureString& other) const {
    const std::string a = Decode(Present());
    if (!other.data) return 1;
    const int c = a.compare(Decode(*other.data));
    return (c > 0) - (c < 0);
}

int SecureString::CompareTo(const std::any& obj) const {
    if (!obj.has_value()) throw ArgumentNullError("obj");
    const auto* other = std::any_cast<SecureString>(&obj);
    if (!other) throw TypeMismatchError("obj");
    return CompareToText(*other);
}

bool SecureString::EqualsText(std::string_view text) const {
    return data && Decode(*data) == text;
}

bool SecureString::Equals(const std::any& obj) const {
    // Called only for its exception, as EqualsText would answer false for absent text.
    Present();
    if (const auto* s = std::any_cast<std::string>(&obj)) return EqualsText(*s);
    if (const auto* s = std::any_cast<std::string_view>(&obj)) return EqualsText(*s);
    // A null pointer must be caught before it is turned into a string_view. Other held types,
    // SecureString included, give false.
    if (const auto* s = std::any_cast<const char*>(&obj)) return *s && EqualsText(*s);
    return false;
}

std::int32_t SecureString::GetHashCode() const {
    return detail::TextHash(Decode(Present()));
}

std::string SecureString::ToString() const {
    return Decode(Present());
}

std::optional<Bytes> SecureString::RawData() const {
    if (!data) return std::nullopt;
    return Bytes(data->begin(), data->end());
}

SecureString SecureString::Concat(std::string_view a, std::string_view b) {
    std::string joined;
    joined.reserve(a.size() + b.size());
    joined.append(a).append(b);
    return SecureString(joined);
}

}  // namespace Net::Halvard::Core::Security
