/*
 * Finds which window pixels differ between two frames, and which pixels an item surely covers.
 * Footprints boils each draw item down to an identity key, a hash of its look and a pixel box;
 * Damage matches two such lists by key and merges the boxes of what changed into a few rectangles.
 * The remaining functions compare frame beginnings and test items and images for full opacity or a
 * single colour. Nothing is stored between calls, so the caller has to hold on to the previous
 * frame's footprints.
 */
#include "engine/render/FrameDamage.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/render/Fnv.h"

namespace engine {

namespace {

// Pixel edges of view coordinates, held within what an int takes (a stray huge scale).
float Held(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, -1e9f, 1e9f); }
// Goes through Held because converting a NaN or an out-of-range float to int is undefined.
int Floor(float v) { return static_cast<int>(std::floor(Held(v))); }
int Ceil(float v) { return static_cast<int>(std::ceil(Held(v))); }

}  // namespace

PixelRect PixelRect::Intersect(const PixelRect& o) const {
    PixelRect r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    // Rectangles that miss each other would give crossed edges; they are turned into the default
    // rectangle instead.
    return r.Empty() ? PixelRect{} : r;
}

PixelRect PixelRect::Union(const PixelRect& o) const {
    // Without these two checks an empty rectangle at 0,0 would stretch the result to the window's
    // corner.
    if (Empty()) return o;
    if (o.Empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

PixelRect ScreenRect(const Viewport& vp) { return {0, 0, vp.windowWidth, vp.windowHeight}; }

PixelRect ClipRect(const DrawItem& item, const Viewport& vp) {
    const PixelRect screen = ScreenRect(vp);
    if (!item.clipped) return screen;
    // View y points up and pixel rows run down, so the clip's yMax gives the top edge y0 and its
    // yMin the bottom edge y1.
    const PixelRect clip{static_cast<int>(std::lround(vp.ViewToPixelX(item.clip.xMin()))),
                         static_cast<int>(std::lround(vp.ViewToPixelY(item.clip.yMax()))),
                         static_cast<int>(std::lround(vp.ViewToPixelX(item.clip.xMax()))),
                         static_cast<int>(std::lround(vp.ViewToPixelY(item.clip.yMin())))};
    return screen.Intersect(clip);
}

std::vector<ItemFootprint> Footprints(const DrawList& list, const Viewport& vp) {
    std::vector<ItemFootprint> out;
    out.reserve(list.items.size());
    // How many items of each object came before: a small open table, as most objects draw once.
    size_t slots = 16;
    while (slots < list.items.size() * 2) slots *= 2;
    // The slot count is a power of two, so a mask can replace the modulo, and at least twice the
    // item count, so probing always meets a free slot: 100 items get 256. A count of 0 marks a
    // free slot, which lets a null object have an entry too.
    std::vector<std::pair<const void*, uint32_t>> seen(slots, {nullptr, 0});
    for (const DrawItem& item : list.items) {
        ItemFootprint f;
        const void* object = item.object.Get();
        size_t at = (reinterpret_cast<uintptr_t>(object) >> 4) * 0x9E3779B97F4A7C15ULL >> 20 & (slots - 1);
        while (seen[at].second > 0 && seen[at].first != object) at = (at + 1) & (slots - 1);
        seen[at].first = object;
        Fnv1a key;
        key.Value(object);
        // The running count tells apart several items of one object: the first is keyed (object,
        // 0), the second (object, 1).
        key.Value(seen[at].second++);
        f.key = key.h;
        Fnv1a h;
        h.Value(item.texture.get());
        // The version makes a texture whose pixels changed under the same pointer count as
        // different.
        h.Value(item.texture ? item.texture->version : 0u);
        h.Value(item.color);
        h.Value(item.layerValue);
        h.Value(item.order);
        h.Value(item.ui);
        h.Value(item.clipped);
        if (item.clipped) h.Value(item.clip);
        // firstVertex is left out of the hash on purpose: it shifts whenever an earlier item gains
        // or loses vertices, though this item looks the same.
        h.Value(item.vertexCount);
        if (item.vertexCount > 0)
            h.Words(&list.vertices[item.firstVertex], item.vertexCount * sizeof(DrawVertex));
        f.hash = h.h;
        if (item.vertexCount > 0 && item.color.a > 0.0f) {
            float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
            for (uint32_t i = 0; i < item.vertexCount; ++i) {
                const DrawVertex& v = list.vertices[item.firstVertex + i];
                x0 = std::min(x0, v.x), x1 = std::max(x1, v.x), y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
            }
            // A pixel more on every side: rounding and filtering never reach past it.
            const PixelRect box{Floor(vp.ViewToPixelX(x0)) - 1, Floor(vp.ViewToPixelY(y1)) - 1,
                                Ceil(vp.ViewToPixelX(x1)) + 1, Ceil(vp.ViewToPixelY(y0)) + 1};
            f.box = box.Intersect(ClipRect(item, vp));
        }
        // Added even with an empty box, so footprint i always belongs to item i of the list.
        out.push_back(f);
    }
    return out;
}

std::vector<PixelRect> Damage(const std::vector<ItemFootprint>& before, const std::vector<ItemFootprint>& now,
                              const PixelRect& screen, size_t maxRects) {
    std::vector<PixelRect> boxes;
    std::unordered_map<uint64_t, size_t> old;
    old.reserve(before.size());
    for (size_t i = 0; i < before.size(); ++i) old.emplace(before[i].key, i);
    std::vector<bool> kept(before.size(), false);
    // Unchanged items must keep their order among themselves; one that falls behind an earlier
    // one is redrawn where it is.
    size_t lastOld = 0;
    bool anyKept = false;
    for (const ItemFootprint& f : now) {
        auto it = old.find(f.key);
        if (it == old.end() || before[it->second].hash != f.hash) {
            // Only the new place is added here. The old one stays unmarked in `kept` and is added
            // by the loop over `before`, so a moved item damages both places.
            boxes.push_back(f.box);
            continue;
        }
        // With A B C before and C A B now, C is kept first and lastOld is 2; A (0) and B (1) then
        // fall behind it and are redrawn.
        if (anyKept && it->second < lastOld) {
            boxes.push_back(f.box);
            continue;
        }
        kept[it->second] = true;
        lastOld = it->second;
        anyKept = true;
    }
    for (size_t i = 0; i < before.size(); ++i)
        if (!kept[i]) boxes.push_back(before[i].box);

    // Merge: overlapping or touching boxes become one, then the closest pairs while too many.
    std::vector<PixelRect> rects;
    for (const PixelRect& b : boxes) {
        PixelRect r = b.Intersect(screen);
        if (r.Empty()) continue;
        // Starts over after each merge, since the grown box may now reach rectangles already
        // passed. It ends because every merge removes one from `rects`.
        for (bool merged = true; merged;) {
            merged = false;
            for (size_t i = 0; i < rects.size(); ++i) {
                // Growing by one pixel makes boxes that merely share an edge overlap: 0..10
                // becomes -1..11 and meets 10..20.
                const PixelRect grown{rects[i].x0 - 1, rects[i].y0 - 1, rects[i].x1 + 1, rects[i].y1 + 1};
                if (!grown.Intersect(r).Empty()) {
                    r = r.Union(rects[i]);
                    rects.erase(rects.begin() + static_cast<long>(i));
                    merged = true;
                    break;
                }
            }
        }
        rects.push_back(r);
    }
    // A limit of 0 is treated as 1, as the pair search needs two rectangles to work on.
    while (rects.size() > std::max<size_t>(maxRects, 1)) {
        size_t bi = 0, bj = 1;
        long long best = -1;
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j) {
                // The extra area a join would cost: two 10x10 boxes with a gap of 10 between them
                // have a 30x10 union, so 300 - 200 = 100.
                const long long growth = rects[i].Union(rects[j]).Area() - rects[i].Area() - rects[j].Area();
                if (best < 0 || growth < best) best = growth, bi = i, bj = j;
            }
        rects[bi] = rects[bi].Union(rects[bj]);
        // bj is greater than bi, so erasing it leaves the joined rectangle in place.
        rects.erase(rects.begin() + static_cast<long>(bj));
    }
    return rects;
}

// Gives the index of the first footprint that differs, or the shorter length when one list begins
// with the whole of the other.
size_t SamePrefix(const std::vector<ItemFootprint>& a, const std::vector<ItemFootprint>& b) {
    const size_t n = std::min(a.size(), b.size());
    size_t i = 0;
    while (i < n && a[i] == b[i]) ++i;
    return i;
}

PixelRect OpaqueRect(const DrawList& list, const DrawItem& item, const Viewport& vp, bool textureOpaque) {
    // An empty result means no coverage can be promised. Only a single quad at full alpha goes on,
    // and for a textured one the caller must vouch for the texture.
    if (item.vertexCount != 6 || item.color.a < 1.0f || (item.texture && !textureOpaque)) return {};
    const DrawVertex* v = &list.vertices[item.firstVertex];
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (int i = 0; i < 6; ++i) {
        x0 = std::min(x0, v[i].x), x1 = std::max(x1, v[i].x), y0 = std::min(y0, v[i].y), y1 = std::max(y1, v[i].y);
    }
    // Two triangles on the corners of their bounding box, together touching all four: a rectangle.
    const float eps = 1e-3f * std::max(1.0f, std::max(x1 - x0, y1 - y0));
    unsigned corners = 0;
    for (int i = 0; i < 6; ++i) {
        const bool left = std::abs(v[i].x - x0) <= eps, right = std::abs(v[i].x - x1) <= eps;
        const bool bottom = std::abs(v[i].y - y0) <= eps, top = std::abs(v[i].y - y1) <= eps;
        if (!(left || right) || !(bottom || top)) return {};
        // One bit per corner: 1 lower-left, 2 lower-right, 4 upper-left, 8 upper-right; 15 means
        // all four were touched. A vertex away from the corners, as in a rotated quad, has already
        // returned.
        corners |= 1u << ((right ? 1 : 0) + (top ? 2 : 0));
    }
    auto area = [](const DrawVertex& a, const DrawVertex& b, const DrawVertex& c) {
        return std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    };
    // The area comparison turns down a collapsed triangle: with one of the two flat, the sum is
    // only half the rectangle.
    const float rect = (x1 - x0) * (y1 - y0);
    if (corners != 15 || rect <= 0 || std::abs(area(v[0], v[1], v[2]) + area(v[3], v[4], v[5]) - rect) > rect * 1e-3f)
        return {};
    // The pixels whose centres lie inside.
    const float px0 = vp.ViewToPixelX(x0), px1 = vp.ViewToPixelX(x1);
    const float py0 = vp.ViewToPixelY(y1), py1 = vp.ViewToPixelY(y0);
    // Rounds by pixel centres, unlike the widened box in Footprints: a left edge at 10.3 starts at
    // pixel 10 (centre 10.5), one at 10.6 at pixel 11. The right and bottom edges are exclusive.
    const PixelRect inner{Ceil(px0 - 0.5f), Ceil(py0 - 0.5f), Ceil(px1 - 0.5f), Ceil(py1 - 0.5f)};
    return inner.Intersect(ClipRect(item, vp));
}

bool ImageOpaque(const Image& image) {
    // Widened to size_t before multiplying so large dimensions do not overflow int. A buffer too
    // short for its dimensions counts as not opaque.
    if (image.Empty() || image.rgba.size() < static_cast<size_t>(image.width) * image.height * 4) return false;
    for (size_t i = 3; i < image.rgba.size(); i += 4)
        if (image.rgba[i] != 255) return false;
    return true;
}

bool ImageUniform(const Image& image, uint32_t& rgba) {
    if (image.Empty() || image.rgba.size() < static_cast<size_t>(image.width) * image.height * 4) return false;
    const uint8_t* p = image.rgba.data();
    for (size_t i = 4; i < image.rgba.size(); i += 4)
        if (p[i] != p[0] || p[i + 1] != p[1] || p[i + 2] != p[2] || p[i + 3] != p[3]) return false;
    // Packs red into the lowest byte: bytes 1, 2, 3, 4 give 0x04030201. `rgba` is left untouched
    // when the answer is false.
    rgba = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
    return true;
}

}  // namespace engine
