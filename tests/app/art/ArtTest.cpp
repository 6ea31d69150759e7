/*
 * Checks the drawn card faces, backs, backgrounds, pile markers and icons by reading their pixels,
 * and checks that the catalogue hands out the same images under its own slot order. Images are
 * compared whole as byte strings, or sampled at chosen points and boxes whose coordinates assume
 * the base card size of 136 by 190. Card values count from zero, so 0 is the ace and 12 the king.
 * The catalogue tests also cover what is built on demand and how indices out of range are
 * answered.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/art/ArtCatalogue.h"
#include "app/art/CardArt.h"
#include "app/art/Raster.h"

namespace {

// Suit numbers as the drawing functions take them; the catalogue's slots run in another order.
constexpr int kHeart = 0, kClover = 1, kTile = 2, kPike = 3;

// The bytes alone make the key, without width or height, so equal strings mean equal pictures only
// between images of one size.
std::string Pixels(const engine::Image& img) { return {img.rgba.begin(), img.rgba.end()}; }

// Counts pixels in the box that are close to `rgb` (opaque ink of an index glyph or pip).
int CountNear(const engine::Image& img, int x0, int y0, int x1, int y1, uint32_t rgb) {
    const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint8_t* p = img.At(x, y);
            // The three channel differences are summed: against red C8102E (200, 16, 46), a pixel
            // of 210, 20, 50 is off by 18 and counts, while 215, 25, 46 is off by 24 and does not.
            // Half-transparent edge pixels are left out by the alpha test.
            if (std::abs(p[0] - r) + std::abs(p[1] - g) + std::abs(p[2] - b) < 24 && p[3] == 255) ++n;
        }
    return n;
}

TEST(CardFaces, EverySetHas52DistinctCardsAtTheCardSize) {
    ASSERT_GE(art::FaceSetCount(), 2);
    for (float scale : {1.0f, 2.0f}) {
        for (int set = 0; set < art::FaceSetCount(); ++set) {
            const art::FaceSetArt faces = art::FaceSet(set, scale);
            ASSERT_EQ(faces.numbers.size(), 40u);
            ASSERT_EQ(faces.pictures.size(), 12u);
            // Starts afresh for each set and scale, so 52 entries prove that no two cards within
            // one set look alike; cards of different sets are not compared.
            std::set<std::string> seen;
            for (const auto* list : {&faces.numbers, &faces.pictures}) {
                for (const engine::Image& img : *list) {
                    EXPECT_EQ(img.width, static_cast<int>(136 * scale));
                    EXPECT_EQ(img.height, static_cast<int>(190 * scale));
                    seen.insert(Pixels(img));
                }
            }
            EXPECT_EQ(seen.size(), 52u) << "set " << set << " at " << scale << "x";
        }
    }
}

TEST(CardFaces, FaceIsOpaqueInsideAndRoundedAtTheCorners) {
    // Value 4 is the five.
    const engine::Image img = art::CardFace(0, kPike, 4);
    EXPECT_EQ(img.At(0, 0)[3], 0);
    EXPECT_EQ(img.At(img.width - 1, img.height - 1)[3], 0);
    EXPECT_EQ(img.At(img.width / 2, 1)[3], 255);
    // The topmost row, away from the rounded corners, is the border line, which is darker than the
    // face colour sampled below.
    const uint8_t* border = img.At(img.width / 2, 0);
    EXPECT_EQ(border[0], 0xBD);
    const uint8_t* face = img.At(img.width / 2, img.height / 2 + 20);  // between the pips of a five
    EXPECT_EQ(face[0], 0xFB);
    EXPECT_EQ(face[1], 0xFA);
    EXPECT_EQ(face[2], 0xF6);
}

TEST(CardFaces, CornerIndicesCarryTheSuitInk) {
    struct Case {
        int set, suit;
        uint32_t ink;
        std::vector<uint32_t> otherInks;
    };
    const uint32_t red = 0xC8102E, black = 0x1B1B1F, blue = 0x1565C0, green = 0x2E7D32;
    const std::vector<Case> cases = {
        {0, kHeart, red, {black}},         {0, kTile, red, {black}},
        {0, kClover, black, {red}},        {0, kPike, black, {red}},
        {1, kHeart, red, {black, blue, green}},  {1, kTile, blue, {red, black, green}},
        {1, kClover, green, {red, black, blue}}, {1, kPike, black, {red, blue, green}},
    };
    for (const Case& c : cases) {
        // The ace, the ten and the queen stand for the single-pip, many-pip and picture cards.
        for (int value : {0, 9, 11}) {
            const engine::Image img = art::CardFace(c.set, c.suit, value);
            // Top-left index box and its half turn at the bottom right.
            const int w = img.width, h = img.height, bw = 38, bh = 72;
            // The two boxes are exact half turns of each other: columns 2 to 37 map through 135 -
            // x to 98 to 133, which is w - bw up to but not including w - 2.
            EXPECT_GT(CountNear(img, 2, 2, bw, bh, c.ink), 40) << c.set << "/" << c.suit << "/" << value;
            EXPECT_GT(CountNear(img, w - bw, h - bh, w - 2, h - 2, c.ink), 40);
            // The top-right index too, its rank at the very top (upright), for a fan that leaves only
            // the right edge showing; and its half turn at the bottom left.
            EXPECT_GT(CountNear(img, w - 34, 2, w - 2, 22, c.ink), 20) << c.set << "/" << c.suit << "/" << value;
            EXPECT_GT(CountNear(img, 2, h - 22, 34, h - 2, c.ink), 20);
            // Searches the whole card, so even the queen's picture may not use another suit's ink.
            for (uint32_t other : c.otherInks) EXPECT_EQ(CountNear(img, 0, 0, w, h, other), 0);
        }
    }
}

TEST(CardFaces, FacesWithoutAnUprightMiddlePipAreSymmetricUnderAHalfTurn) {
    for (int value : {1, 3, 9, 10, 11, 12}) {  // 2, 4, 10 and the pictures
        const engine::Image img = art::CardFace(0, kPike, value);
        int differing = 0;
        // Each pixel is paired with the one opposite through the centre, (0, 0) with (135, 189).
        // The red channel is enough because black ink and the pale face lie far apart in it; a
        // difference of up to 2 is allowed for rounding.
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
                differing += std::abs(img.At(x, y)[0] - img.At(img.width - 1 - x, img.height - 1 - y)[0]) > 2;
        EXPECT_EQ(differing, 0) << "value " << value;
    }
}

TEST(ArtCatalogue, SpritesFollowTheValueTimesFourPlusSuitSlotOrder) {
    art::ArtCatalogue cat;
    // Slot order inside a set: Pike 0, Clover 1, Tile 2, Heart 3.
    const int slotOf[4] = {3, 1, 2, 0};
    for (int set = 0; set < cat.FaceSetCount(); ++set) {
        for (int suit = 0; suit < 4; ++suit) {
            for (int value = 0; value < 13; ++value) {
                const std::string want = Pixels(art::CardFace(set, suit, value));
                if (value < 10) {
                    EXPECT_EQ(Pixels(cat.CardPack(set)[value * 4 + slotOf[suit]]), want);
                    EXPECT_EQ(Pixels(cat.CardNumberInPack(set, suit, value)), want);
                } else {
                    // Pictures restart at zero: the queen of Heart, value 11, is at (11 - 10) * 4
                    // + 3 = 7. The by-suit picture call takes the same reduced value, while Face
                    // takes the full one.
                    EXPECT_EQ(Pixels(cat.CardPicture(set)[(value - 10) * 4 + slotOf[suit]]), want);
                    EXPECT_EQ(Pixels(cat.CardPictureInPack(set, suit, value - 10)), want);
                }
                EXPECT_EQ(Pixels(cat.Face(set, suit, value)), want);
            }
        }
        // The theme chooser's preview, picture sprite 11, is the King of Heart.
        EXPECT_EQ(Pixels(cat.CardPicture(set)[11]), Pixels(art::CardFace(set, kHeart, 12)));
    }
}

TEST(ArtCatalogue, BuildsOnlyWhatIsAskedFor) {
    art::ArtCatalogue cat;
    EXPECT_EQ(cat.BuiltFaces(), 0);
    cat.CardNumberInPack(1, kHeart, 3);
    cat.CardPictureInPack(1, kPike, 2);
    cat.CardNumberInPack(1, kHeart, 3);
    // Three requests but two faces, since the third repeats the first.
    EXPECT_EQ(cat.BuiltFaces(), 2);
    EXPECT_EQ(cat.CardPack(1).size(), 40u);
    // One of the 40 number cards existed already, so the pack adds 39 to the two built before.
    EXPECT_EQ(cat.BuiltFaces(), 41);
    cat.SetCardScale(2.0f);
    // This face was already built at 136 wide, so a width of 272 shows that a change of scale does
    // not leave the old image in use.
    EXPECT_EQ(cat.Face(1, kHeart, 3).width, 272);
    EXPECT_EQ(cat.GetCardBack(0).height, 380);
}

TEST(ArtCatalogue, IndicesOutOfRangeGiveTheFirstEntry) {
    art::ArtCatalogue cat(1.0f, 54, 96);
    // With fewer entries than this the fallback to entry 0 would prove little, so the test stops
    // here.
    ASSERT_GE(cat.CardBackCount(), 3);
    ASSERT_GE(cat.BackgroundCount(), 3);
    const std::string back0 = Pixels(cat.GetCardBack(0)), bg0 = Pixels(cat.GetBackGround(0));
    // The count itself is the first index past the end, so the boundary is tried as well as far
    // and negative values.
    for (int bad : {cat.CardBackCount(), cat.CardBackCount() + 7, -1}) EXPECT_EQ(Pixels(cat.GetCardBack(bad)), back0);
    for (int bad : {cat.BackgroundCount(), -3}) EXPECT_EQ(Pixels(cat.GetBackGround(bad)), bg0);
    const std::string kingOfHeart = Pixels(cat.CardPicture(0)[11]);
    EXPECT_EQ(Pixels(cat.CardPicture(cat.FaceSetCount())[11]), kingOfHeart);
    EXPECT_EQ(Pixels(cat.CardPicture(-1)[11]), kingOfHeart);
    // Face-set, suit and value indices that name no card never crash and give a real card.
    for (const auto& [set, suit, value] : {std::tuple{-1, kHeart, 0}, {99, kHeart, 0}, {0, -1, 3}, {0, 9, 3},
                                           {0, kHeart, -1}, {0, kHeart, 10}}) {
        EXPECT_EQ(cat.CardNumberInPack(set, suit, value).width, 136);
        EXPECT_EQ(cat.CardPictureInPack(set, suit, value).width, 136);
    }
}

TEST(TableArt, BacksAreDistinctCardSizedAndInsetByABorder) {
    std::set<std::string> seen;
    for (int b = 0; b < art::BackCount(); ++b) {
        const engine::Image img = art::CardBack(b);
        ASSERT_EQ(img.width, 136);
        ASSERT_EQ(img.height, 190);
        seen.insert(Pixels(img));
        // The light border sits outside a 6 % inset; the coloured panel inside it.
        const uint8_t* border = img.At(img.width / 2, 4);
        EXPECT_EQ(border[0], 0xFB);
        const uint8_t* panel = img.At(img.width / 2, 12);
        // The channels must average below 208, well under the near-white border.
        EXPECT_LT(panel[0] + panel[1] + panel[2], 3 * 0xD0);
        EXPECT_EQ(art::CardBack(b, 2.0f).width, 272);
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(art::BackCount()));
}

TEST(TableArt, BackgroundsDarkenFromTheCentreAndFillTheSizeAsked) {
    for (int b = 0; b < art::BackgroundCount(); ++b) {
        const engine::Image img = art::Background(b, 108, 192);
        ASSERT_EQ(img.width, 108);
        ASSERT_EQ(img.height, 192);
        // A plain sum of the channels, from 0 to 765, is enough to compare brightness; the corners
        // must be more than 20 darker than the spot near the centre.
        auto lum = [&](int x, int y) { return img.At(x, y)[0] + img.At(x, y)[1] + img.At(x, y)[2]; };
        EXPECT_GT(lum(54, 80), lum(0, 0) + 20);
        EXPECT_GT(lum(54, 80), lum(107, 191) + 20);
        // Alpha is every fourth byte starting at 3; a background must be opaque throughout.
        for (size_t i = 3; i < img.rgba.size(); i += 4) ASSERT_EQ(img.rgba[i], 255);
    }
    const engine::Image felt = art::Background(0, 64, 64);
    const uint8_t* centre = felt.At(32, 27);  // the light spot sits a little above the middle
    EXPECT_NEAR(centre[0], 0x1E, 3);
    EXPECT_NEAR(centre[1], 0x7B, 3);
    EXPECT_NEAR(centre[2], 0x3C, 3);
    EXPECT_EQ(art::Background(0, 0, -4).width, 1);  // a degenerate size still gives an image
}

TEST(TableArt, PileMarkersAreTranslucentWhiteOutlines) {
    const engine::Image outline = art::PileOutline();
    ASSERT_EQ(outline.width, 136);
    EXPECT_EQ(outline.At(68, 95)[3], 0);  // hollow
    const uint8_t* edge = outline.At(68, 2);
    EXPECT_EQ(edge[0], 255);
    // 0.35 * 255 is 89.25, hence 89 with a little room for rounding.
    EXPECT_NEAR(edge[3], 89, 3);  // 35 %
    const engine::Image stock = art::StockPlaceholder();
    EXPECT_NE(Pixels(stock), Pixels(outline));
    // An empty foundation takes any ace: its mark is one for all four and is no suit's pip.
    const engine::Image foundation = art::FoundationMarker();
    EXPECT_NE(Pixels(foundation), Pixels(outline));
    EXPECT_NE(Pixels(foundation), Pixels(stock));
}

TEST(Icons, AreWhiteShapesOnTransparent) {
    std::set<std::string> seen;
    for (art::Icon icon : {art::Icon::NewGame, art::Icon::Hint, art::Icon::Undo, art::Icon::Settings,
                           art::Icon::Back, art::Icon::Home, art::Icon::Shuffle}) {
        const engine::Image img = art::IconImage(icon);
        ASSERT_EQ(img.width, 96);
        seen.insert(Pixels(img));
        int opaque = 0;
        for (int i = 0; i < 96 * 96; ++i) {
            const uint8_t* p = &img.rgba[i * 4];
            if (p[3] > 0) {
                // Soft edges may vary only in alpha: even a barely visible pixel must be pure
                // white, with no dark fringe.
                EXPECT_EQ(p[0] + p[1] + p[2], 3 * 255);
            }
            opaque += p[3] == 255;
        }
        // Out of 9216 pixels, so a blank or nearly blank icon fails.
        EXPECT_GT(opaque, 600);
        EXPECT_EQ(img.At(0, 0)[3], 0);
    }
    // One entry for each icon in the list above; two icons drawn alike would make it smaller.
    EXPECT_EQ(seen.size(), 7u);
    const engine::Image star = art::Star();
    const uint8_t* body = star.At(48, 60);
    EXPECT_GT(body[0], 0xE0);  // gold: strong red and green, little blue
    EXPECT_GT(body[1], 0xB0);
    EXPECT_LT(body[2], 0x90);
    EXPECT_EQ(star.At(2, 94)[3], 0);
}

}  // namespace
