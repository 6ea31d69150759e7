#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// An image in memory: rows top to bottom, 4 bytes a pixel in the order R, G, B, A (straight alpha).
// Generated art, textures and screenshots all pass through this type.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    Image() = default;
    Image(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}

    bool Empty() const { return width <= 0 || height <= 0; }
    uint8_t* At(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

}  // namespace engine
