#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/Image.h"

namespace engine {

// A picture that can be drawn: the CPU image (what the software renderer reads) plus a slot where a
// GPU backend keeps its own copy. Change `image` and call Touch() so backends upload it again.
struct Texture {
    Image image;
    std::string name;
    uint32_t version = 0;

    // Backend copy: owned by `backendOwner` (the renderer that made it), valid for `backendVersion`.
    mutable std::shared_ptr<void> backendHandle;
    mutable const void* backendOwner = nullptr;
    mutable uint32_t backendVersion = 0;
    mutable bool backendOpaque = false;  // every pixel of the uploaded version is opaque

    int width() const { return image.width; }
    int height() const { return image.height; }
    void Touch() { ++version; }

    static std::shared_ptr<Texture> Create(Image image, std::string name = {}) {
        auto t = std::make_shared<Texture>();
        t->image = std::move(image);
        t->name = std::move(name);
        t->version = 1;
        return t;
    }
};

}  // namespace engine
