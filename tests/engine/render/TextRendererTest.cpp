#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "engine/render/TextRenderer.h"

using namespace engine;

namespace {

int InkPixels(const TextBlock& b) {
    int n = 0;
    if (!b.texture) return 0;
    const auto& img = b.texture->Pixels();
    for (size_t i = 3; i < img.rgba.size(); i += 4) n += img.rgba[i] > 128;
    return n;
}

}  // namespace

TEST(TextRenderer, RendersInkAndMeasures) {
    TextRenderer r;
    ASSERT_TRUE(r.Available());
    TextStyle style;
    style.fontSize = 40;
    const TextBlock block = r.Layout("Score 120", style, 600, 100);
    ASSERT_TRUE(block.texture);
    EXPECT_GT(InkPixels(block), 100);
    EXPECT_GT(block.width, 100);
    EXPECT_LT(block.width, 600);
    // Centred in the box.
    EXPECT_NEAR(block.x, (600 - block.width) / 2, 1.0f);
    EXPECT_NEAR(block.y, (100 - block.height) / 2, 1.0f);
    style.bold = true;
    EXPECT_GT(r.Measure("Score 120", 40, true).first, r.Measure("Score 120", 40, false).first);
    // Empty text yields no texture, so callers must check for one before using it.
    EXPECT_FALSE(r.Layout("", style, 100, 100).texture);
}

TEST(TextRenderer, WrapsAlignsAndShrinksToFit) {
    TextRenderer r;
    ASSERT_TRUE(r.Available());
    TextStyle style;
    style.fontSize = 40;
    style.alignment = TextAnchor::UpperLeft;
    const std::string text = "You have no hint left. Do you want to watch video to get hint?";
    // The last false turns wrapping off, which gives the height of a single line to measure the
    // wrapped block against.
    const TextBlock one = r.Layout(text, TextStyle{40, false, TextAnchor::UpperLeft, false}, 300, 0);
    const TextBlock wrapped = r.Layout(text, style, 300, 0);
    EXPECT_GT(one.width, 300);
    EXPECT_LE(wrapped.width, 300.5f);
    EXPECT_GT(wrapped.height, one.height * 3);
    EXPECT_EQ(wrapped.x, 0);
    EXPECT_EQ(wrapped.y, 0);
    // A word longer than the box is broken rather than overflowing.
    EXPECT_LE(r.Layout(std::string(40, 'W'), style, 200, 0).width, 200.5f);

    // The size may now drop from 40 towards 12 until the wrapped text fits a height of 120.
    style.bestFit = true;
    style.minSize = 12;
    const TextBlock fit = r.Layout(text, style, 300, 120);
    EXPECT_LT(fit.fontSize, 40);
    EXPECT_LE(fit.height, 120.5f);
}

TEST(TextRenderer, CachesBlocksAndRendersAtScale) {
    TextRenderer r;
    TextStyle style;
    const TextBlock a = r.Layout("Time: 00:12", style, 400, 80);
    const TextBlock b = r.Layout("Time: 00:12", style, 400, 80);
    // The same texture pointer shows that the second call was answered from the cache.
    EXPECT_EQ(a.texture, b.texture);
    const TextBlock half = r.Layout("Time: 00:12", style, 400, 80, 0.5f);
    ASSERT_TRUE(half.texture);
    // Same size in reference pixels, half the texture pixels.
    EXPECT_NEAR(half.width, a.width, a.width * 0.1f);
    EXPECT_LT(half.texture->width(), a.texture->width() * 0.6f);
    // Broken UTF-8 draws what it can without crashing.
    r.Layout("bad \xff\xfe utf8 \xe2\x82", style, 400, 80);
}

// The cache keeps at most its bytes of pictures, the least recently used going first; a block laid
// out unshared (a clock's next value) is not kept at all.
TEST(TextRenderer, TheCacheIsBoundedByTheBytesOfItsPictures) {
    TextRenderer r;
    TextStyle style;
    const TextBlock first = r.Layout("Time: 00:00", style, 400, 80);
    ASSERT_TRUE(first.texture);
    TextBlock last;
    for (int i = 1; i < 600; ++i) {
        char clock[32];
        std::snprintf(clock, sizeof clock, "Time: %02d:%02d", i / 60, i % 60);
        last = r.Layout(clock, style, 400, 80);
        ASSERT_LE(r.CachedBytes(), TextRenderer::kCacheBytes);
    }
    EXPECT_GT(r.CachedBytes(), TextRenderer::kCacheBytes / 2) << "600 clock faces fill it";
    EXPECT_EQ(r.Layout("Time: 09:59", style, 400, 80).texture, last.texture) << "the latest is kept";
    EXPECT_NE(r.Layout("Time: 00:00", style, 400, 80).texture, first.texture) << "the oldest went";
    const size_t blocks = r.CachedBlocks(), bytes = r.CachedBytes();
    EXPECT_TRUE(r.Layout("Score 12345", style, 400, 80, 1.0f, false).texture);
    EXPECT_EQ(r.CachedBlocks(), blocks);
    EXPECT_EQ(r.CachedBytes(), bytes);
}

// A block's picture is drawn when first asked for; let go of (as the window renderer does once
// SDL holds it) it is drawn again the same, and with its renderer gone it comes back blank.
TEST(TextRenderer, APictureLetGoOfIsDrawnAgainTheSame) {
    std::shared_ptr<Texture> texture;
    Image drawn;
    {
        TextRenderer r;
        TextStyle style;
        style.alignment = TextAnchor::UpperRight;
        const TextBlock block = r.Layout("Move: 12\nScore 340", style, 300, 0);
        texture = block.texture;
        ASSERT_TRUE(texture);
        EXPECT_TRUE(texture->image.Empty()) << "drawn before anyone asked";
        drawn = texture->Pixels();
        EXPECT_GT(InkPixels(block), 100);
        EXPECT_EQ(drawn.width, texture->width());
        texture->ReleasePixels();
        EXPECT_TRUE(texture->image.Empty());
        EXPECT_EQ(texture->Pixels().rgba, drawn.rgba);
        texture->ReleasePixels();
    }
    const Image& after = texture->Pixels();
    EXPECT_EQ(after.width, drawn.width);
    EXPECT_EQ(after.height, drawn.height);
    EXPECT_TRUE(std::all_of(after.rgba.begin(), after.rgba.end(), [](uint8_t v) { return v == 0; }));
}
