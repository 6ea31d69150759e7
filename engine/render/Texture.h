#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/Image.h"

namespace engine {

// A picture that can be drawn: the CPU image (what the software renderer reads) plus a slot where a
// GPU backend keeps its own copy. Change `image` and call Touch() so backends upload it again.
//
// A texture made from a `source` draws its pixels only when a renderer first needs them, and a
// renderer that keeps its own copy lets go of the CPU one: art nobody looks at costs no memory.
struct Texture {
    // The pixels; for a texture with a source, empty until Pixels() is first called and again
    // after ReleasePixels().
    mutable Image image;
    std::string name;
    uint32_t version = 0;
    // Draws the pixels (at the size the texture was made with); none for a plain picture.
    std::function<Image()> source;

    // Backend copy: owned by `backendOwner` (the renderer that made it), valid for `backendVersion`.
    mutable std::shared_ptr<void> backendHandle;
    mutable const void* backendOwner = nullptr;
    mutable uint32_t backendVersion = 0;
    mutable bool backendOpaque = false;   // every pixel of the uploaded version is opaque
    mutable bool backendUniform = false;  // ...and all of one colour, `backendTexel` (RGBA)
    mutable uint32_t backendTexel = 0;
    mutable double backendSeen = 0;  // real time a frame of `backendOwner` last showed it

    int width() const { return source ? sourceWidth_ : image.width; }
    int height() const { return source ? sourceHeight_ : image.height; }
    void Touch() { ++version; }

    // The pixels, drawn from the source if they are not held.
    const Image& Pixels() const {
        if (source && image.Empty()) {
            image = source();
            // A source that draws another size would misplace every sprite cut from it.
            if (image.width != sourceWidth_ || image.height != sourceHeight_) image = Image(sourceWidth_, sourceHeight_);
        }
        return image;
    }
    // Drops the CPU pixels when the source can draw them again.
    void ReleasePixels() const {
        if (source) image = Image();
    }

    static std::shared_ptr<Texture> Create(Image image, std::string name = {}) {
        auto t = std::make_shared<Texture>();
        t->image = std::move(image);
        t->name = std::move(name);
        t->version = 1;
        return t;
    }
    // A `width` x `height` picture that `source` draws when it is first needed.
    static std::shared_ptr<Texture> Lazy(int width, int height, std::function<Image()> source, std::string name = {}) {
        auto t = std::make_shared<Texture>();
        t->source = std::move(source);
        t->sourceWidth_ = width > 0 ? width : 0;
        t->sourceHeight_ = height > 0 ? height : 0;
        t->name = std::move(name);
        t->version = 1;
        return t;
    }

private:
    int sourceWidth_ = 0, sourceHeight_ = 0;
};

}  // namespace engine
