#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Viewport.h"

namespace engine {

// A rectangle of target pixels: x0 <= x < x1, y0 <= y < y1 (rows from the top).
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    long long Area() const { return Empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
    PixelRect Intersect(const PixelRect& o) const;
    PixelRect Union(const PixelRect& o) const;  // bounding box; an empty side is ignored
    bool Contains(const PixelRect& o) const { return o.x0 >= x0 && o.y0 >= y0 && o.x1 <= x1 && o.y1 <= y1; }
    bool operator==(const PixelRect&) const = default;
};

// What one item of a frame drew: matched across frames by its object and how many items of that
// object came before it; `hash` changes with anything that changes its pixels.
struct ItemFootprint {
    uint64_t key = 0;
    uint64_t hash = 0;
    PixelRect box;  // every pixel it may touch (empty: it draws nothing)
    bool operator==(const ItemFootprint&) const = default;
};
static_assert(sizeof(ItemFootprint) == 32, "a frame's fingerprint hashes footprints as bytes: no padding");

// The target rectangle the view fills (the whole window).
PixelRect ScreenRect(const Viewport& vp);
// The pixels an item's clip leaves it, within the screen; the screen when unclipped.
PixelRect ClipRect(const DrawItem& item, const Viewport& vp);
// One footprint per item of `list`, in order.
std::vector<ItemFootprint> Footprints(const DrawList& list, const Viewport& vp);

// Where two frames of the same target differ: the old and new boxes of every item that changed,
// came or went, and of items whose place in the order changed, merged into at most `maxRects`
// rectangles within `screen`.
std::vector<PixelRect> Damage(const std::vector<ItemFootprint>& before, const std::vector<ItemFootprint>& now,
                              const PixelRect& screen, size_t maxRects = 6);

// How many items from the bottom `a` and `b` hold alike, in the same order.
size_t SamePrefix(const std::vector<ItemFootprint>& a, const std::vector<ItemFootprint>& b);

// The pixels an item paints opaquely whatever lies beneath (an untinted axis-aligned quad of an
// opaque texture, or of an opaque colour); empty when there are none.
PixelRect OpaqueRect(const DrawList& list, const DrawItem& item, const Viewport& vp, bool textureOpaque);

// Whether every pixel of `image` is fully opaque.
bool ImageOpaque(const Image& image);
// Whether every pixel of `image` is the same; `rgba` then holds it (R, G, B, A from the low byte).
bool ImageUniform(const Image& image, uint32_t& rgba);

}  // namespace engine
