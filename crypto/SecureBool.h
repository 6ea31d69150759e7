#pragma once

// A scrambled flag: one substituted byte, 1 for true and 0 for false (any non-zero byte reads true).

#include <any>
#include <array>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>

#include "crypto/Bytes.h"

namespace Net::Halvard::Core::Security {

class SecureBool {
  public:
    SecureBool() = default;
    template <std::same_as<bool> B>
    SecureBool(B v) {
        Value(v);
    }

    // A value never written reads false and keeps the scrambled false from then on.
    bool Value() const;
    void Value(bool v);
    operator bool() const { return Value(); }
    bool operator!() const { return !Value(); }

    // false sorts before true.
    template <std::same_as<SecureBool> S>
    int CompareTo(S other) const {
        return static_cast<int>(Value()) - static_cast<int>(other.Value());
    }
    // Empty is ArgumentNullError, anything but a SecureBool is TypeMismatchError.
    int CompareTo(const std::any& obj) const;
    // True only for a plain bool with the same value.
    bool Equals(const std::any& obj) const;
    std::int32_t GetHashCode() const { return Value() ? 1 : 0; }
    std::string ToString() const;

    // The scrambled byte as stored; none while never written.
    std::optional<Bytes> RawData() const;

    friend bool operator==(SecureBool a, SecureBool b) { return a.Value() == b.Value(); }
    friend bool operator!=(SecureBool a, SecureBool b) { return a.Value() != b.Value(); }
    template <std::same_as<bool> B>
    friend bool operator==(SecureBool a, B b) {
        return a.Value() == b;
    }
    template <std::same_as<bool> B>
    friend bool operator!=(SecureBool a, B b) {
        return a.Value() != b;
    }
    template <std::same_as<bool> B>
    friend bool operator==(B a, SecureBool b) {
        return a == b.Value();
    }
    template <std::same_as<bool> B>
    friend bool operator!=(B a, SecureBool b) {
        return a != b.Value();
    }

  private:
    mutable std::optional<std::array<std::uint8_t, 1>> data;
};

}  // namespace Net::Halvard::Core::Security
