/*
 * Holds a colour as four floats, opaque white unless set otherwise.
 */
#pragma once

#include <cstdint>

namespace engine {

// Straight (not premultiplied) RGBA, each channel 0..1.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    static constexpr Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        // Both ends map exactly, 0 to 0 and 255 to 1; 51 gives 0.2.
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    friend constexpr bool operator==(const Color&, const Color&) = default;
};

}  // namespace engine
