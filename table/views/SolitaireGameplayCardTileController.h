#pragma once
// The view of one card: its face and back, where it rests and in which order it draws, and the
// busy list of the tweens that are moving it. The board is busy while any tile's list is
// non-empty.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "table/model/SolitaireHolderInfo.h"
#include "table/views/SolitaireGameplayChild.h"
#include "toolkit/base/TweenActionS.h"

class SolitaireCardInfo;

class SolitaireGameplayCardTileController
    : public engine::Cloneable<SolitaireGameplayCardTileController, SolitaireGameplayChild> {
public:
    enum class VisibleState { Show = 0, Hide = 1 };

    VisibleState visibleState = VisibleState::Hide;
    SolitaireCardInfo* info = nullptr; // bound once when the tile is made
    std::string ViewLayerName = "Default";
    engine::Ref<engine::SpriteRenderer> Image;     // the face
    engine::Ref<engine::SpriteRenderer> HideImage; // the back
    engine::Ref<engine::GameObject> ShowTransform; // root of the face side
    engine::Ref<engine::GameObject> HideTransform; // root of the back side
    engine::Ref<engine::Transform> HintImage;      // hint ghosts are cloned from it
    engine::Ref<engine::GameObject> Highlight;     // shown while the card is held
    std::vector<engine::Ref<TweenActionS>> actions; // running tweens that move this card
    int OrderInLayer = 0;

    // Sets the face and back sprites (the themes in use, from the host) and the sorting layer.
    void Start() override;

    void SetVisible(bool visible);
    void SetLayer(int order);
    void SetHighlight(bool on);
    // Face up: in the waste for a stock card, otherwise its InUse flag.
    bool isVisible() const;
    engine::Vector3 GetStaticPosition();
    int GetStaticLayerOrder();
    // Destroys every running tween, last first; their destroy listeners still run.
    void ClearActions();
    // The tiles of this card's pile at `offset` and above, bottom first.
    std::vector<SolitaireGameplayCardTileController*> GetPickCards(int offset);
    SolitaireHolderInfo::Type GetHolderType() const;
    void UpdateCardface();
    void UpdateCardback();

    // Every sprite renderer under the tile, inactive ones included; gathered once.
    const std::vector<engine::Ref<engine::SpriteRenderer>>& ViewImages();

private:
    std::vector<engine::Ref<engine::SpriteRenderer>> viewImages_;
    bool viewImagesGathered_ = false;
};
