/*
 * Turns the generated art into what the table draws with: the pile markers of the board template,
 * and a catalogue component holding faces, backs and backgrounds. Markers are wrapped in sprites
 * at once, while each catalogue picture is a lazy texture with a known size and a closure that
 * draws it on demand. Those closures hold numbers and a shared painter but no reference to the
 * ArtCatalogue, so they can run after it has gone out of scope.
 */
#include "app/scenes/BoardArt.h"

#include <functional>
#include <memory>
#include <string>

#include "app/art/ArtCatalogue.h"
#include "app/art/CardArt.h"
#include "engine/core/GameObject.h"
#include "table/host/AllCardAndBg.h"

namespace scenes {
namespace {

std::shared_ptr<const engine::Sprite> Wrap(const engine::Image& image, const std::string& name) {
    return engine::Sprite::FromImage(image, name);
}

}  // namespace

BoardSprites MakeBoardSprites(art::ArtCatalogue& art) {
    BoardSprites s;
    s.outline = Wrap(art.PileOutline(), "PileOutline");
    s.stock = Wrap(art.StockPlaceholder(), "StockPlaceholder");
    s.foundation = Wrap(art.FoundationMarker(), "Foundation");
    s.highlight = s.outline;
    s.star = Wrap(art.Star(), "Star");
    return s;
}

AllCardAndBg* BuildSpriteCatalogue(art::ArtCatalogue& art, engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create("AllCardAndBg", parent);
    auto* catalogue = go->AddComponent<AllCardAndBg>();
    // Every picture is drawn when it is first shown: a game shows one face set, back and
    // background of the many the settings offer.
    const float scale = art.CardScale();
    const int cardW = art::CardPixelsW(scale), cardH = art::CardPixelsH(scale);
    auto lazy = [](int w, int h, std::function<engine::Image()> draw, const char* name) -> SpritePtr {
        return engine::Sprite::FromTexture(engine::Texture::Lazy(w, h, std::move(draw), name), name);
    };
    for (int set = 0; set < art.FaceSetCount(); ++set) {
        // The faces of a set share one painter (its pip stamps and glyphs), made with the first face.
        auto painter = std::make_shared<std::unique_ptr<art::FaceSetPainter>>();
        // The painter is a pointer to a pointer so that the closures of one set share the slot:
        // whichever face is drawn first fills it, and the other 51 reuse it.
        auto face = [=](int suit, int value) {
            return lazy(cardW, cardH, [=] {
                if (!*painter) *painter = std::make_unique<art::FaceSetPainter>(set, scale);
                return (*painter)->Face(suit, value);
            }, "face");
        };
        CardNumber numbers;
        // Value is i / 4 and suit slot i % 4, so entry 39 is value 9 in slot 3; the pictures carry
        // on from value 10, their entry 11 being value 12.
        for (int i = 0; i < 40; ++i) numbers.listCardNumber.push_back(face(art::SuitOfSlot(i % 4), i / 4));
        CardPicture pictures;
        for (int i = 0; i < 12; ++i) pictures.listCardPicture.push_back(face(art::SuitOfSlot(i % 4), 10 + i / 4));
        catalogue->cardNumber.push_back(std::move(numbers));
        catalogue->cardPicture.push_back(std::move(pictures));
    }
    for (int i = 0; i < art.CardBackCount(); ++i)
        catalogue->cardBack.push_back(lazy(cardW, cardH, [=] { return art::CardBack(i, scale); }, "back"));
    const int bgW = art.BackgroundWidth(), bgH = art.BackgroundHeight();
    for (int i = 0; i < art.BackgroundCount(); ++i)
        catalogue->background.push_back(lazy(bgW, bgH, [=] { return art::Background(i, bgW, bgH); }, "background"));
    return catalogue;
}

}  // namespace scenes
