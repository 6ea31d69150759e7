#pragma once

// A scrambled enumeration value: the value's 32-bit integer as 4 substituted little-endian bytes.
// Its text is the member name when an EnumName(T) overload is found for T, else the integer.

#include <any>
#include <array>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "crypto/ByteProtect.h"
#include "crypto/Bytes.h"
#include "crypto/PlainText.h"

namespace Net::Halvard::Core::Security {

namespace detail {
// Enumerations stored as 32-bit integers; others are refused when the type is named.
template <class T>
concept Int32Enum = std::is_enum_v<T> && sizeof(std::underlying_type_t<T>) == 4;

template <class T>
concept NamedEnum = requires(T v) {
    { EnumName(v) } -> std::convertible_to<std::string_view>;
};
}  // namespace detail

template <detail::Int32Enum T>
class SecureEnum {
  public:
    SecureEnum() = default;
    template <std::same_as<T> E>
    SecureEnum(E v) {
        Value(v);
    }

    // Holds T's zero value from the type's first use on; code may replace it.
    static SecureEnum Default;

    static std::int32_t EnumToInt(T v) { return static_cast<std::int32_t>(v); }
    // No check that a member of T has the integer.
    static T IntToEnum(std::int32_t v) { return static_cast<T>(static_cast<std::underlying_type_t<T>>(v)); }

    // A value never written reads T's zero and keeps the scrambled zero from then on.
    T Value() const {
        if (!data) data = detail::ByteMaps::Encode(detail::LittleEndian<std::uint32_t>(0));
        return IntToEnum(static_cast<std::int32_t>(
            detail::FromLittleEndian<std::uint32_t>(detail::ByteMaps::Decode(*data))));
    }
    void Value(T v) {
        data = detail::ByteMaps::Encode(detail::LittleEndian(static_cast<std::uint32_t>(EnumToInt(v))));
    }
    operator T() const { return Value(); }

    // True only for a T with the same value.
    bool Equals(const std::any& obj) const {
        const auto* plain = std::any_cast<T>(&obj);
        return plain && *plain == Value();
    }
    std::int32_t GetHashCode() const { return EnumToInt(Value()); }
    std::string ToString() const {
        const T v = Value();
        if constexpr (detail::NamedEnum<T>) {
            const std::string_view name = EnumName(v);
            if (!name.empty()) return std::string(name);
        }
        return detail::NumberText(static_cast<std::int64_t>(EnumToInt(v)));
    }

    // The scrambled bytes as stored; none while never written.
    std::optional<Bytes> RawData() const {
        if (!data) return std::nullopt;
        return Bytes(data->begin(), data->end());
    }

    friend bool operator==(SecureEnum a, SecureEnum b) {
        return EnumToInt(a.Value()) == EnumToInt(b.Value());
    }
    friend bool operator!=(SecureEnum a, SecureEnum b) { return !(a == b); }
    template <std::same_as<T> E>
    friend bool operator==(SecureEnum a, E b) {
        return EnumToInt(a.Value()) == EnumToInt(b);
    }
    template <std::same_as<T> E>
    friend bool operator!=(SecureEnum a, E b) {
        return EnumToInt(a.Value()) != EnumToInt(b);
    }
    template <std::same_as<T> E>
    friend bool operator==(E a, SecureEnum b) {
        return EnumToInt(a) == EnumToInt(b.Value());
    }
    template <std::same_as<T> E>
    friend bool operator!=(E a, SecureEnum b) {
        return EnumToInt(a) != EnumToInt(b.Value());
    }

  private:
    mutable std::optional<std::array<std::uint8_t, 4>> data;
};

template <detail::Int32Enum T>
SecureEnum<T> SecureEnum<T>::Default = SecureEnum<T>(T{});

}  // namespace Net::Halvard::Core::Security
