/*
 * Both lists hold only folder names when built; sprites are loaded when an entry's GetSprites is
 * called, on each call for a background.
 */
#include "table/unplaced/SolitaireResourceLists.h"

#include "engine/core/Resources.h"

namespace {

using SpriteResources = engine::Resources<engine::Sprite>;

template <class Entry>
std::vector<Entry> Folders(const std::string& prefix, int count) {
    std::vector<Entry> list;
    // Numbers run from 1 through count, so a count of zero gives an empty list.
    for (int i = 1; i <= count; ++i) {
        Entry entry;
        entry.ResourcesName = prefix + std::to_string(i);
        list.push_back(std::move(entry));
    }
    return list;
}

}  // namespace

std::vector<std::shared_ptr<const engine::Sprite>> SolitaireBackgroundList::Sprite::GetSprites() const {
    return SpriteResources::LoadAll(ResourcesName);
}

const std::vector<SolitaireBackgroundList::Sprite>& SolitaireBackgroundList::Sprites() {
    static const std::vector<Sprite> list = Folders<Sprite>("Background/Solitaire Background ", 16);
    return list;
}

std::vector<std::shared_ptr<const engine::Sprite>> SolitaireCardTextureList::Sprite::GetSprites() {
    if (kept_.empty()) kept_ = SpriteResources::LoadAll(ResourcesName);
    return kept_;
}

std::vector<SolitaireCardTextureList::Sprite>& SolitaireCardTextureList::Sprites() {
    // Not const, because GetSprites fills the entry's kept_. Call it on a reference to the entry:
    // a copy would keep the sprites only for itself.
    static std::vector<Sprite> list = Folders<Sprite>("Card/Cards ", 30);
    return list;
}
