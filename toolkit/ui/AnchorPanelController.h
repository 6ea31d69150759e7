#pragma once
// Page-indicator dots of a paged scroll view: one dot per page, the dot of the centred page shown
// active; pressing a dot centres its page. The component sits on the dots' parent; the first dot
// is the template of the others, and each dot's first child carries the image that shows its state.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
struct Sprite;
namespace ui {
class Image;
class ScrollRect;
}  // namespace ui
}  // namespace engine

class ContentPositionChangeCallBack;
class ScrollRectButtonController;

class AnchorPanelController : public engine::Cloneable<AnchorPanelController> {
public:
    std::shared_ptr<const engine::Sprite> activeSprite;
    std::shared_ptr<const engine::Sprite> inactiveSprite;
    engine::Ref<engine::ui::Image> image;
    engine::Ref<engine::ui::ScrollRect> scrollRect;  // found in the parents when not set
    // Found among the children of this object's parent when not set.
    engine::Ref<ScrollRectButtonController> scrollrectButton;
    bool firstRun = true;
    int lastActiveID = -1;

    void Awake() override;
    void Start() override;

    // Makes one dot per page: extra dots go from the last down, missing ones are clones of the first.
    void setNumberOfTile(int count);
    // Shows the dot at `index` active and every other dot inactive.
    void setActiveID(int index);
    // Centres page `index`.
    void affectActiveID(int index);
    // Follows the centred page.
    void Refresh();

private:
    engine::Routine Settle();
    int PageCount() const;
};

// One dot: a press on it centres its page.
class AnchorViewTileButton : public engine::Cloneable<AnchorViewTileButton> {
public:
    engine::Ref<AnchorPanelController> anchorPanel;  // the dots' parent, found on start when not set

    void Start() override;
};
