#pragma once

#include <cstddef>

#include "engine/core/Color.h"
#include "engine/render/Image.h"

namespace engine {

// One corner of a drawn triangle: position in target pixels (y down) and texture coordinates 0..1.
struct RasterVertex {
    float x = 0.0f;
    float y = 0.0f;
    float u = 0.0f;
    float v = 0.0f;
};

// A pixel rectangle of the target: [x, x + w) x [y, y + h).
struct PixelRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

enum class Sampling { Nearest, Bilinear };

// Fills `target` with one colour (no blending).
void FillImage(Image& target, Color color);

// Draws a triangle list (`count` a multiple of 3) into `target`, textured by `texture` (a white
// texture when null), multiplied by `tint` and alpha-blended over what is there. Only pixels whose
// centres fall inside `clip` (the whole target when null) are touched. Shared edges of adjacent
// triangles are drawn once, so a quad made of two triangles blends each pixel once.
void RasterTriangles(Image& target, const Image* texture, const RasterVertex* vertices, size_t count,
                     Color tint, const PixelRect* clip = nullptr, Sampling sampling = Sampling::Bilinear);

// A quad given by its four corners in order around the edge (as two triangles 0-1-2, 0-2-3).
void RasterQuad(Image& target, const Image* texture, const RasterVertex (&corners)[4], Color tint,
                const PixelRect* clip = nullptr, Sampling sampling = Sampling::Bilinear);

// Blends `src` over `dst` (straight alpha both sides). Used by the rasterizer and image builders.
void BlendPixel(uint8_t* dst, float r, float g, float b, float a);

}  // namespace engine
