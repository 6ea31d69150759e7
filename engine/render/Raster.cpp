/*
 * Draws textured or plain triangles into an Image on the CPU, blending in straight alpha.
 * RasterQuad splits a quad and calls RasterTriangles, which limits the clip to the target and
 * passes on one triangle at a time. RasterTriangle finds the covered pixel centres, Fetch samples
 * the texture there, and BlendPixel writes the result. The inner steps do no bounds checks on the
 * target and rely on that limited clip.
 */
#include "engine/render/Raster.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Rounds to the nearest byte and clamps: 0.5 becomes 128, and tints above 1 stay at 255.
uint8_t ToByte(float v) {
    v = v * 255.0f + 0.5f;
    return static_cast<uint8_t>(v <= 0.0f ? 0.0f : (v >= 255.0f ? 255.0f : v));
}

struct Sample {
    float r, g, b, a;
};

// Texture fetch with clamp-to-edge; u, v in 0..1.
Sample Fetch(const Image& tex, float u, float v, Sampling sampling) {
    // Texel centres lie at half positions. With a width of 4, u = 0.5 gives fx = 1.5, an even mix
    // of texels 1 and 2; Nearest adds the half back and takes texel 2.
    const float fx = u * tex.width - 0.5f;
    const float fy = v * tex.height - 0.5f;
    if (sampling == Sampling::Nearest) {
        const int x = std::clamp(static_cast<int>(std::floor(fx + 0.5f)), 0, tex.width - 1);
        const int y = std::clamp(static_cast<int>(std::floor(fy + 0.5f)), 0, tex.height - 1);
        const uint8_t* p = tex.At(x, y);
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
    }
    const float flx = std::floor(fx);
    const float fly = std::floor(fy);
    const float tx = fx - flx;
    const float ty = fy - fly;
    const int x0 = std::clamp(static_cast<int>(flx), 0, tex.width - 1);
    const int y0 = std::clamp(static_cast<int>(fly), 0, tex.height - 1);
    // Left of the first centre flx is -1 and x0 is clamped to 0, so x1 must stay at 0 too;
    // otherwise texel 1 would bleed into the edge.
    const int x1 = std::min(x0 + (flx >= 0.0f ? 1 : 0), tex.width - 1);
    const int y1 = std::min(y0 + (fly >= 0.0f ? 1 : 0), tex.height - 1);
    const uint8_t* p00 = tex.At(x0, y0);
    const uint8_t* p10 = tex.At(x1, y0);
    const uint8_t* p01 = tex.At(x0, y1);
    const uint8_t* p11 = tex.At(x1, y1);
    const float w00 = (1 - tx) * (1 - ty), w10 = tx * (1 - ty), w01 = (1 - tx) * ty, w11 = tx * ty;
    // Weight colour by alpha so transparent texels do not darken the edges they border.
    const float a = (p00[3] * w00 + p10[3] * w10 + p01[3] * w01 + p11[3] * w11) / 255.0f;
    // Nothing visible to sample, and the division by a below would fail.
    if (a <= 0.0f) return {0, 0, 0, 0};
    float c[3];
    for (int i = 0; i < 3; ++i) {
        // Halfway between opaque red and transparent black, a is 0.5 and red comes out as 1, not
        // 0.5.
        c[i] = (p00[i] * p00[3] * w00 + p10[i] * p10[3] * w10 + p01[i] * p01[3] * w01 + p11[i] * p11[3] * w11) /
               (255.0f * 255.0f * a);
    }
    return {c[0], c[1], c[2], a};
}

// True when an edge from a to b is a top or left edge for a clockwise-on-screen... triangle with
// positive area in y-down pixels; used for the fill rule on shared edges.
bool IsTopLeft(float ax, float ay, float bx, float by) {
    const float dx = bx - ax;
    const float dy = by - ay;
    // With y running down, an edge going right is a top edge and one going up is a left edge. Two
    // neighbours of the same winding run along their shared edge in opposite directions, so
    // exactly one of them owns it.
    return (dy == 0.0f && dx > 0.0f) || dy < 0.0f;
}

