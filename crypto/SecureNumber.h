#pragma once

// Scrambled numbers: SecureInt, SecureLong, SecureFloat and SecureDouble hold only the substituted
// little-endian bytes of their value (a SecureFloat keeps its value widened to 8 bytes of double)
// and decode them on every read. Arithmetic between any two of them, or one of them and a plain
// int, long, float or double, gives the wider type (int < long < float < double); integer
// operators wrap and never fault (x / 0 = 0, x % 0 = x, MIN / -1 = MIN, MIN % -1 = 0).

#include <any>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>

#include "crypto/ByteProtect.h"
#include "crypto/Bytes.h"
#include "crypto/Errors.h"
#include "crypto/PlainText.h"

namespace Net::Halvard::Core::Security {

template <class P>
class SecureNumber;

using SecureInt = SecureNumber<std::int32_t>;
using SecureLong = SecureNumber<std::int64_t>;
using SecureFloat = SecureNumber<float>;
using SecureDouble = SecureNumber<double>;

namespace detail {

// Rank in int < long < float < double; -1 for any other type.
template <class T>
inline constexpr int RankOf = std::is_same_v<T, int>                                                      ? 0
                              : (std::is_same_v<T, long> || std::is_same_v<T, long long>)&&sizeof(T) == 8 ? 1
                              : std::is_same_v<T, float>                                                  ? 2
                              : std::is_same_v<T, double>                                                 ? 3
                                                          : -1;

template <int Rank>
using RankType = std::conditional_t<
    Rank == 0, std::int32_t,
    std::conditional_t<Rank == 1, std::int64_t, std::conditional_t<Rank == 2, float, double>>>;

template <class T>
concept PlainNumber = RankOf<T>
>= 0;

template <class T>
struct IsSecureNumber : std::false_type {};
template <class P>
struct IsSecureNumber<SecureNumber<P>> : std::true_type {};

template <class T>
concept ScrambledNumber = IsSecureNumber<T>::value;

template <class T>
struct OperandRank : std::integral_constant<int, RankOf<T>> {};
template <class P>
struct OperandRank<SecureNumber<P>> : std::integral_constant<int, RankOf<P>> {};

// Two operands of a scrambled operator: numbers of the four kinds, at least one of them scrambled.
template <class A, class B>
concept NumberOperands = (PlainNumber<A> || ScrambledNumber<A>)&&(PlainNumber<B> ||
                                                                  ScrambledNumber<B>)&&(ScrambledNumber<A> ||
                                                                                        ScrambledNumber<B>);

template <class A, class B>
using CommonPlain =
    RankType<(OperandRank<A>::value > OperandRank<B>::value ? OperandRank<A>::value : OperandRank<B>::value)>;

template <class C, class T>
C ReadAs(const T& operand) {
    if constexpr (ScrambledNumber<T>) {
        return static_cast<C>(operand.Value());
    } else {
        return static_cast<C>(operand);
    }
}

// Reads the left operand, then the right one, in the wider type and applies op.
template <class A, class B, class F>
auto Combine(const A& a, const B& b, F op) {
    using C = CommonPlain<A, B>;
    const C x = ReadAs<C>(a);
    const C y = ReadAs<C>(b);
    return op(x, y);
}

// Integer arithmetic goes through the unsigned type so that it wraps instead of overflowing.
template <class C>
C Add(C a, C b) {
    if constexpr (std::is_integral_v<C>) {
        using U = std::make_unsigned_t<C>;
        return static_cast<C>(static_cast<U>(a) + static_cast<U>(b));
    } else {
        return a + b;
    }
}
template <class C>
C Sub(C a, C b) {
    if constexpr (std::is_integral_v<C>) {
        using U = std::make_unsigned_t<C>;
        return static_cast<C>(static_cast<U>(a) - static_cast<U>(b));
    } else {
        return a - b;
    }
}
template <class C>
C Mul(C a, C b) {
    if constexpr (std::is_integral_v<C>) {
        using U = std::make_unsigned_t<C>;
        return static_cast<C>(static_cast<U>(a) * static_cast<U>(b));
    } else {
        return a * b;
    }
}
template <class C>
C Div(C a, C b) {
    if constexpr (std::is_integral_v<C>) {
        if (b == 0) return 0;
        if (b == -1) return Sub<C>(0, a);  // MIN / -1 wraps to MIN
        return a / b;
    } else {
        return a / b;
    }
}
template <class C>
C Mod(C a, C b) {
    if constexpr (std::is_integral_v<C>) {
        if (b == 0) return a;
        if (b == -1) return 0;
        return a % b;
    } else {
        return std::fmod(a, b);
    }
}

// The stored form: the bits of the value (a float widened to double) as unsigned little-endian bytes.
template <class P>
using StoredBits = std::conditional_t<sizeof(P) == 4 && std::is_integral_v<P>, std::uint32_t, std::uint64_t>;

template <class P>
StoredBits<P> ToBits(P v) {
    if constexpr (std::is_integral_v<P>) {
        return static_cast<StoredBits<P>>(v);
    } else {
        return std::bit_cast<std::uint64_t>(static_cast<double>(v));
    }
}

template <class P>
P FromBits(StoredBits<P> bits) {
    if constexpr (std::is_integral_v<P>) {
        return static_cast<P>(bits);
    } else {
        return static_cast<P>(std::bit_cast<double>(bits));  // exact: a float was widened on writing
    }
}

inline std::int32_t FoldHash(std::uint64_t bits) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits) ^
                                     static_cast<std::uint32_t>(bits >> 32));
}

}  // namespace detail

