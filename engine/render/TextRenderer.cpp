/*
 * Turns a string and a style into a placed block whose white picture is drawn only on demand.
 * Layout looks in the cache and on a miss calls Build, which settles a font size, breaks the text
 * into lines, measures them and places the block in its box. Build hands the texture a closure
 * that runs DrawLines when the picture is wanted. The table of open fonts links the two phases:
 * the closure holds it weakly and finds its font by key. SDL_ttf starts with the first request for
 * a font and stops in the destructor, once the fonts are closed.
 */
#include "engine/render/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Raster.h"

namespace engine {

namespace {

const char* const kFontDirs[] = {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/dejavu/",
                                 "/usr/local/share/fonts/"};

// Tries GAME_FONT_DIR first, then the fixed directories in order; a file missing from the first
// still falls through to the others. Opening the file proves it can be read, not just that it
// exists. Empty when none has it, which Font takes as a failure.
std::string FindFont(const char* file) {
    if (const char* dir = std::getenv("GAME_FONT_DIR")) {
        std::string p = std::string(dir) + "/" + file;
        if (std::FILE* f = std::fopen(p.c_str(), "rb")) {
            std::fclose(f);
            return p;
        }
    }
    for (const char* dir : kFontDirs) {
        std::string p = std::string(dir) + file;
        if (std::FILE* f = std::fopen(p.c_str(), "rb")) {
            std::fclose(f);
            return p;
        }
    }
    return {};
}

// Byte length of the UTF-8 sequence starting with `c` (1 for stray continuation bytes).
size_t Utf8Len(unsigned char c) {
    if (c >= 0xF0) return 4;
    if (c >= 0xE0) return 3;
    if (c >= 0xC0) return 2;
    return 1;
}

// Width in pixels on one line. A failed measurement gives 0, so the wrapping code treats such text
// as fitting.
int TextWidth(TTF_Font* font, const std::string& s) {
    int w = 0, h = 0;
    if (s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Greedy word wrap of one paragraph into lines no wider than maxWidth pixels (<= 0: no limit).
void WrapParagraph(TTF_Font* font, const std::string& para, int maxWidth, std::vector<std::string>& out) {
    if (maxWidth <= 0) {
        out.push_back(para);
        return;
    }
    std::string line;
    size_t i = 0;
    // The <= lets an empty paragraph through once, so it still yields one empty line and a blank
    // line in the text keeps its height.
    while (i <= para.size()) {
        size_t sp = para.find(' ', i);
        if (sp == std::string::npos) sp = para.size();
        std::string word = para.substr(i, sp - i);
        std::string candidate = line.empty() ? word : line + " " + word;
        if (TextWidth(font, candidate) <= maxWidth) {
            line = std::move(candidate);
        } else {
            if (!line.empty()) out.push_back(line);
            line.clear();
            // A word wider than the box is broken between characters.
            while (TextWidth(font, word) > maxWidth && word.size() > 1) {
                size_t cut = 0;
                std::string part;
                while (cut < word.size()) {
                    // The min keeps a sequence cut short at the end of the word from reaching past
                    // it.
                    size_t n = std::min(Utf8Len(static_cast<unsigned char>(word[cut])), word.size() - cut);
                    std::string next = part + word.substr(cut, n);
                    // The first character is taken even when it alone is too wide; otherwise cut
                    // would stay 0 and the outer loop would never end.
                    if (!part.empty() && TextWidth(font, next) > maxWidth) break;
                    part = std::move(next);
                    cut += n;
                }
                out.push_back(part);
                word.erase(0, cut);
            }
            // What is left of a broken word starts the next line, so following words can still
            // join it.
            line = word;
        }
        i = sp + 1;
    }
    out.push_back(line);
}

// Both rely on TextAnchor listing its values row by row, left to right: MiddleRight is 5, so 5 % 3
// = 2 (right) and 5 / 3 = 1 (middle).
int HorizontalIndex(TextAnchor a) { return static_cast<int>(a) % 3; }
int VerticalIndex(TextAnchor a) { return static_cast<int>(a) / 3; }

// Clamps as Font does, so a size outside 1..1000 leads to the same entry in both places.
int FontKey(int pixelSize, bool bold) { return std::clamp(pixelSize, 1, 1000) * 2 + (bold ? 1 : 0); }

// White lines with their coverage in alpha, `lineSkip` apart, aligned in a width x height picture.
Image DrawLines(TTF_Font* font, const std::vector<std::string>& lines, int lineSkip, int width, int height,
                int hAlign) {
    Image img(width, height);
    const SDL_Color white{255, 255, 255, 255};
    for (size_t i = 0; i < lines.size(); ++i) {
        // An empty line has nothing to render but keeps its slot, because the row comes from the
        // index i.
        if (lines[i].empty()) continue;
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, lines[i].c_str(), white);
        if (!s) continue;
        // RGBA32 puts the bytes in the order R, G, B, A on any machine, so coverage is at offset 3
        // below.
        SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        if (!conv) continue;
        const int ox = hAlign == 0 ? 0 : hAlign == 1 ? (width - conv->w) / 2 : width - conv->w;
        const int oy = static_cast<int>(i) * lineSkip;
        SDL_LockSurface(conv);
        for (int y = 0; y < conv->h && oy + y < height; ++y) {
            const uint8_t* src = static_cast<const uint8_t*>(conv->pixels) + static_cast<size_t>(y) * conv->pitch;
            for (int x = 0; x < conv->w; ++x) {
                const int dx = ox + x;
                if (dx < 0 || dx >= width) continue;
                const uint8_t a = src[x * 4 + 3];
                if (a == 0) continue;
                uint8_t* d = img.At(dx, oy + y);
                d[0] = d[1] = d[2] = 255;
                // Lines set closer than their glyphs are tall can overlap; the stronger coverage
                // wins, so a later line does not thin out an earlier one.
                d[3] = std::max(d[3], a);
            }
        }
        SDL_UnlockSurface(conv);
        SDL_FreeSurface(conv);
    }
    return img;
}

}  // namespace

// Owns the open fonts by FontKey. TextRenderer holds the one lasting reference, so dropping it
// closes them; that has to come before TTF_Quit.
struct TextRenderer::Fonts {
    std::unordered_map<int, TTF_Font*> open;  // a failure is remembered too, so it is reported once
    ~Fonts() {
        for (auto& [key, font] : open)
            if (font) TTF_CloseFont(font);
    }
};

TextRenderer::TextRenderer() : fonts_(std::make_shared<Fonts>()) {}

TextRenderer::~TextRenderer() {
    cache_.clear();
    fonts_.reset();  // pictures not drawn yet come out blank from now on
    if (initOk_) TTF_Quit();
}

TextRenderer& TextRenderer::Shared() {
    static TextRenderer renderer;
    return renderer;
}

bool TextRenderer::Available() {
    if (!initTried_) {
        // Set before the call to Font below, which calls back here while it is false.
        initTried_ = true;
        initOk_ = TTF_Init() == 0;
        if (!initOk_) Log::Warning(std::string("text: SDL_ttf failed to start: ") + TTF_GetError());
    }
    return initOk_ && Font(40, false) != nullptr;
}

TTF_Font* TextRenderer::Font(int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, 1, 1000);
    const int key = FontKey(pixelSize, bold);
    if (!initTried_) Available();  // opens the 40 px font, which may be the one asked for
    if (auto it = fonts_->open.find(key); it != fonts_->open.end()) return it->second;
    if (!initOk_) return nullptr;
    const char* file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    const std::string path = FindFont(file);
    TTF_Font* font = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) {
        static bool warned = false;
        if (!warned) Log::Alert(std::string("text: cannot open font ") + file + " (install fonts-dejavu-core)");
        warned = true;
    }
    // A null is stored as well, so a missing font is not searched for on disk again at this size
    // and weight.
    fonts_->open[key] = font;
    return font;
}

