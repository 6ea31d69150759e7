/*
 * Checks the software rasteriser pixel by pixel on tiny images, and the reading and writing of
 * image files. Shapes are drawn straight into an Image with pixel coordinates, y pointing down, so
 * the expected result can be counted by hand. The file tests go through a temporary PNG and then
 * feed in missing files, junk bytes and empty images, which must be reported as failures.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <cstdio>
#include <filesystem>
#include <unistd.h>

#include "engine/render/ImageIO.h"
#include "engine/render/Raster.h"
#include "engine/render/Shapes.h"

using namespace engine;

namespace {

RasterVertex V(float x, float y, float u = 0, float v = 0) { return {x, y, u, v}; }

// Byte 3 of a pixel is its alpha, so this counts how much of an image has one exact coverage.
int CountAlpha(const Image& img, uint8_t a) {
    int n = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) n += img.At(x, y)[3] == a;
    return n;
}

}  // namespace

TEST(Raster, QuadCoversExactlyItsPixelsAndBlendsSharedEdgeOnce) {
    Image img(10, 10);
    const RasterVertex q[4] = {V(2, 2), V(7, 2), V(7, 6), V(2, 6)};
    RasterQuad(img, nullptr, q, Color{1, 0, 0, 0.5f});
    // 5 x 4 pixels, all blended once: the diagonal shared by the two triangles is not drawn twice.
    EXPECT_EQ(CountAlpha(img, 128), 20);
    EXPECT_EQ(CountAlpha(img, 0), 80);
    EXPECT_EQ(img.At(2, 2)[0], 255);
    // The right edge is exclusive: x from 2 to 7 covers columns 2 to 6.
    EXPECT_EQ(img.At(7, 2)[3], 0);
}

TEST(Raster, TexturedQuadMapsCornersAndRotates) {
    Image tex(2, 2);
    const uint8_t colours[4][4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}};
    // Fills row by row: i = 1 is texel (1,0), green, and i = 2 is texel (0,1), blue.
    for (int i = 0; i < 4; ++i) std::copy(colours[i], colours[i] + 4, tex.At(i % 2, i / 2));
    Image img(8, 8);
    // Texture rotated a quarter turn clockwise: its top-left corner lands top-right.
    const RasterVertex q[4] = {V(8, 0, 0, 0), V(8, 8, 1, 0), V(0, 8, 1, 1), V(0, 0, 0, 1)};
    // With nearest sampling each texel fills a block of 4 x 4 pixels unmixed, so the image's
    // corners hold exact texture colours.
    RasterQuad(img, &tex, q, Color{}, nullptr, Sampling::Nearest);
    auto px = [&](int x, int y) { return std::vector<uint8_t>(img.At(x, y), img.At(x, y) + 4); };
    EXPECT_EQ(px(7, 0), std::vector<uint8_t>({255, 0, 0, 255}));    // texel (0,0)
    EXPECT_EQ(px(7, 7), std::vector<uint8_t>({0, 255, 0, 255}));    // texel (1,0)
    EXPECT_EQ(px(0, 7), std::vector<uint8_t>({255, 255, 0, 255}));  // texel (1,1)
    EXPECT_EQ(px(0, 0), std::vector<uint8_t>({0, 0, 255, 255}));    // texel (0,1)
}

TEST(Raster, ClipRectAndTintLimitWhatIsDrawn) {
    Image img(10, 10);
    FillImage(img, Color{0, 0, 0, 1});
    const RasterVertex q[4] = {V(0, 0), V(10, 0), V(10, 10), V(0, 10)};
    const PixelRect clip{3, 3, 2, 2};
    RasterQuad(img, &WhiteSprite()->texture->image, q, Color{0, 1, 0, 1}, &clip);
    int green = 0;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) green += img.At(x, y)[1] == 255;
    EXPECT_EQ(green, 4);
    EXPECT_EQ(img.At(3, 3)[1], 255);
    EXPECT_EQ(img.At(5, 5)[1], 0);
}

TEST(Raster, DegenerateAndHugeInputDrawNothingHarmful) {
    Image img(4, 4);
    // Three points on one line enclose no area.
    const RasterVertex flat[3] = {V(0, 0), V(2, 2), V(4, 4)};
    RasterTriangles(img, nullptr, flat, 3, Color{});
    // Comparisons with NaN are false and converting it to an integer is undefined, so it must not
    // reach the pixel loops as a bound.
    const RasterVertex nan[3] = {V(0, 0), V(NAN, 2), V(4, 0)};
    RasterTriangles(img, nullptr, nan, 3, Color{});
    // Each coordinate fits a 32-bit integer, but the product of two does not.
    const RasterVertex huge[3] = {V(-1e9f, -1e9f), V(1e9f, -1e9f), V(0, 1e9f)};
    RasterTriangles(img, nullptr, huge, 3, Color{});
    // Every pixel must be untouched or fully painted. The huge triangle may do either, so this
    // rules out partial values rather than fixing the picture.
    EXPECT_EQ(CountAlpha(img, 0) + CountAlpha(img, 255), 16);
}

TEST(ImageIO, PngRoundTripKeepsPixels) {
    // Unequal sides would expose swapped dimensions, and the corners outside the rounding check
    // that transparent pixels survive as well.
    Image img = MakeRoundedRect(33, 17, 6, Color::FromBytes(30, 123, 60), 2, Color::FromBytes(250, 250, 246));
    const auto path = std::filesystem::temp_directory_path() / ("raster_" + std::to_string(getpid()) + ".png");
    std::string error;
    ASSERT_TRUE(SavePng(img, path.string(), &error)) << error;
    auto back = LoadImageFile(path.string(), &error);
    std::filesystem::remove(path);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->width, 33);
    EXPECT_EQ(back->height, 17);
    EXPECT_EQ(back->rgba, img.rgba);
}

TEST(ImageIO, BadFilesAndBytesFailCleanly) {
    std::string error;
    EXPECT_FALSE(LoadImageFile("/nonexistent/x.png", &error));
    EXPECT_FALSE(error.empty());
    const char junk[] = "not an image at all";
    // sizeof counts the closing zero too, so 20 bytes are passed.
    EXPECT_FALSE(LoadImageBytes(junk, sizeof junk));
    EXPECT_FALSE(LoadImageBytes(nullptr, 0));
    EXPECT_FALSE(SavePng(Image{}, "/tmp/empty.png"));
    // The image itself is valid here, so the missing folder is what makes saving fail.
    EXPECT_FALSE(SavePng(Image(2, 2), "/nonexistent/dir/x.png", &error));
}
