#pragma once

// The byte substitution behind every scrambled value: EncryptMap is a fixed permutation of the 256
// byte values and DecryptMap its inverse, both built at compile time from a fixed seed.

#include <array>
#include <cstddef>
#include <cstdint>

#include "crypto/Bytes.h"

namespace Net::Halvard::Core::Security {

namespace detail {

using ByteMap = std::array<std::uint8_t, 256>;

// Fisher-Yates over the identity, driven by xorshift32 from a fixed seed.
constexpr ByteMap MakeEncryptMap() {
    ByteMap map{};
    for (std::size_t i = 0; i < map.size(); ++i) map[i] = static_cast<std::uint8_t>(i);
    std::uint32_t state = 0x9E3779B9u;
    for (std::size_t i = map.size() - 1; i > 0; --i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const std::size_t j = state % (i + 1);
        const std::uint8_t t = map[i];
        map[i] = map[j];
        map[j] = t;
    }
    return map;
}

constexpr ByteMap Invert(const ByteMap& map) {
    ByteMap inverse{};
    for (std::size_t i = 0; i < map.size(); ++i) inverse[map[i]] = static_cast<std::uint8_t>(i);
    return inverse;
}

struct ByteMaps;

}  // namespace detail

class ByteProtect {
  public:
    ByteProtect() = delete;

    // A new buffer of the same length with byte i = EncryptMap[source[i]]; absent source throws
    // ArgumentNullError.
    static Bytes EncryptBytes(MaybeBytes source);
    // A new buffer of the same length with byte i = DecryptMap[source[i]].
    static Bytes DecryptBytes(MaybeBytes source);

  private:
    friend struct detail::ByteMaps;
    static constexpr detail::ByteMap EncryptMap = detail::MakeEncryptMap();
    static constexpr detail::ByteMap DecryptMap = detail::Invert(EncryptMap);
};

namespace detail {

// Fixed-width substitution for the value types, without a heap buffer.
struct ByteMaps {
    template <std::size_t N>
    static constexpr std::array<std::uint8_t, N> Encode(const std::array<std::uint8_t, N>& plain) {
        std::array<std::uint8_t, N> out{};
        for (std::size_t i = 0; i < N; ++i) out[i] = ByteProtect::EncryptMap[plain[i]];
        return out;
    }
    template <std::size_t N>
    static constexpr std::array<std::uint8_t, N> Decode(const std::array<std::uint8_t, N>& scrambled) {
        std::array<std::uint8_t, N> out{};
        for (std::size_t i = 0; i < N; ++i) out[i] = ByteProtect::DecryptMap[scrambled[i]];
        return out;
    }
    static std::uint8_t EncodeByte(std::uint8_t b) { return ByteProtect::EncryptMap[b]; }
    static std::uint8_t DecodeByte(std::uint8_t s) { return ByteProtect::DecryptMap[s]; }
};

// Little-endian bytes of an unsigned integer and back.
template <class U>
constexpr std::array<std::uint8_t, sizeof(U)> LittleEndian(U v) {
    std::array<std::uint8_t, sizeof(U)> out{};
    for (std::size_t i = 0; i < sizeof(U); ++i) out[i] = static_cast<std::uint8_t>(v >> (8 * i));
    return out;
}
template <class U>
constexpr U FromLittleEndian(const std::array<std::uint8_t, sizeof(U)>& bytes) {
    U v = 0;
    for (std::size_t i = 0; i < sizeof(U); ++i) v |= static_cast<U>(static_cast<U>(bytes[i]) << (8 * i));
    return v;
}

}  // namespace detail

}  // namespace Net::Halvard::Core::Security
