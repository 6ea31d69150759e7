#pragma once
// Two static lists of resource folders, each built on first use and kept: sixteen backgrounds
// ("Background/Solitaire Background 1".."16") and thirty card textures ("Card/Cards 1".."30"). An
// entry loads every sprite under its folder from the sprite resources; a card-texture entry keeps
// what it loaded (a sprite stays alive while an entry holds it) and loads again only when it
// holds none.
// Nothing in the game uses them yet.

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

class SolitaireBackgroundList {
public:
    struct Sprite {
        std::string ResourcesName;
        std::vector<std::shared_ptr<const engine::Sprite>> GetSprites() const;
    };
    static const std::vector<Sprite>& Sprites();
};

class SolitaireCardTextureList {
public:
    struct Sprite {
        std::string ResourcesName;
        std::vector<std::shared_ptr<const engine::Sprite>> GetSprites();

    private:
        std::vector<std::shared_ptr<const engine::Sprite>> kept_;
    };
    static std::vector<Sprite>& Sprites();
};
