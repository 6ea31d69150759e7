// art_sheet [out-dir]: writes contact sheets of every generated image as PNG files, to look at
// the art while tuning it. Not used by the game or the tests.

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/art/CardArt.h"
#include "app/art/Raster.h"

namespace {

// The surface borrows the image's pixels rather than copying them, so img must stay alive until
// SDL_FreeSurface, which leaves that memory alone. The const_cast is there because SDL takes a
// mutable pointer. If no surface can be made, it returns false without printing a line.
bool SavePng(const engine::Image& img, const std::string& path) {
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(img.rgba.data()), img.width,
                                                           img.height, 32, img.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surf) return false;
    const bool ok = IMG_SavePNG(surf, path.c_str()) == 0;
    SDL_FreeSurface(surf);
    std::printf("%s %s (%dx%d)\n", ok ? "wrote" : "FAILED", path.c_str(), img.width, img.height);
    return ok;
}

engine::Image Board(int w, int h, uint32_t rgb) {
    engine::Image img(w, h);
    const engine::Color c = art::Hex(rgb);
    for (int i = 0; i < w * h; ++i) {
        img.rgba[i * 4 + 0] = static_cast<uint8_t>(c.r * 255);
        img.rgba[i * 4 + 1] = static_cast<uint8_t>(c.g * 255);
        img.rgba[i * 4 + 2] = static_cast<uint8_t>(c.b * 255);
        // Full alpha gives the images an opaque ground to blend over.
        img.rgba[i * 4 + 3] = 255;
    }
    return img;
}

// Lays images out left to right in rows of `perRow`.
engine::Image Sheet(const std::vector<engine::Image>& items, int perRow, int gap, uint32_t bg) {
    // The cell takes the largest width and the largest height, which may come from different
    // images; smaller ones sit at the top left of their cell.
    int cellW = 0, cellH = 0;
    for (const auto& i : items) cellW = std::max(cellW, i.width), cellH = std::max(cellH, i.height);
    // Rounds up: 7 images at 5 per row give (7 + 4) / 5 = 2 rows. perRow must not be zero.
    const int rows = (static_cast<int>(items.size()) + perRow - 1) / perRow;
    engine::Image sheet = Board(gap + perRow * (cellW + gap), gap + rows * (cellH + gap), bg);
    for (size_t k = 0; k < items.size(); ++k) {
        const int col = static_cast<int>(k) % perRow, row = static_cast<int>(k) / perRow;
        art::Blit(sheet, items[k], gap + col * (cellW + gap), gap + row * (cellH + gap));
    }
    return sheet;
}

// Nearest-neighbour enlargement, to inspect edges pixel by pixel.
engine::Image Magnified(const engine::Image& src, int k) {
    engine::Image out(src.width * k, src.height * k);
    // Integer division repeats each source pixel: with k = 3, output columns 0 to 2 read source
    // column 0. Alpha is copied too, so transparency lasts until Sheet blends the result.
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) std::copy_n(src.At(x / k, y / k), 4, out.At(x, y));
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    // The folder is only prefixed to the file names, not created here; a failed save is reported
    // and the run goes on.
    const std::string dir = argc > 1 ? argv[1] : ".";
    for (int set = 0; set < art::FaceSetCount(); ++set) {
        const art::FaceSetArt art = art::FaceSet(set);
        std::vector<engine::Image> cards;
        // With suit as the outer loop and 13 cards per row, each suit fills its own row. Both
        // arrays are ordered by value, then suit slot: value 11 is found in pictures at (11 - 10)
        // * 4 plus the slot.
        for (int suit = 0; suit < 4; ++suit)
            for (int value = 0; value < 13; ++value)
                cards.push_back(value < 10 ? art.numbers[value * 4 + art::SuitSlot(suit)]
                                           : art.pictures[(value - 10) * 4 + art::SuitSlot(suit)]);
        const engine::Image sheet = Sheet(cards, 13, 12, 0x1E7B3C);
        SavePng(sheet, dir + "/faces" + std::to_string(set) + ".png");
        SavePng(art::Downscale2x(sheet), dir + "/faces" + std::to_string(set) + "_half.png");
        std::vector<engine::Image> detail;
        // The suit comes from v % 4, so values 3, 10 and 11 are shown in suits 3, 2 and 3.
        for (int v : {3, 10, 11}) detail.push_back(Magnified(art::CardFace(set, v % 4, v), 3));
        SavePng(Sheet(detail, 3, 8, 0x1E7B3C), dir + "/faces" + std::to_string(set) + "_detail.png");
        std::vector<engine::Image> big;
        // Suits 0 to 3 get values 12, 9, 6 and 3: one picture card and three number cards.
        for (int suit = 0; suit < 4; ++suit) big.push_back(art::CardFace(set, suit, 12 - suit * 3, 2.0f));
        SavePng(Sheet(big, 4, 16, 0x1E7B3C), dir + "/faces" + std::to_string(set) + "_2x.png");
    }

    std::vector<engine::Image> table;
    for (int b = 0; b < art::BackCount(); ++b) table.push_back(art::CardBack(b));
    table.push_back(art::PileOutline());
    table.push_back(art::StockPlaceholder());
    table.push_back(art::FoundationMarker());
    const engine::Image tableSheet = Sheet(table, 5, 12, 0x1E7B3C);
    SavePng(tableSheet, dir + "/table.png");
    SavePng(art::Downscale2x(tableSheet), dir + "/table_half.png");

    std::vector<engine::Image> icons;
    for (art::Icon i : {art::Icon::NewGame, art::Icon::Hint, art::Icon::Undo, art::Icon::Settings, art::Icon::Back,
                        art::Icon::Home, art::Icon::Shuffle})
        icons.push_back(art::IconImage(i));
    // This is the eighth image, so at seven per row it starts a second row.
    icons.push_back(art::Star());
    SavePng(Sheet(icons, 7, 16, 0x10151C), dir + "/icons.png");

    std::vector<engine::Image> bgs;
    // Drawn at 540x960 and then halved, so each background takes 270x480 on the sheet.
    for (int b = 0; b < art::BackgroundCount(); ++b) bgs.push_back(art::Downscale2x(art::Background(b, 540, 960)));
    SavePng(Sheet(bgs, 4, 8, 0x000000), dir + "/backgrounds.png");
    return 0;
}