// Tests each pixel centre in the bounding box against the three edges. The clip must already lie
// inside the target.
void RasterTriangle(Image& target, const Image* tex, RasterVertex a, RasterVertex b, RasterVertex c, Color tint,
                    const PixelRect& clip, Sampling sampling) {
    // Twice the signed area. Swapping b and c whole, texture coordinates included, turns either
    // winding into the positive one the tests expect.
    float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (area == 0.0f || !std::isfinite(area)) return;
    if (area < 0.0f) {
        std::swap(b, c);
        area = -area;
    }
    const int minX = std::max(clip.x, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
    const int maxX = std::min(clip.x + clip.w - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
    const int minY = std::max(clip.y, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
    const int maxY = std::min(clip.y + clip.h - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
    if (minX > maxX || minY > maxY) return;

    // Edge function of p against edge (p0, p1); positive inside for our winding.
    auto edge = [](const RasterVertex& p0, const RasterVertex& p1, float px, float py) {
        return (p1.x - p0.x) * (py - p0.y) - (p1.y - p0.y) * (px - p0.x);
    };
    const bool tl0 = IsTopLeft(b.x, b.y, c.x, c.y);
    const bool tl1 = IsTopLeft(c.x, c.y, a.x, a.y);
    const bool tl2 = IsTopLeft(a.x, a.y, b.x, b.y);
    // Step per pixel in x for each edge function.
    const float dx0 = -(c.y - b.y), dx1 = -(a.y - c.y), dx2 = -(b.y - a.y);
    const float inv = 1.0f / area;
    const bool opaqueSolid = tex == nullptr && tint.a >= 1.0f;
    const uint8_t solid[4] = {ToByte(tint.r), ToByte(tint.g), ToByte(tint.b), 255};

    for (int y = minY; y <= maxY; ++y) {
        const float py = y + 0.5f;
        const float px0 = minX + 0.5f;
        // Each weight belongs to the vertex opposite its edge: w0 to a, w1 to b, w2 to c. They are
        // computed afresh for every row, so rounding from the steps in x does not build up down
        // the triangle.
        float w0 = edge(b, c, px0, py);
        float w1 = edge(c, a, px0, py);
        float w2 = edge(a, b, px0, py);
        uint8_t* row = target.At(0, y);
        // The steps sit in the loop header so that the continue statements below cannot skip them.
        for (int x = minX; x <= maxX; ++x, w0 += dx0, w1 += dx1, w2 += dx2) {
            const bool in0 = w0 > 0.0f || (w0 == 0.0f && tl0);
            const bool in1 = w1 > 0.0f || (w1 == 0.0f && tl1);
            const bool in2 = w2 > 0.0f || (w2 == 0.0f && tl2);
            if (!(in0 && in1 && in2)) continue;
            uint8_t* dst = row + static_cast<size_t>(x) * 4;
            if (opaqueSolid) {
                std::copy(solid, solid + 4, dst);
                continue;
            }
            Sample s{1, 1, 1, 1};
            if (tex) {
                // The three weights add up to the area, so scaled by inv they sum to 1 and
                // interpolate u and v.
                const float l0 = w0 * inv, l1 = w1 * inv, l2 = w2 * inv;
                const float u = a.u * l0 + b.u * l1 + c.u * l2;
                const float v = a.v * l0 + b.v * l1 + c.v * l2;
                s = Fetch(*tex, u, v, sampling);
            }
            const float alpha = s.a * tint.a;
            if (alpha <= 0.0f) continue;
            BlendPixel(dst, s.r * tint.r, s.g * tint.g, s.b * tint.b, alpha);
        }
    }
}

}  // namespace

// Source-over for a target that may itself be transparent. Red at alpha 0.5 over opaque blue gives
// outA 1 and keep 0.5, so red and blue both become 128; over a fully transparent pixel the source
// colour is stored undimmed.
void BlendPixel(uint8_t* dst, float r, float g, float b, float a) {
    if (a >= 1.0f) {
        dst[0] = ToByte(r);
        dst[1] = ToByte(g);
        dst[2] = ToByte(b);
        dst[3] = 255;
        return;
    }
    const float da = dst[3] / 255.0f;
    const float outA = a + da * (1.0f - a);
    // Both sides are transparent: leave the pixel alone and avoid dividing by zero.
    if (outA <= 0.0f) return;
    const float keep = da * (1.0f - a);
    dst[0] = ToByte((r * a + dst[0] / 255.0f * keep) / outA);
    dst[1] = ToByte((g * a + dst[1] / 255.0f * keep) / outA);
    dst[2] = ToByte((b * a + dst[2] / 255.0f * keep) / outA);
    dst[3] = ToByte(outA);
}

// Overwrites without blending, alpha included, so it can also clear to transparent.
void FillImage(Image& target, Color color) {
    const uint8_t px[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    for (size_t i = 0; i + 3 < target.rgba.size(); i += 4) std::copy(px, px + 4, &target.rgba[i]);
}

void RasterTriangles(Image& target, const Image* texture, const RasterVertex* vertices, size_t count, Color tint,
                     const PixelRect* clip, Sampling sampling) {
    if (target.Empty() || vertices == nullptr) return;
    // A null texture means plain tint, but an empty one draws nothing; Fetch could not clamp to a
    // width of 0.
    if (texture && texture->Empty()) return;
    PixelRect full{0, 0, target.width, target.height};
    PixelRect c = full;
    if (clip) {
        const int x0 = std::max(clip->x, 0), y0 = std::max(clip->y, 0);
        const int x1 = std::min(clip->x + clip->w, target.width), y1 = std::min(clip->y + clip->h, target.height);
        if (x1 <= x0 || y1 <= y0) return;
        c = {x0, y0, x1 - x0, y1 - y0};
    }
    // One or two leftover vertices are ignored, and writing the test as i + 2 keeps it from
    // wrapping when count is below 2.
    for (size_t i = 0; i + 2 < count; i += 3) {
        RasterTriangle(target, texture, vertices[i], vertices[i + 1], vertices[i + 2], tint, c, sampling);
    }
}

void RasterQuad(Image& target, const Image* texture, const RasterVertex (&q)[4], Color tint, const PixelRect* clip,
                Sampling sampling) {
    // The corners must go round the quad in order, as both triangles share the diagonal q[0] to
    // q[2]. The fill rule gives each pixel centre on it to one triangle, so a translucent quad
    // shows no seam there.
    const RasterVertex tris[6] = {q[0], q[1], q[2], q[0], q[2], q[3]};
    RasterTriangles(target, texture, tris, 6, tint, clip, sampling);
}

}  // namespace engine
