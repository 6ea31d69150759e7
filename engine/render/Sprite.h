#pragma once

#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace engine {

// A drawable region of a texture. Sizes are in texture pixels; pixelsPerUnit converts them to world
// units (1 by default: one texture pixel is one reference pixel).
struct Sprite {
    std::shared_ptr<Texture> texture;
    std::string name;
    // Region of the texture, top-left origin, in pixels.
    float x = 0, y = 0, width = 0, height = 0;
    // Pivot as a fraction of the region from its left and bottom edges.
    float pivotX = 0.5f, pivotY = 0.5f;
    float pixelsPerUnit = 1.0f;
    // 9-slice borders in texture pixels (left, bottom, right, top): the corners keep their size and
    // the edges and centre stretch when a UI image draws the sprite sliced.
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;

    bool HasBorder() const { return borderLeft > 0 || borderBottom > 0 || borderRight > 0 || borderTop > 0; }
    float WorldWidth() const { return width / pixelsPerUnit; }
    float WorldHeight() const { return height / pixelsPerUnit; }

    // The whole of `texture` as one sprite, pivot in the centre.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture, std::string name = {}) {
        auto s = std::make_shared<Sprite>();
        if (texture) {
            s->width = static_cast<float>(texture->width());
            s->height = static_cast<float>(texture->height());
        }
        s->name = name.empty() && texture ? texture->name : std::move(name);
        s->texture = std::move(texture);
        return s;
    }
    static std::shared_ptr<Sprite> FromImage(Image image, std::string name = {}) {
        return FromTexture(Texture::Create(std::move(image), name), name);
    }
};

}  // namespace engine
