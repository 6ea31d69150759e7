#pragma once

// A scrambled text: one substituted byte per character in 7-bit ASCII (any other character is
// stored as '?'), no length prefix and no terminator. It may hold the absent text (no buffer),
// which differs from the empty text (a buffer of length 0). Texts compare and order ordinally.

#include <any>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "crypto/Bytes.h"
#include "crypto/SecureBool.h"
#include "crypto/SecureNumber.h"

namespace Net::Halvard::Core::Security {

class SecureString;

namespace detail {
template <class S>
concept PlainText = std::convertible_to<const S&, std::string_view> && !std::same_as<S, SecureString>;
}

class SecureString {
  public:
    SecureString() = default;  // the absent text
    SecureString(std::nullopt_t) {}
    template <detail::PlainText S>
    SecureString(const S& text) {
        Value(std::string_view(text));
    }

    // A new empty (present) text on every call.
    static SecureString Empty() { return SecureString(std::string_view()); }

    // The decoded text, none for the absent text.
    std::optional<std::string> Value() const;
    void Value(std::optional<std::string_view> text);
    operator std::optional<std::string>() const { return Value(); }

    // These throw NullValueError while the absent text is held.
    int Length() const;
    // Throws std::out_of_range outside 0 to Length() - 1.
    char operator[](int index) const;
    // An absent text to look for is ArgumentNullError.
    bool Contains(std::optional<std::string_view> text) const;
    bool StartsWith(std::optional<std::string_view> text) const;

    // -1, 0 or 1 by ordinal order; a present text sorts after an absent other.
    template <std::same_as<SecureString> S>
    int CompareTo(const S& other) const {
        return CompareToText(other);
    }
    // Empty is ArgumentNullError, anything but a SecureString is TypeMismatchError.
    int CompareTo(const std::any& obj) const;
    // True only for a plain text (std::string, std::string_view, const char*) with the same characters.
    bool Equals(const std::any& obj) const;
    std::int32_t GetHashCode() const;
    std::string ToString() const;

    // The scrambled bytes as stored; none for the absent text.
    std::optional<Bytes> RawData() const;

    // Absent texts count as empty, so the result is always present.
    friend SecureString operator+(const SecureString& a, const SecureString& b) {
        return Concat(a.PlainOrEmpty(), b.PlainOrEmpty());
    }
    template <detail::PlainText S>
    friend SecureString operator+(const SecureString& a, const S& b) {
        return Concat(a.PlainOrEmpty(), std::string_view(b));
    }
    template <detail::PlainText S>
    friend SecureString operator+(const S& a, const SecureString& b) {
        return Concat(std::string_view(a), b.PlainOrEmpty());
    }
    friend SecureString operator+(const SecureString& a, SecureInt b) {
        return Concat(a.PlainOrEmpty(), b.ToString());
    }
    friend SecureString operator+(const SecureString& a, SecureLong b) {
        return Concat(a.PlainOrEmpty(), b.ToString());
    }
    friend SecureString operator+(const SecureString& a, SecureDouble b) {
        return Concat(a.PlainOrEmpty(), b.ToString());
    }
    friend SecureString operator+(const SecureString& a, SecureBool b) {
        return Concat(a.PlainOrEmpty(), b.ToString());
    }
    template <detail::PlainNumber N>
    friend SecureString operator+(const SecureString& a, N b) {
        if constexpr (std::is_integral_v<N>) {
            return Concat(a.PlainOrEmpty(), detail::NumberText(static_cast<std::int64_t>(b)));
        } else {
            return Concat(a.PlainOrEmpty(), detail::NumberText(b));
        }
    }

    // Ordinal; two absent texts are equal, an absent text differs from every present one.
    friend bool operator==(const SecureString& a, const SecureString& b) { return a.data == b.data; }
    friend bool operator!=(const SecureString& a, const SecureString& b) { return !(a == b); }
    template <detail::PlainText S>
    friend bool operator==(const SecureString& a, const S& b) {
        return a.EqualsText(std::string_view(b));
    }
    template <detail::PlainText S>
    friend bool operator!=(const SecureString& a, const S& b) {
        return !a.EqualsText(std::string_view(b));
    }
    template <detail::PlainText S>
    friend bool operator==(const S& a, const SecureString& b) {
        return b.EqualsText(std::string_view(a));
    }
    template <detail::PlainText S>
    friend bool operator!=(const S& a, const SecureString& b) {
        return !b.EqualsText(std::string_view(a));
    }

  private:
    static SecureString Concat(std::string_view a, std::string_view b);
    std::string PlainOrEmpty() const;
    const std::string& Present() const;  // the scrambled bytes, or NullValueError
    bool EqualsText(std::string_view text) const;
    int CompareToText(const SecureString& other) const;

    std::optional<std::string> data;
};

}  // namespace Net::Halvard::Core::Security
