#pragma once

// For the headless effect runs (the effects_shot tool and the effects benchmark).

#include "app/art/ArtCatalogue.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "table/host/AllCardAndBg.h"

// The sprite catalogue with the built-in art's first face set only: all the win cascade draws.
inline AllCardAndBg* BuildCascadeCatalogue(art::ArtCatalogue& art) {
    auto* catalogue = engine::GameObject::Create("AllCardAndBg")->AddComponent<AllCardAndBg>();
    catalogue->cardNumber.resize(1);
    catalogue->cardPicture.resize(1);
    for (const engine::Image& img : art.CardPack(0))
        catalogue->cardNumber[0].listCardNumber.push_back(engine::Sprite::FromImage(img));
    for (const engine::Image& img : art.CardPicture(0))
        catalogue->cardPicture[0].listCardPicture.push_back(engine::Sprite::FromImage(img));
    return catalogue;
}
