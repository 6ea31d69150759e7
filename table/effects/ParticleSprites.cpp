/*
 * Keeps one provider and the pictures it made. The picture getters go through Get, which runs the
 * provider on first use and caches the result; the suit colours are fixed and need no provider.
 */
#include "table/effects/ParticleSprites.h"

#include <optional>
#include <utility>

namespace {

struct Provided {
    std::function<ParticleSprites::Pictures()> make;
    std::optional<ParticleSprites::Pictures> made;
};

Provided& Current() {
    static Provided provided;
    return provided;
}

}  // namespace

void ParticleSprites::Provide(std::function<Pictures()> make) {
    // Drops the cached pictures as well, so the next ask runs the new provider.
    Current() = {std::move(make), std::nullopt};
}

const ParticleSprites::Pictures& ParticleSprites::Get() {
    Provided& p = Current();
    // Without a provider the empty set is cached too, so sprites stay null until Provide is called
    // again.
    if (!p.made) p.made = p.make ? p.make() : Pictures{};
    return *p.made;
}

ParticleSprites::SpritePtr ParticleSprites::SoftDot() { return Get().softDot; }

ParticleSprites::SpritePtr ParticleSprites::Sparkle() { return Get().sparkle; }

ParticleSprites::SpritePtr ParticleSprites::Star() { return Get().star; }

ParticleSprites::SpritePtr ParticleSprites::SuitPip(int suit) {
    return Get().pips[static_cast<size_t>(suit >= 0 && suit < 4 ? suit : 0)];
}

engine::Color ParticleSprites::SuitColor(int suit) {
    switch (suit) {
        case 1: return engine::Color::FromBytes(0x2E, 0x7D, 0x32);  // clubs
        case 2: return engine::Color::FromBytes(0x15, 0x65, 0xC0);  // diamonds
        case 3: return engine::Color::FromBytes(0x1B, 0x1B, 0x1F);  // spades
        default: return engine::Color::FromBytes(0xC8, 0x10, 0x2E);  // hearts
    }
}
