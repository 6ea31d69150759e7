/*
 * Rasterizes paths of known geometry and compares the mask or image with values worked out by
 * hand. The first test sums whole masks into areas through Ink; the others read single pixels.
 * Each test builds its own path, mask and image, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <numbers>
#include <numeric>

#include "app/art/Raster.h"

namespace {

// A fully covered pixel is 255, so the sum over 255 is the covered area in pixels.
double Ink(const art::Mask& m) { return std::accumulate(m.a.begin(), m.a.end(), 0.0) / 255.0; }

TEST(Raster, CoverageIsTheShapesArea) {
    struct Case {
        const char* name;
        art::Path path;
        double area;
    };
    std::vector<Case> cases;
    {
        art::Path p;
        p.Rect(10.25f, 10.5f, 20.5f, 5.0f);
        cases.push_back({"fractional rect", p, 20.5 * 5.0});
    }
    {
        art::Path p;
        p.Circle(32, 32, 20);
        cases.push_back({"circle", p, std::numbers::pi * 400});
    }
    {
        art::Path p;
        p.Circle(32, 32, 20);
        p.Hole();
        p.Circle(32, 32, 10);
        cases.push_back({"ring", p, std::numbers::pi * 300});
    }
    {
        // Two overlapping squares given in opposite orders still form their union.
        art::Path p;
        p.Polygon({{0, 0}, {20, 0}, {20, 20}, {0, 20}});
        p.Polygon({{30, 10}, {10, 10}, {10, 30}, {30, 30}});
        // The squares share a 10 by 10 corner, so the union is 700. If the opposite windings
        // cancelled there, the result would be 600.
        cases.push_back({"union", p, 400 + 400 - 100});
    }
    {
        // Overlapping holes (a plus cut out of a square) stay holes where they cross.
        art::Path p;
        p.Rect(0, 0, 30, 30);
        p.Hole();
        p.Rect(10, 2, 10, 26);
        p.Hole();
        p.Rect(2, 10, 26, 10);
        // Each bar is 260 and they cross in 100, which leaves 480. An even-odd rule would fill the
        // crossing again and give 580.
        cases.push_back({"crossing holes", p, 900 - (260 + 260 - 100)});
    }
    {
        art::Path p;
        p.Rect(-10, -10, 20, 20);  // three quarters outside the clip box
        cases.push_back({"clipped", p, 100});
    }
    {
        art::Path p;
        p.Polygon({{5, 5}, {60, 20}, {20, 60}});
        // Half the cross product of the edges (55, 15) and (15, 55): (3025 - 225) / 2 = 1400.
        cases.push_back({"triangle", p, 0.5 * std::abs((60 - 5) * (60 - 5) - (20 - 5) * (20 - 5))});
    }
    for (const auto& c : cases) {
        const art::Mask m = art::Rasterize(c.path, 64, 64);
        EXPECT_NEAR(Ink(m), c.area, c.area * 0.004 + 0.5) << c.name;
    }
}

TEST(Raster, EdgesAreAntiAliased) {
    art::Path p;
    p.Rect(2.5f, 0, 4, 4);
    const art::Mask m = art::Rasterize(p, 16, 16);
    // The mask starts at the shape's first touched column, so At(0, 1) is image column 2 and At(4,
    // 1) is column 6, where the rect ends at 6.5.
    ASSERT_EQ(m.x, 2);
    EXPECT_NEAR(m.At(0, 1), 128, 1);  // half-covered column
    EXPECT_EQ(m.At(1, 1), 255);
    EXPECT_NEAR(m.At(4, 1), 128, 1);
}

TEST(Raster, ShapesOutsideTheImageDrawNothing) {
    engine::Image img(8, 8);
    art::Path p;
    p.Circle(-50, -50, 10);
    art::Fill(img, p, art::Hex(0xFF0000));
    p.Circle(1e6f, 4, 3);
    art::Fill(img, p, art::Hex(0xFF0000));
    for (uint8_t v : img.rgba) EXPECT_EQ(v, 0);
}

TEST(Raster, SourceOverBlendsStraightAlpha) {
    engine::Image img(1, 1);
    uint8_t* px = img.At(0, 0);
    art::BlendOver(px, art::Hex(0x0000FF, 0.5f), 1.0f);
    EXPECT_EQ(px[2], 255);  // colour of a lone translucent layer is kept, not darkened
    EXPECT_NEAR(px[3], 128, 1);
    art::BlendOver(px, art::Hex(0xFF0000), 1.0f);
    EXPECT_EQ(px[0], 255);
    EXPECT_EQ(px[2], 0);
    EXPECT_EQ(px[3], 255);
}

TEST(Raster, Rotated180TurnsTheMask) {
    art::Path p;
    // The right angle sits in one corner, so a flip along a single axis would not pass for a half
    // turn.
    p.Polygon({{0, 0}, {8, 0}, {0, 8}});
    const art::Mask m = art::Rasterize(p, 8, 8);
    const art::Mask r = art::Rotated180(m);
    for (int j = 0; j < m.h; ++j)
        for (int i = 0; i < m.w; ++i) EXPECT_EQ(r.At(m.w - 1 - i, m.h - 1 - j), m.At(i, j));
}

}  // namespace
