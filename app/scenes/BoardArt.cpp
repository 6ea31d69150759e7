#include "app/scenes/BoardArt.h"

#include <string>

#include "app/art/ArtCatalogue.h"
#include "engine/core/GameObject.h"
#include "table/views/AllCardAndBg.h"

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
    for (int set = 0; set < art.FaceSetCount(); ++set) {
        CardNumber numbers;
        for (const engine::Image& image : art.CardPack(set)) numbers.listCardNumber.push_back(Wrap(image, "face"));
        CardPicture pictures;
        for (const engine::Image& image : art.CardPicture(set)) pictures.listCardPicture.push_back(Wrap(image, "face"));
        catalogue->cardNumber.push_back(std::move(numbers));
        catalogue->cardPicture.push_back(std::move(pictures));
    }
    for (int i = 0; i < art.CardBackCount(); ++i) catalogue->cardBack.push_back(Wrap(art.GetCardBack(i), "back"));
    for (int i = 0; i < art.BackgroundCount(); ++i) catalogue->background.push_back(Wrap(art.GetBackGround(i), "background"));
    return catalogue;
}

}  // namespace scenes
