#pragma once

// The generated art, built on first use and kept: start-up pays only for the cards, back and
// background on show. Shaped like the game's sprite catalogue so its views can wrap it: a face set
// is a list of 40 number faces and a list of 12 picture faces, sprite value * 4 + suit slot.
// Every index out of range (past the end or negative) gives entry 0.

#include <map>
#include <memory>
#include <vector>

#include "app/art/CardArt.h"
#include "engine/render/Image.h"

namespace art {

class ArtCatalogue {
public:
    // Cards and markers at `cardScale` times 136x190; backgrounds at the given size.
    explicit ArtCatalogue(float cardScale = 1.0f, int backgroundWidth = kBackgroundWidth / 2,
                          int backgroundHeight = kBackgroundHeight / 2);

    float CardScale() const { return cardScale_; }
    int BackgroundWidth() const { return backgroundWidth_; }
    int BackgroundHeight() const { return backgroundHeight_; }
    // A bigger window asks for bigger cards: drops every card-sized image built so far.
    void SetCardScale(float scale);

    int FaceSetCount() const { return art::FaceSetCount(); }
    int CardBackCount() const { return art::BackCount(); }
    int BackgroundCount() const { return art::BackgroundCount(); }

    // The 40 faces A..10 and the 12 faces J..K of a face set.
    const std::vector<engine::Image>& CardPack(int posPack);
    const std::vector<engine::Image>& CardPicture(int posPack);
    // `type` is the suit, `value` 0..9 for numbers and 0..2 (from J) for pictures.
    const engine::Image& CardNumberInPack(int deckId, int type, int value);
    const engine::Image& CardPictureInPack(int deckId, int type, int value);
    // Any card by suit and value A 0 .. K 12.
    const engine::Image& Face(int faceSet, int suit, int value);

    const engine::Image& GetCardBack(int pos);
    const engine::Image& GetBackGround(int pos);

    const engine::Image& PileOutline();
    const engine::Image& StockPlaceholder();
    const engine::Image& FoundationMarker();
    const engine::Image& IconImage(Icon icon);
    const engine::Image& Star();

    // How many faces have been drawn so far, over all sets.
    int BuiltFaces() const { return builtFaces_; }

private:
    struct LazySet {
        std::unique_ptr<FaceSetPainter> painter;
        FaceSetArt art;  // an empty image is a face not drawn yet
    };
    LazySet& Set(int faceSet);
    const engine::Image& Sprite(int faceSet, bool picture, int index);
    static int Valid(int index, int count) { return index >= 0 && index < count ? index : 0; }

    float cardScale_;
    int backgroundWidth_, backgroundHeight_;
    std::map<int, LazySet> faceSets_;
    int builtFaces_ = 0;
    std::map<int, engine::Image> backs_, backgrounds_, foundations_, icons_;
    std::unique_ptr<engine::Image> outline_, stock_, star_;
};

}  // namespace art
