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
    bool operator==(const TextStyle&) const = default;
};

// Laid-out text: a white texture (coverage in alpha, drawn tinted) placed inside its box.
struct TextBlock {
    std::shared_ptr<Texture> texture;  // none for empty text or when no font could be opened
    float x = 0, y = 0;                // top-left of the texture inside the box, reference pixels, y down
    float width = 0, height = 0;       // size of the texture in reference pixels
    int fontSize = 0;                  // size used (smaller than asked when best fit shrank it)
};

// DejaVu Sans / Sans Bold through SDL_ttf, with a cache of laid-out blocks that labels showing the
// same text share, bounded by the bytes of their pictures. A block's picture is drawn from its
// laid-out lines when a renderer first needs it, and again should a renderer have let it go. One
// thread (the frame loop) uses it.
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
    // `share` keeps the block in the cache for the next label that asks; a label whose text keeps
    // changing (a clock) asks without it, so its old values do not stay behind.
    TextBlock Layout(const std::string& text, const TextStyle& style, float boxWidth, float boxHeight, float scale = 1.0f,
                     bool share = true);

    // Width and height in reference pixels of `text` on one line.
    std::pair<float, float> Measure(const std::string& text, int fontSize, bool bold);

    // False when the font files are missing (text then draws nothing; one log line says why).
    bool Available();

    size_t CachedBlocks() const { return cache_.size(); }
    // The bytes of the cached blocks' pictures (RGBA, whether a renderer or the block holds them).
    size_t CachedBytes() const { return cachedBytes_; }
    void ClearCache() {
        cache_.clear();
        cachedBytes_ = 0;
    }
    // The cache keeps at most this many bytes of pictures, the least recently used going first.
    static constexpr size_t kCacheBytes = 2u << 20;

private:
    struct Fonts;
    TTF_Font* Font(int pixelSize, bool bold);
    TextBlock Build(const std::string& text, const TextStyle& style, float boxWidth, float boxHeight, float scale);

    struct Cached {
        TextBlock block;
        size_t bytes = 0;
        uint64_t lastUse = 0;
    };
    std::unordered_map<std::string, Cached> cache_;
    size_t cachedBytes_ = 0;
    std::string keyScratch_;
    // Open fonts, key pixel size * 2 + bold; pictures not drawn yet reach them while they last.
    std::shared_ptr<Fonts> fonts_;
    uint64_t useCounter_ = 0;
    bool initTried_ = false;
    bool initOk_ = false;
};

}  // namespace engine