std::pair<float, float> TextRenderer::Measure(const std::string& text, int fontSize, bool bold) {
    TTF_Font* font = Font(fontSize, bold);
    if (!font) return {0.0f, 0.0f};
    int w = 0, h = 0;
    if (!text.empty()) TTF_SizeUTF8(font, text.c_str(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(TTF_FontLineSkip(font))};
}

TextBlock TextRenderer::Layout(const std::string& text, const TextStyle& style, float boxWidth, float boxHeight,
                               float scale, bool share) {
    if (text.empty()) return {};
    // Written as a negated test so that NaN is caught too.
    if (!(scale > 0.0f) || !std::isfinite(scale)) scale = 1.0f;
    // The key: the parameters' bytes (rounded as the layout would see them), then the text.
    struct Params {
        // Eight ints leave no padding, so equal parameters give equal bytes, and their fixed
        // length keeps them apart from the text that follows. Box sizes count to a hundredth:
        // widths 200.001 and 200.004 both become 20000 and share an entry.
        int fontSize, alignment, minSize, flags;
        int lineSpacing, boxWidth, boxHeight, scale;
    } params{style.fontSize,
             static_cast<int>(style.alignment),
             style.minSize,
             (style.bold ? 1 : 0) | (style.wrap ? 2 : 0) | (style.bestFit ? 4 : 0),
             static_cast<int>(std::lround(style.lineSpacing * 1000.0f)),
             static_cast<int>(std::lround(boxWidth * 100.0f)),
             static_cast<int>(std::lround(boxHeight * 100.0f)),
             static_cast<int>(std::lround(scale * 10000.0f))};
    std::string& key = keyScratch_;
    key.assign(reinterpret_cast<const char*>(&params), sizeof params);
    key += text;
    ++useCounter_;
    // Looked up even without `share`, so a changing label can still use a block another one
    // stored.
    if (auto it = cache_.find(key); it != cache_.end()) {
        it->second.lastUse = useCounter_;
        return it->second.block;
    }
    TextBlock block = Build(text, style, boxWidth, boxHeight, scale);
    // A block without a picture is not stored, so it is built anew on the next request.
    if (!share || !block.texture) return block;
    const size_t bytes = static_cast<size_t>(block.texture->width()) * block.texture->height() * 4;
    // The least recently used go until the new one fits.
    while (cachedBytes_ + bytes > kCacheBytes && !cache_.empty()) {
        // A linear scan for the smallest lastUse. Labels holding a copy of the evicted block keep
        // its texture alive.
        auto oldest = cache_.begin();
        for (auto it = cache_.begin(); it != cache_.end(); ++it)
            if (it->second.lastUse < oldest->second.lastUse) oldest = it;
        cachedBytes_ -= oldest->second.bytes;
        cache_.erase(oldest);
    }
    if (bytes > kCacheBytes) return block;
    cache_[key] = {block, bytes, useCounter_};
    cachedBytes_ += bytes;
    return block;
}

TextBlock TextRenderer::Build(const std::string& text, const TextStyle& style, float boxWidth, float boxHeight,
                              float scale) {
    int size = std::max(1, style.fontSize);
    // A minSize above the font size is cut down to it, so best fit never enlarges the text.
    const int minSize = std::clamp(style.minSize, 1, size);
    TTF_Font* font = nullptr;
    std::vector<std::string> lines;
    int lineSkip = 0;
    int blockW = 0;
    // Without best fit this runs once. With it, the size drops by a twelfth, at least 1, until the
    // text fits or minSize is reached: 40, 37, 34, 32 and so on. Lines are broken afresh each
    // time, as a smaller font fits more words on a line.
    for (;;) {
        font = Font(static_cast<int>(std::lround(size * scale)), style.bold);
        if (!font) return {};
        lines.clear();
        const int maxW = style.wrap && boxWidth > 0 ? static_cast<int>(std::floor(boxWidth * scale)) : 0;
        size_t start = 0;
        while (start <= text.size()) {
            size_t nl = text.find('\n', start);
            if (nl == std::string::npos) nl = text.size();
            WrapParagraph(font, text.substr(start, nl - start), maxW, lines);
            start = nl + 1;
        }
        lineSkip = std::max(1, static_cast<int>(std::lround(TTF_FontLineSkip(font) * style.lineSpacing)));
        blockW = 0;
        for (auto& l : lines) blockW = std::max(blockW, TextWidth(font, l));
        // There is at least one line here, so size() - 1 cannot wrap round. The last line counts
        // its font height, not the skip: three lines with skip 47 and height 46 take 2 * 47 + 46 =
        // 140 pixels.
        const float h = (lineSkip * (lines.size() - 1) + TTF_FontHeight(font)) / scale;
        const float w = blockW / scale;
        const bool fits = (boxHeight <= 0 || h <= boxHeight + 0.5f) && (boxWidth <= 0 || w <= boxWidth + 0.5f);
        if (!style.bestFit || fits || size <= minSize) break;
        size = std::max(minSize, size - std::max(1, size / 12));
    }
    const int blockH = lineSkip * static_cast<int>(lines.size() - 1) + TTF_FontHeight(font);
    if (blockW <= 0 || blockH <= 0) return {};

    const int hAlign = HorizontalIndex(style.alignment);
    TextBlock block;
    block.width = blockW / scale;
    block.height = blockH / scale;
    block.fontSize = size;
    const int vAlign = VerticalIndex(style.alignment);
    // Negative when the text is wider than its box: centred, 140 in a box of 100 gives x = -20 and
    // sticks out equally on both sides.
    block.x = hAlign == 0 ? 0.0f : hAlign == 1 ? (boxWidth - block.width) * 0.5f : boxWidth - block.width;
    block.y = vAlign == 0 ? 0.0f : vAlign == 1 ? (boxHeight - block.height) * 0.5f : boxHeight - block.height;
    // Drawn from the lines when a renderer first needs the picture, and again after it let it go.
    const int key = FontKey(static_cast<int>(std::lround(size * scale)), style.bold);
    // `lines` is moved from here, so blockH has to be computed earlier. The weak pointer keeps a
    // surviving texture from holding fonts open past TTF_Quit.
    auto source = [fonts = std::weak_ptr<Fonts>(fonts_), key, lines = std::move(lines), lineSkip, blockW, blockH,
                   hAlign]() -> Image {
        const std::shared_ptr<Fonts> held = fonts.lock();
        if (!held) return {};
        const auto it = held->open.find(key);
        if (it == held->open.end() || !it->second) return {};
        return DrawLines(it->second, lines, lineSkip, blockW, blockH, hAlign);
    };
    block.texture = Texture::Lazy(blockW, blockH, std::move(source), "text");
    return block;
}

}  // namespace engine
