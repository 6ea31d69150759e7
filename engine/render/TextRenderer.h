#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/Texture.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct TextStyle {
    int fontSize = 40;  // reference pixels
    bool bold = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;          // break lines at the box width
    float lineSpacing = 1.0f;  // multiple of the font's line height
    bool bestFit = false;      // shrink (down to minSize) until the text fits the box
    int minSize = 10;
};

// Laid-out text: a white texture (coverage in alpha, drawn tinted) placed inside its box.
struct TextBlock {
    std::shared_ptr<Texture> texture;  // none for empty text or when no font could be opened
    float x = 0, y = 0;                // top-left of the texture inside the box, reference pixels, y down
    float width = 0, height = 0;       // size of the texture in reference pixels
    int fontSize = 0;                  // size used (smaller than asked when best fit shrank it)
};

// DejaVu Sans / Sans Bold through SDL_ttf, with a cache of laid-out blocks so a label that does not
// change costs nothing per frame. One thread (the frame loop) uses it.
class TextRenderer {
public:
    TextRenderer();
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // The renderer every text component shares.
    static TextRenderer& Shared();

    // Lays `text` (UTF-8, '\n' breaks lines) out in a box of boxWidth x boxHeight reference pixels,
    // rasterised at `scale` texture pixels per reference pixel (the window's scale keeps it crisp).
    TextBlock Layout(const std::string& text, const TextStyle& style, float boxWidth, float boxHeight, float scale = 1.0f);

    // Width and height in reference pixels of `text` on one line.
    std::pair<float, float> Measure(const std::string& text, int fontSize, bool bold);

    // False when the font files are missing (text then draws nothing; one log line says why).
    bool Available();

    size_t CachedBlocks() const { return cache_.size(); }
    void ClearCache() { cache_.clear(); }

private:
    TTF_Font* Font(int pixelSize, bool bold);
    TextBlock Build(const std::string& text, const TextStyle& style, float boxWidth, float boxHeight, float scale);

    struct Cached {
        TextBlock block;
        uint64_t lastUse = 0;
    };
    std::unordered_map<std::string, Cached> cache_;
    std::string keyScratch_;
    std::unordered_map<int, TTF_Font*> fonts_;  // key: pixel size * 2 + bold
    uint64_t useCounter_ = 0;
    bool initTried_ = false;
    bool initOk_ = false;
};

}  // namespace engine
