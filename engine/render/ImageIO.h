#pragma once

#include <optional>
#include <string>

#include "engine/render/Image.h"

namespace engine {

// Image files: PNG written with libpng, any image read through SDL_image; neither needs a display.
// Writes `image` as a PNG; false (and `error`, when given, says why) when it could not.
bool SavePng(const Image& image, const std::string& path, std::string* error = nullptr);

// Reads any image SDL_image knows (PNG, JPEG...) into straight RGBA; none when it cannot.
std::optional<Image> LoadImageFile(const std::string& path, std::string* error = nullptr);

// The same from bytes in memory (a download, an embedded asset).
std::optional<Image> LoadImageBytes(const void* data, size_t size, std::string* error = nullptr);

// Frees what decoding kept for the calling thread (its error text); a worker thread that decoded
// calls it before it ends, since nothing else would.
void EndImageThread();

}  // namespace engine
