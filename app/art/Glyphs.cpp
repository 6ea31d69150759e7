/*
 * Renders text with SDL_ttf and crops it to the smallest coverage mask that holds its ink.
 * TextInkMask gets a font from the shared Fonts cache, draws the text in white, finds the box of
 * pixels with non-zero alpha and copies that alpha out with the box offset. Fonts are opened at
 * the first use of a size and stay open until the program ends. When a step fails, the result is
 * an empty mask.
 */
#include "app/art/Glyphs.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

namespace art {

namespace {

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Opens each size once; closes everything when the program ends.
class Fonts {
public:
    ~Fonts() {
        // Fonts must be closed while the library is still up, so TTF_Quit comes last.
        for (auto& [size, font] : fonts_) TTF_CloseFont(font);
        if (ready_) TTF_Quit();
    }

    TTF_Font* Get(int pixelSize) {
        if (failed_) return nullptr;
        if (!ready_) {
            if (TTF_Init() != 0) return Fail("TTF_Init");
            ready_ = true;
        }
        auto it = fonts_.find(pixelSize);
        if (it != fonts_.end()) return it->second;
        TTF_Font* font = TTF_OpenFont(kFontPath, pixelSize);
        if (!font) return Fail(kFontPath);
        fonts_.emplace(pixelSize, font);
        return font;
    }

private:
    TTF_Font* Fail(const char* what) {
        std::fprintf(stderr, "art: cannot load the card font (%s): %s\n", what, TTF_GetError());
        // Holds for every size: Get tests this flag before it looks in the cache, so there is no
        // retry.
        failed_ = true;
        return nullptr;
    }

    std::map<int, TTF_Font*> fonts_;
    bool ready_ = false;
    bool failed_ = false;
};

Fonts& TheFonts() {
    static Fonts fonts;
    return fonts;
}

}  // namespace

TextInk TextInkMask(std::string_view text, int pixelSize) {
    TextInk out;
    if (text.empty() || pixelSize <= 0) return out;
    TTF_Font* font = TheFonts().Get(pixelSize);
    if (!font) return out;
    const std::string s(text);
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* raw = TTF_RenderUTF8_Blended(font, s.c_str(), white);
    if (!raw) return out;
    // RGBA32 names a byte order, so alpha is byte 3 of a pixel on either endianness.
    SDL_Surface* surf = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!surf) return out;
    SDL_LockSurface(surf);
    const auto* px = static_cast<const uint8_t*>(surf->pixels);
    // The box starts inside out, so maxX still at -1 after the scan means no ink, as with a text
    // of spaces.
    int minX = surf->w, minY = surf->h, maxX = -1, maxY = -1;
    for (int y = 0; y < surf->h; ++y) {
        for (int x = 0; x < surf->w; ++x) {
            if (px[y * surf->pitch + x * 4 + 3] > 0) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
        }
    }
    if (maxX >= 0) {
        Mask& m = out.mask;
        // Both bounds are inclusive: ink in columns 3 to 7 is 5 wide.
        m.w = maxX - minX + 1;
        m.h = maxY - minY + 1;
        m.a.resize(static_cast<size_t>(m.w) * m.h);
        for (int y = 0; y < m.h; ++y)
            for (int x = 0; x < m.w; ++x)
                m.a[static_cast<size_t>(y) * m.w + x] = px[(y + minY) * surf->pitch + (x + minX) * 4 + 3];
        out.top = minY;
        out.left = minX;
    }
    SDL_UnlockSurface(surf);
    SDL_FreeSurface(surf);
    return out;
}

Mask TextMask(std::string_view text, int pixelSize) { return TextInkMask(text, pixelSize).mask; }

}  // namespace art
