#pragma once
// The timer star that rides on a card while the card's gold mark runs out: its image's fill shows
// the time left, and it goes on the first frame after the mark is gone. Cloned under a tile, it
// rides on that tile.
// Nothing in the game uses it yet: the board's gold marks (AttachStar) have no caller.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

class SolitaireGameplayCardTileController;

class SolitaireCardStarController : public engine::Cloneable<SolitaireCardStarController> {
public:
    engine::Ref<SolitaireGameplayCardTileController> Card;
    engine::Ref<engine::SpriteRenderer> CardImage;  // the tile's first sprite renderer
    // Scene data.
    engine::Ref<engine::ui::Image> image;    // filled: the share of the mark's time left
    engine::Ref<engine::ui::Canvas> canvas;  // drawn just above CardImage

    // Clones `templ` under `tile`, binds it to the tile and activates it; null when the template
    // carries no star.
    static SolitaireCardStarController* Instantiate(const engine::GameObject& templ,
                                                    SolitaireGameplayCardTileController& tile);

    // A star cloned under a tile without Instantiate binds itself to that tile here.
    void Awake() override;
    void Update() override;
};
