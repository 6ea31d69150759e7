#pragma once
// FNV-1a, 64 bits: a cheap fingerprint of what a frame or a drawn item shows.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace engine {

struct Fnv1a {
    uint64_t h = 1469598103934665603ULL;
    void Bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ULL;
    }
    // Eight bytes at a time, each word's high bits folded down (long arrays: vertices).
    void Words(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            uint64_t w;
            std::memcpy(&w, b + i, 8);
            h = (h ^ w) * 1099511628211ULL;
            h ^= h >> 32;
        }
        Bytes(b + i, n - i);
    }
    template <class T>
    void Value(const T& v) {
        Bytes(&v, sizeof v);
    }
};

}  // namespace engine
