/*
 * Moves images between files or memory and straight RGBA buffers. Both loaders decode through
 * SDL_image and hand the surface to FromSurface, which converts and frees it; SavePng checks the
 * image, opens the file and leaves the encoding to WritePng. Failures come back as false or an
 * empty optional, with a text if the caller passed a string for it.
 */
#include "engine/render/ImageIO.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace engine {

namespace {

// SDL keeps its error text per thread, so this must run on the thread that made the failing call.
void SetError(std::string* error, const std::string& what) {
    if (error) *error = what + ": " + SDL_GetError();
}

// Takes ownership of the surface and accepts null, so the loaders can pass a decoder's result
// straight in.
std::optional<Image> FromSurface(SDL_Surface* loaded, std::string* error) {
    if (!loaded) {
        SetError(error, "cannot decode image");
        return std::nullopt;
    }
    // RGBA32 means the byte order R, G, B, A on little and big endian machines alike, as Image
    // requires.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        SetError(error, "cannot convert image");
        return std::nullopt;
    }
    Image out(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Copied row by row because a surface's pitch may be larger than width x 4.
        std::memcpy(out.At(0, y), static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

// libpng reports errors by longjmp, so nothing here has a destructor.
bool WritePng(std::FILE* f, int width, int height, png_bytep* rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // An error in any later libpng call lands here a second time with a nonzero value. png and
    // info are set before setjmp and not changed afterwards, so they are still valid to destroy.
    if (!info || setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // A fast level keeps the screenshot mode quick; the files are a little larger.
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool SavePng(const Image& image, const std::string& path, std::string* error) {
    if (image.Empty() || image.rgba.size() < static_cast<size_t>(image.width) * image.height * 4) {
        if (error) *error = "empty image";
        return false;
    }
    // libpng directly: SDL_image's writer has no compression setting.
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        if (error) *error = "cannot write " + path;
        return false;
    }
    std::vector<png_bytep> rows(static_cast<size_t>(image.height));
    for (int y = 0; y < image.height; ++y) rows[y] = const_cast<png_bytep>(image.At(0, y));
    const bool ok = WritePng(f, image.width, image.height, rows.data());
    // Buffered data may reach the disk only at fclose, so a full disk can show up here first. The
    // file is closed even after a failed write, before the partial file is removed.
    const bool closed = std::fclose(f) == 0;
    if (!ok || !closed) {
        if (error) *error = "cannot write " + path;
        std::remove(path.c_str());
        return false;
    }
    return true;
}

std::optional<Image> LoadImageFile(const std::string& path, std::string* error) {
    return FromSurface(IMG_Load(path.c_str()), error);
}

std::optional<Image> LoadImageBytes(const void* data, size_t size, std::string* error) {
    // SDL takes the size as an int, hence the upper limit.
    if (!data || size == 0 || size > static_cast<size_t>(INT32_MAX)) {
        if (error) *error = "no image bytes";
        return std::nullopt;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    // The 1 makes SDL_image close the stream. The stream reads the caller's bytes in place, so
    // they must stay valid until decoding is done.
    return FromSurface(rw ? IMG_Load_RW(rw, 1) : nullptr, error);
}

void EndImageThread() { SDL_TLSCleanup(); }

}  // namespace engine
