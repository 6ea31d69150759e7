#pragma once
// The sprite catalogue: card-face sets, card backs and backgrounds, set in the scene data.
// Inside a face set a card's sprite is at value * 4 + suit slot (Pike 0, Clover 1, Tile 2,
// Heart 3); pictures count their value from J. Every index that is negative or past the end of
// its list gives entry 0 (the profile's indices are outside input); an empty list gives none.

#include <memory>
#include <vector>

#include "engine/render/Sprite.h"
#include "toolkit/base/Singleton.h"

using SpritePtr = std::shared_ptr<const engine::Sprite>;

struct CardNumber {
    std::vector<SpritePtr> listCardNumber; // the 40 sprites of A to 10
};

struct CardPicture {
    std::vector<SpritePtr> listCardPicture; // the 12 sprites of J, Q and K
};

struct Background {
    SpritePtr top;
    SpritePtr bot;
};

class AllCardAndBg : public engine::Cloneable<AllCardAndBg, Singleton<AllCardAndBg>> {
public:
    std::vector<SpritePtr> background;
    std::vector<CardNumber> cardNumber;
    std::vector<::CardPicture> cardPicture;
    std::vector<SpritePtr> cardBack;

    SpritePtr GetBackGround(int pos) const;
    SpritePtr GetCardBack(int pos) const;
    const ::CardPicture* CardPicture(int posPack) const;
    const ::CardNumber* CardPack(int posPack) const;
    SpritePtr CardNumberInPack(int DeckID, int type, int value) const;
    SpritePtr CardPictureInPack(int DeckID, int type, int value) const;

    // Position of a suit inside a face set.
    static int SuitSlot(int type);
};
