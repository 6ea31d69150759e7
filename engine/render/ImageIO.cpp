#include "engine/render/ImageIO.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace engine {

namespace {

void SetError(std::string* error, const std::string& what) {
    if (error) *error = what + ": " + SDL_GetError();
}

std::optional<Image> FromSurface(SDL_Surface* loaded, std::string* error) {
    if (!loaded) {
        SetError(error, "cannot decode image");
        return std::nullopt;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        SetError(error, "cannot convert image");
        return std::nullopt;
    }
    Image out(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(out.At(0, y), static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

}  // namespace

bool SavePng(const Image& image, const std::string& path, std::string* error) {
    if (image.Empty() || image.rgba.size() < static_cast<size_t>(image.width) * image.height * 4) {
        if (error) *error = "empty image";
        return false;
    }
    // RGBA32 is R, G, B, A in memory order whatever the byte order, which is our layout.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width,
                                                        image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        SetError(error, "cannot wrap image");
        return false;
    }
    const int rc = IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    if (rc != 0) {
        SetError(error, "cannot write " + path);
        return false;
    }
    return true;
}

std::optional<Image> LoadImageFile(const std::string& path, std::string* error) {
    return FromSurface(IMG_Load(path.c_str()), error);
}

std::optional<Image> LoadImageBytes(const void* data, size_t size, std::string* error) {
    if (!data || size == 0 || size > static_cast<size_t>(INT32_MAX)) {
        if (error) *error = "no image bytes";
        return std::nullopt;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    return FromSurface(rw ? IMG_Load_RW(rw, 1) : nullptr, error);
}

}  // namespace engine
