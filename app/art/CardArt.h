#pragma once

// The game's generated art: card faces, backs, backgrounds, pile markers and bar icons, all drawn
// by code at start-up. Sizes are in reference pixels (a 1080x1920 canvas) times `scale`, so a big
// window can ask for 2x and stay crisp.
//
// Card numbering follows the game: suit Heart 0, Clover 1, Tile 2, Pike 3; value A 0 .. K 12.
// Indices past the end (or below 0) fall back to entry 0; nothing here throws or crashes.

#include <memory>
#include <vector>

#include "engine/render/Image.h"

namespace art {

constexpr int kCardWidth = 136;
constexpr int kCardHeight = 190;
constexpr int kBackgroundWidth = 1080;
constexpr int kBackgroundHeight = 1920;
constexpr int kIconSize = 96;

// Card size at a scale (at least 1x1).
int CardPixelsW(float scale);
int CardPixelsH(float scale);

int FaceSetCount();
int BackCount();
int BackgroundCount();
const char* FaceSetName(int faceSet);
const char* BackName(int back);
const char* BackgroundName(int index);

// Position of a suit inside a face set's sprite lists: Pike 0, Clover 1, Tile 2, Heart 3.
int SuitSlot(int suit);
// The suit at a slot: Pike, Clover, Tile, Heart.
int SuitOfSlot(int slot);

// One card face. Building a whole set at once (below) shares the pip stamps and is much faster.
engine::Image CardFace(int faceSet, int suit, int value, float scale = 1.0f);

// A face set in the order the sprite catalogue keeps it:
// numbers[value * 4 + SuitSlot(suit)] for A..10, pictures[(value - 10) * 4 + SuitSlot(suit)] for J..K.
struct FaceSetArt {
    std::vector<engine::Image> numbers;   // 40
    std::vector<engine::Image> pictures;  // 12
};
FaceSetArt FaceSet(int faceSet, float scale = 1.0f);

// Draws the faces of one set one at a time, sharing the stamps and glyphs between them: lets a
// catalogue draw only the cards it is asked for.
class FaceSetPainter {
public:
    FaceSetPainter(int faceSet, float scale);
    ~FaceSetPainter();
    FaceSetPainter(const FaceSetPainter&) = delete;
    FaceSetPainter& operator=(const FaceSetPainter&) = delete;
    engine::Image Face(int suit, int value);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

engine::Image CardBack(int back, float scale = 1.0f);
engine::Image Background(int index, int width = kBackgroundWidth, int height = kBackgroundHeight);

// Card-sized markers for the table: an empty pile, the stock (a recycle mark) and an empty
// foundation (a faint "A", the same for all four: it names no suit).
engine::Image PileOutline(float scale = 1.0f);
engine::Image StockPlaceholder(float scale = 1.0f);
engine::Image FoundationMarker(float scale = 1.0f);

// Bottom-bar and screen icons, white on transparent, `size` pixels square.
enum class Icon { NewGame, Hint, Undo, Settings, Back, Home, Shuffle };
engine::Image IconImage(Icon icon, int size = kIconSize);
// The gold accent star.
engine::Image Star(int size = kIconSize);
// The rim of that star alone, `width` units wide on its 96-unit grid, in the star's rim colour:
// laid over a star tinted dark it shows an empty star, over a lit one it is its own rim.
engine::Image StarOutline(int size = kIconSize, float width = 4.0f);

}  // namespace art