template <class P>
class SecureNumber {
    static_assert(detail::PlainNumber<P>, "SecureNumber holds int32, int64, float or double");
    using Bits = detail::StoredBits<P>;
    static constexpr std::size_t kWidth = sizeof(Bits);

  public:
    SecureNumber() = default;
    // Implicit from the type's own plain type and the narrower ones (long and int to float or
    // double round to nearest).
    template <detail::PlainNumber U>
    requires(detail::RankOf<U> <= detail::RankOf<P>) SecureNumber(U v) { Value(static_cast<P>(v)); }

    static SecureNumber Default() requires(!std::is_same_v<P, double>) { return SecureNumber(P{}); }
    static SecureNumber MinValue() requires std::is_same_v<P, std::int64_t> {
        return SecureNumber(std::numeric_limits<P>::min());
    }
    static SecureNumber MaxValue() requires std::is_same_v<P, std::int64_t> {
        return SecureNumber(std::numeric_limits<P>::max());
    }

    // A value never written reads 0 and keeps the scrambled 0 from then on.
    P Value() const {
        if (!data) data = detail::ByteMaps::Encode(detail::LittleEndian<Bits>(0));
        return detail::FromBits<P>(detail::FromLittleEndian<Bits>(detail::ByteMaps::Decode(*data)));
    }
    void Value(P v) { data = detail::ByteMaps::Encode(detail::LittleEndian(detail::ToBits(v))); }
    operator P() const { return Value(); }

    SecureNumber& operator++() {
        Value(detail::Add(Value(), P{1}));
        return *this;
    }
    SecureNumber& operator--() {
        Value(detail::Sub(Value(), P{1}));
        return *this;
    }
    SecureNumber operator++(int) {
        SecureNumber old(Value());
        ++*this;
        return old;
    }
    SecureNumber operator--(int) {
        SecureNumber old(Value());
        --*this;
        return old;
    }

