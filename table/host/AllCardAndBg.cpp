/*
 * Answers sprite lookups by index, with two small helpers doing the bounds work for all the
 * getters. Face sprites take two steps: the set by deck index, then the sprite inside that set.
 */
#include "table/host/AllCardAndBg.h"

namespace {
template <class T>
const T* Entry(const std::vector<T>& list, int pos) {
    if (list.empty()) return nullptr;
    // The pointer aims into the list itself, so it holds only until that list is resized or
    // reassigned.
    return &list[pos >= 0 && pos < static_cast<int>(list.size()) ? static_cast<size_t>(pos) : 0];
}

SpritePtr SpriteAt(const std::vector<SpritePtr>& list, int pos) {
    const SpritePtr* s = Entry(list, pos);
    return s ? *s : nullptr;
}
} // namespace

SpritePtr AllCardAndBg::GetBackGround(int pos) const { return SpriteAt(background, pos); }

SpritePtr AllCardAndBg::GetCardBack(int pos) const { return SpriteAt(cardBack, pos); }

const CardPicture* AllCardAndBg::CardPicture(int posPack) const { return Entry(cardPicture, posPack); }

const CardNumber* AllCardAndBg::CardPack(int posPack) const { return Entry(cardNumber, posPack); }

int AllCardAndBg::SuitSlot(int type) {
    switch (type) {
    case 0: return 3; // Heart
    case 1: return 1; // Clover
    case 2: return 2; // Tile
    case 3: return 0; // Pike
    default: return 0;
    }
}

SpritePtr AllCardAndBg::CardNumberInPack(int DeckID, int type, int value) const {
    const CardNumber* set = CardPack(DeckID);
    // The ten of Clover has value 9, so its index is 9 * 4 + 1 = 37.
    return set ? SpriteAt(set->listCardNumber, value * 4 + SuitSlot(type)) : nullptr;
}

SpritePtr AllCardAndBg::CardPictureInPack(int DeckID, int type, int value) const {
    // The leading :: is needed because the method CardPicture hides the type of that name here.
    const ::CardPicture* set = CardPicture(DeckID);
    return set ? SpriteAt(set->listCardPicture, value * 4 + SuitSlot(type)) : nullptr;
}
