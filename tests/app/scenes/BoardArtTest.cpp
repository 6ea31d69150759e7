// The board's sprite catalogue draws each picture only when it is first needed, at the size and
// with the pixels the art gives it.
#include <gtest/gtest.h>

#include <string>

#include "app/art/ArtCatalogue.h"
#include "app/art/CardArt.h"
#include "app/scenes/BoardArt.h"
#include "engine/core/App.h"
#include "table/host/AllCardAndBg.h"

namespace {

// Flattens the pixels to one string so a single EXPECT_EQ compares a whole picture. Width and
// height are not in it, so they are checked apart.
std::string Bytes(const engine::Image& image) { return {image.rgba.begin(), image.rgba.end()}; }

TEST(BoardArt, TheCatalogueDrawsAPictureWhenFirstAskedWithTheArtsPixelsAndItsPromisedSize) {
    engine::App app;
    art::ArtCatalogue art(1.0f, 54, 96);
    AllCardAndBg* catalogue = scenes::BuildSpriteCatalogue(art);
    // The counts must hold before the code below indexes with the last set and the last back.
    ASSERT_EQ(static_cast<int>(catalogue->cardNumber.size()), art.FaceSetCount());
    ASSERT_EQ(static_cast<int>(catalogue->background.size()), art.BackgroundCount());
    ASSERT_EQ(static_cast<int>(catalogue->cardBack.size()), art.CardBackCount());
    EXPECT_EQ(art.BuiltFaces(), 0);

    // The order matters: Pixels() fills texture.image, so the emptiness check has to come before
    // it. Each sprite passed in must therefore be one not drawn yet.
    const auto check = [](const SpritePtr& sprite, const engine::Image& want) {
        ASSERT_TRUE(sprite && sprite->texture);
        const engine::Texture& texture = *sprite->texture;
        EXPECT_TRUE(texture.image.Empty()) << "drawn before anyone asked";
        EXPECT_EQ(sprite->width, want.width);
        EXPECT_EQ(sprite->height, want.height);
        EXPECT_EQ(Bytes(texture.Pixels()), Bytes(want));
        // Let go of and drawn again, the picture is the same.
        texture.ReleasePixels();
        EXPECT_TRUE(texture.image.Empty());
        EXPECT_EQ(Bytes(texture.Pixels()), Bytes(want));
    };
    const int last = art.FaceSetCount() - 1;
    // Values 0 to 9 are number cards and 10 to 12 pictures, which the catalogue counts from 0:
    // value 12 asks for picture 2, while CardFace takes the 12 as it is.
    for (const auto& [set, suit, value] : {std::tuple{0, 0, 0}, {0, 3, 9}, {last, 2, 10}, {last, 0, 12}}) {
        SCOPED_TRACE("set " + std::to_string(set) + " suit " + std::to_string(suit) + " value " + std::to_string(value));
        const SpritePtr face = value >= 10 ? catalogue->CardPictureInPack(set, suit, value - 10)
                                           : catalogue->CardNumberInPack(set, suit, value);
        check(face, art::CardFace(set, suit, value));
    }
    check(catalogue->GetCardBack(art.CardBackCount() - 1), art::CardBack(art.CardBackCount() - 1));
    // 54 by 96 repeats the size given to the ArtCatalogue above; another size would fail the
    // comparison.
    check(catalogue->GetBackGround(1), art::Background(1, 54, 96));
}

}  // namespace