    // -1, 0 or 1; a NaN sorts below every other value and equal to another NaN.
    template <std::same_as<SecureNumber> S>
    int CompareTo(S other) const {
        const P a = Value();
        const P b = other.Value();
        if constexpr (std::is_floating_point_v<P>) {
            if (std::isnan(a)) return std::isnan(b) ? 0 : -1;
            if (std::isnan(b)) return 1;
        }
        return (a > b) - (a < b);
    }
    // The same for an argument of any type: empty is ArgumentNullError, anything but this type
    // (a plain number too) is TypeMismatchError.
    int CompareTo(const std::any& obj) const {
        if (!obj.has_value()) throw ArgumentNullError("obj");
        const auto* other = std::any_cast<SecureNumber>(&obj);
        if (!other) throw TypeMismatchError("obj");
        return CompareTo(*other);
    }
    // True only for a plain P with the same value (two NaNs are equal); a scrambled value never is.
    bool Equals(const std::any& obj) const {
        const auto* plain = std::any_cast<P>(&obj);
        if (!plain) return false;
        const P v = Value();
        if constexpr (std::is_floating_point_v<P>) {
            if (std::isnan(v) && std::isnan(*plain)) return true;
        }
        return v == *plain;
    }
    std::int32_t GetHashCode() const {
        const P v = Value();
        if constexpr (std::is_same_v<P, std::int32_t>) {
            return v;
        } else if constexpr (std::is_same_v<P, std::int64_t>) {
            return detail::FoldHash(static_cast<std::uint64_t>(v));
        } else if constexpr (std::is_same_v<P, float>) {
            if (v == 0) return 0;
            if (std::isnan(v)) return std::bit_cast<std::int32_t>(std::numeric_limits<float>::infinity());
            return std::bit_cast<std::int32_t>(v);
        } else {
            if (v == 0) return 0;
            if (std::isnan(v))
                return detail::FoldHash(
                    std::bit_cast<std::uint64_t>(std::numeric_limits<double>::infinity()));
            return detail::FoldHash(std::bit_cast<std::uint64_t>(v));
        }
    }
    std::string ToString() const {
        if constexpr (std::is_integral_v<P>) {
            return detail::NumberText(static_cast<std::int64_t>(Value()));
        } else {
            return detail::NumberText(Value());
        }
    }

    // The scrambled bytes as stored; none while never written.
    std::optional<Bytes> RawData() const {
        if (!data) return std::nullopt;
        return Bytes(data->begin(), data->end());
    }

  private:
    mutable std::optional<std::array<std::uint8_t, kWidth>> data;
};

// Operands are taken by value: reading a never-written operand stores its zero in the copy only.
template <class A, class B>
requires detail::NumberOperands<A, B> SecureNumber<detail::CommonPlain<A, B>>
operator+(A a, B b) {
    return detail::Combine(a, b, [](auto x, auto y) { return detail::Add(x, y); });
}
template <class A, class B>
requires detail::NumberOperands<A, B> SecureNumber<detail::CommonPlain<A, B>>
operator-(A a, B b) {
    return detail::Combine(a, b, [](auto x, auto y) { return detail::Sub(x, y); });
}
template <class A, class B>
requires detail::NumberOperands<A, B> SecureNumber<detail::CommonPlain<A, B>>
operator*(A a, B b) {
    return detail::Combine(a, b, [](auto x, auto y) { return detail::Mul(x, y); });
}
template <class A, class B>
requires detail::NumberOperands<A, B> SecureNumber<detail::CommonPlain<A, B>>
operator/(A a, B b) {
    return detail::Combine(a, b, [](auto x, auto y) { return detail::Div(x, y); });
}
template <class A, class B>
requires detail::NumberOperands<A, B> SecureNumber<detail::CommonPlain<A, B>>
operator%(A a, B b) {
    return detail::Combine(a, b, [](auto x, auto y) { return detail::Mod(x, y); });
}

// Comparisons in the wider type, IEEE-754 for the floating types (any ordering with NaN is false).
template <class A, class B>
requires detail::NumberOperands<A, B>
bool operator==(A a, B b) {
    return detail::Combine(a, b, std::equal_to<>{});
}
template <class A, class B>
requires detail::NumberOperands<A, B>
bool operator!=(A a, B b) {
    return detail::Combine(a, b, std::not_equal_to<>{});
}
template <class A, class B>
requires detail::NumberOperands<A, B>
bool operator<(A a, B b) {
    return detail::Combine(a, b, std::less<>{});
}
template <class A, class B>
requires detail::NumberOperands<A, B>
bool operator>(A a, B b) {
    return detail::Combine(a, b, std::greater<>{});
}
template <class A, class B>
requires detail::NumberOperands<A, B>
bool operator<=(A a, B b) {
    return detail::Combine(a, b, std::less_equal<>{});
}
template <class A, class B>
requires detail::NumberOperands<A, B>
bool operator>=(A a, B b) {
    return detail::Combine(a, b, std::greater_equal<>{});
}

}  // namespace Net::Halvard::Core::Security
