/*
 * Checks how a frame's changes become the rectangles to redraw, and which items can hide what lies
 * beneath them. Damage compares two ordered lists of footprints, the previous frame's and the
 * current one's, so each case is a pair of such lists with the rectangles it should give.
 * OpaqueRect is tested apart, on quads built by hand in a draw list. No renderer or app is needed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/FrameDamage.h"

using namespace engine;

namespace {

// The key says which item it is across frames and the hash what it looks like: the same key with a
// new hash is a changed item, not a new one.
ItemFootprint Item(uint64_t key, uint64_t hash, PixelRect box) { return {key, hash, box}; }

const PixelRect kScreen{0, 0, 540, 960};

}  // namespace

TEST(FrameDamage, OnlyWhatChangedCameOrWentOrChangedPlaceIsRedrawn) {
    const ItemFootprint felt = Item(1, 10, kScreen);
    const ItemFootprint a = Item(2, 20, {100, 100, 170, 200});
    const ItemFootprint b = Item(3, 30, {150, 150, 220, 250});
    const ItemFootprint c = Item(4, 40, {400, 700, 470, 800});
    const std::vector<ItemFootprint> before = {felt, a, b, c};
    struct Case {
        const char* what;
        std::vector<ItemFootprint> now;
        std::vector<PixelRect> damage;
    };
    // A box is left, top, right, bottom. In the first move {100..170} and {110..180} join into
    // {100..180}. In the swap, a and b overlap at 150..170 by 150..200, and redrawing the box of
    // one of them covers that overlap.
    const std::vector<Case> cases = {
        {"nothing changed", before, {}},
        {"a moved: old and new place, one rectangle as they touch",
         {felt, Item(2, 21, {110, 100, 180, 200}), b, c},
         {{100, 100, 180, 200}}},
        {"c went", {felt, a, b}, {{400, 700, 470, 800}}},
        {"d came", {felt, a, b, c, Item(5, 50, {10, 10, 20, 20})}, {{10, 10, 20, 20}}},
        {"a and b, unchanged, swapped places in the order", {felt, b, a, c}, {{100, 100, 170, 200}}},
        {"a moved far: two rectangles", {felt, Item(2, 22, {300, 10, 370, 110}), b, c},
         {{300, 10, 370, 110}, {100, 100, 170, 200}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Compares whole vectors, so the order of the rectangles counts too: for the far move, the
        // new place comes first.
        EXPECT_EQ(Damage(before, k.now, kScreen), k.damage);
    }
}

TEST(FrameDamage, ManyScatteredChangesMergeIntoTheAllowedNumberOfRectangles) {
    std::vector<ItemFootprint> before, now;
    for (int i = 0; i < 20; ++i) {
        // Steps of 25 and 45 with boxes 10 wide keep all twenty apart, so merging cannot come from
        // boxes that touch. The last ends at 485, 865, still on screen.
        const PixelRect box{i * 25, i * 45, i * 25 + 10, i * 45 + 10};
        before.push_back(Item(static_cast<uint64_t>(i), 1, box));
        now.push_back(Item(static_cast<uint64_t>(i), 2, box));
    }
    const std::vector<PixelRect> damage = Damage(before, now, kScreen, 4);
    ASSERT_EQ(damage.size(), 4u);
    for (const ItemFootprint& f : before) {
        bool inside = false;
        // Each box must fit whole into a single rectangle; being covered by several together does
        // not count.
        for (const PixelRect& d : damage) inside = inside || d.Contains(f.box);
        EXPECT_TRUE(inside) << f.box.x0 << "," << f.box.y0;
    }
}

TEST(FrameDamage, OnlyAnUntintedAxisAlignedOpaqueQuadHidesWhatIsBeneath) {
    Viewport vp;
    vp.windowWidth = 540;
    vp.windowHeight = 960;
    // World units have their origin at the window's centre with y up: x = -540 gives 270 - 270 =
    // 0, and y = 960 gives 480 - 480 = 0, the top row.
    vp.scale = 0.5f;
    DrawList list;
    auto quad = [&](const Vector2 (&p)[4], float alpha) {
        DrawItem& item = list.items.emplace_back();
        item.color = {1, 1, 1, alpha};
        item.firstVertex = static_cast<uint32_t>(list.vertices.size());
        for (int i : {0, 1, 2, 0, 2, 3}) list.vertices.push_back({p[i].x, p[i].y, 0, 0});
        item.vertexCount = 6;
        // An index, not a reference, because adding a later quad may move the items in memory.
        return list.items.size() - 1;
    };
    const size_t full = quad({{-540, -960}, {540, -960}, {540, 960}, {-540, 960}}, 1);
    const size_t faded = quad({{-540, -960}, {540, -960}, {540, 960}, {-540, 960}}, 0.99f);
    // A diamond: its bounding box has corners it does not paint, so treating the box as opaque
    // would lose what shows there.
    const size_t turned = quad({{0, -100}, {100, 0}, {0, 100}, {-100, 0}}, 1);
    const size_t half = quad({{-540, 0}, {540, 0}, {540, 960}, {-540, 960}}, 1);
    EXPECT_EQ(OpaqueRect(list, list.items[full], vp, true), kScreen);
    EXPECT_FALSE(OpaqueRect(list, list.items[full], vp, false).Empty()) << "a plain colour needs no texture";
    EXPECT_TRUE(OpaqueRect(list, list.items[faded], vp, true).Empty());
    EXPECT_TRUE(OpaqueRect(list, list.items[turned], vp, true).Empty());
    // World y from 0 to 960 is the upper half of the window, rows 0 to 480.
    EXPECT_EQ(OpaqueRect(list, list.items[half], vp, true), (PixelRect{0, 0, 540, 480}));
    list.items[full].texture = std::make_shared<Texture>();
    EXPECT_TRUE(OpaqueRect(list, list.items[full], vp, false).Empty()) << "a texture with see-through pixels";
}
