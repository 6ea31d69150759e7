#pragma once
// FNV-1a, 64 bits: a cheap fingerprint of what a frame or a drawn item shows.

#include <cstddef>
#include <cstdint>

namespace engine {

struct Fnv1a {
    uint64_t h = 1469598103934665603ULL;
    void Bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ULL;
    }
    template <class T>
    void Value(const T& v) {
        Bytes(&v, sizeof v);
    }
};

}  // namespace engine
