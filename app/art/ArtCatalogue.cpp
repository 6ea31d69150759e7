/*
 * Keeps generated images in caches that fill on demand: a getter brings its index into range,
 * looks the image up, draws it if missing and returns a reference to the stored copy. Card faces
 * go through Set and Sprite, which draw one face at a time with a painter kept per face set.
 */
#include "app/art/ArtCatalogue.h"

#include <algorithm>

namespace art {

ArtCatalogue::ArtCatalogue(float cardScale, int backgroundWidth, int backgroundHeight)
    : cardScale_(cardScale > 0.0f ? cardScale : 1.0f),
      backgroundWidth_(std::max(1, backgroundWidth)),
      backgroundHeight_(std::max(1, backgroundHeight)) {}

// References handed out earlier to faces, backs or markers dangle after a real change. Painters go
// too, as they are built for the old scale. Backgrounds, icons and the star don't depend on the
// card scale and stay; the built-face count runs on.
void ArtCatalogue::SetCardScale(float scale) {
    if (scale <= 0.0f || scale == cardScale_) return;
    cardScale_ = scale;
    faceSets_.clear();
    backs_.clear();
    foundations_.clear();
    outline_.reset();
    stock_.reset();
}

ArtCatalogue::LazySet& ArtCatalogue::Set(int faceSet) {
    faceSet = Valid(faceSet, FaceSetCount());
    auto it = faceSets_.find(faceSet);
    if (it == faceSets_.end()) {
        LazySet set;
        set.painter = std::make_unique<FaceSetPainter>(faceSet, cardScale_);
        // Full size from the start, so the lists never grow and references to single faces stay
        // valid while others are drawn.
        set.art.numbers.resize(40);
        set.art.pictures.resize(12);
        it = faceSets_.emplace(faceSet, std::move(set)).first;
    }
    return it->second;
}

// Sprite `index` of a set's number list (value * 4 + slot) or picture list, drawn on first use.
const engine::Image& ArtCatalogue::Sprite(int faceSet, bool picture, int index) {
    LazySet& set = Set(faceSet);
    auto& list = picture ? set.art.pictures : set.art.numbers;
    index = Valid(index, static_cast<int>(list.size()));
    engine::Image& img = list[index];
    if (img.Empty()) {
        // Undoes value * 4 + slot: number 38 is slot 2, value 9, the ten of Tile; picture 5 is
        // slot 1, value 11, the queen of Clover.
        img = set.painter->Face(SuitOfSlot(index % 4), index / 4 + (picture ? 10 : 0));
        ++builtFaces_;
    }
    return img;
}

const std::vector<engine::Image>& ArtCatalogue::CardPack(int posPack) {
    // Fills the gaps first, so the returned list has no undrawn faces; those already drawn are
    // kept.
    for (int i = 0; i < 40; ++i) Sprite(posPack, false, i);
    return Set(posPack).art.numbers;
}

const std::vector<engine::Image>& ArtCatalogue::CardPicture(int posPack) {
    for (int i = 0; i < 12; ++i) Sprite(posPack, true, i);
    return Set(posPack).art.pictures;
}

const engine::Image& ArtCatalogue::CardNumberInPack(int deckId, int type, int value) {
    // A bad suit takes slot 0 but keeps the value, while a bad value gives sprite 0. Heart 0 with
    // value 3 is sprite 15.
    const int slot = (type >= 0 && type < 4) ? SuitSlot(type) : 0;
    return Sprite(deckId, false, (value >= 0 && value < 10) ? value * 4 + slot : 0);
}

const engine::Image& ArtCatalogue::CardPictureInPack(int deckId, int type, int value) {
    const int slot = (type >= 0 && type < 4) ? SuitSlot(type) : 0;
    return Sprite(deckId, true, (value >= 0 && value < 3) ? value * 4 + slot : 0);
}

const engine::Image& ArtCatalogue::Face(int faceSet, int suit, int value) {
    // A negative value ends at number sprite 0, one above 12 at picture sprite 0.
    return value >= 10 ? CardPictureInPack(faceSet, suit, value - 10) : CardNumberInPack(faceSet, suit, value);
}

const engine::Image& ArtCatalogue::GetCardBack(int pos) {
    // Done before the lookup, so bad positions share entry 0 instead of adding copies.
    pos = Valid(pos, CardBackCount());
    auto it = backs_.find(pos);
    if (it == backs_.end()) it = backs_.emplace(pos, CardBack(pos, cardScale_)).first;
    return it->second;
}

const engine::Image& ArtCatalogue::GetBackGround(int pos) {
    pos = Valid(pos, BackgroundCount());
    auto it = backgrounds_.find(pos);
    if (it == backgrounds_.end())
        it = backgrounds_.emplace(pos, Background(pos, backgroundWidth_, backgroundHeight_)).first;
    return it->second;
}

const engine::Image& ArtCatalogue::PileOutline() {
    // The art:: prefix is needed: the member of the same name hides the free function.
    if (!outline_) outline_ = std::make_unique<engine::Image>(art::PileOutline(cardScale_));
    return *outline_;
}

const engine::Image& ArtCatalogue::StockPlaceholder() {
    if (!stock_) stock_ = std::make_unique<engine::Image>(art::StockPlaceholder(cardScale_));
    return *stock_;
}

const engine::Image& ArtCatalogue::FoundationMarker() {
    // One marker serves every foundation, so the key is always 0.
    auto it = foundations_.find(0);
    if (it == foundations_.end()) it = foundations_.emplace(0, art::FoundationMarker(cardScale_)).first;
    return it->second;
}

const engine::Image& ArtCatalogue::IconImage(Icon icon) {
    const int key = static_cast<int>(icon);
    auto it = icons_.find(key);
    if (it == icons_.end()) it = icons_.emplace(key, art::IconImage(icon)).first;
    return it->second;
}

const engine::Image& ArtCatalogue::Star() {
    if (!star_) star_ = std::make_unique<engine::Image>(art::Star());
    return *star_;
}

}  // namespace art
