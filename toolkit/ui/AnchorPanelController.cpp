/*
 * Keeps a row of dots in step with a paged scroll view. Awake sizes the row, Start finds the
 * paging controller and subscribes to page movement, and Refresh repaints the dots when the
 * centred page's index has changed. Presses go the other way: a dot hands its position in the row
 * to the panel, which asks the controller to centre that page.
 */
#include "toolkit/ui/AnchorPanelController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerTrigger.h"
#include "engine/ui/ScrollRect.h"
#include "toolkit/FuncGOEvents.h"
#include "toolkit/FuncIns.h"
#include "toolkit/ui/ContentDimensionChangeCallBack.h"
#include "toolkit/ui/ScrollRectButtonController.h"

// Pages are the content's direct children; a missing view or content counts as no pages.
int AnchorPanelController::PageCount() const {
    if (!scrollRect || !scrollRect->content) return 0;
    return scrollRect->content->transform().childCount();
}

void AnchorPanelController::Awake() {
    if (!scrollRect) scrollRect = GetComponentInParent<engine::ui::ScrollRect>();
    setNumberOfTile(PageCount());
}

void AnchorPanelController::setNumberOfTile(int count) {
    engine::Transform& dots = transform();
    if (dots.childCount() == 0) {
        if (count > 0) engine::Log::Warning("AnchorPanelController: no template dot; no dots shown");
        return;
    }
    // One dot stays as the template even without pages.
    if (count < 1) count = 1;
    while (dots.childCount() > count) {
        engine::GameObject& last = dots.GetChild(dots.childCount() - 1)->gameObject();
        // Off the panel now, so the count is right at once; gone at the end of the frame.
        last.transform().SetParent(nullptr, false);
        engine::Destroy(&last);
    }
    const engine::Transform& first = *dots.GetChild(0);
    while (dots.childCount() < count) FuncIns::Instantiate(first, &dots);
    // Forgets the painted index, so the next Refresh that finds a centred page repaints the whole
    // row, new clones included.
    lastActiveID = -1;
}

// An index outside the row, such as -1, turns every mark inactive.
void AnchorPanelController::setActiveID(int index) {
    engine::Transform& dots = transform();
    for (int i = 0; i < dots.childCount(); ++i) {
        engine::Transform& dot = *dots.GetChild(i);
        if (dot.childCount() == 0) continue;
        auto* mark = dot.GetChild(0)->gameObject().GetComponent<engine::ui::Image>();
        if (mark) mark->sprite = i == index ? activeSprite : inactiveSprite;
    }
}

// Only starts the move; the dots change later, when Refresh sees another page in the centre.
void AnchorPanelController::affectActiveID(int index) {
    if (scrollrectButton) scrollrectButton->setMidChild(index, scrollrectButton->buttonMoveTime);
}

void AnchorPanelController::Start() {
    if (!scrollRect) scrollRect = GetComponentInParent<engine::ui::ScrollRect>();
    if (!image) image = GetComponent<engine::ui::Image>();
    if (!scrollrectButton && transform().parent())
        scrollrectButton = transform().parent()->gameObject().GetComponentInChildren<ScrollRectButtonController>(true);
    if (!scrollrectButton) engine::Log::Warning("AnchorPanelController: no paged scroll controller; the dots stay still");
    // The second page moves whenever the content does.
    if (scrollRect && scrollRect->content && scrollRect->content->transform().childCount() > 1) {
        auto* watch =
            scrollRect->content->transform().GetChild(1)->gameObject().AddComponent<ContentPositionChangeCallBack>();
        // The watch sits on a page and may outlast this panel, so its callback holds a Ref and
        // checks it.
        engine::Ref<AnchorPanelController> self(this);
        watch->onChange.AddListener([self](ContentPositionChangeCallBack*) {
            if (self) self->Refresh();
        });
    }
    StartCoroutine(Settle());
}

// Five rounds 0.2 seconds apart cover about the first second. With a single page Start adds no
// watch, so these rounds are what light its dot.
engine::Routine AnchorPanelController::Settle() {
    // The layout may still be building: look again a few times.
    for (int i = 0; i < 5; ++i) {
        co_await engine::EndOfFrame{};
        Refresh();
        co_await engine::Seconds{0.2f};
    }
}

void AnchorPanelController::Refresh() {
    if (!scrollrectButton) return;
    // Without pages there is no middle child and the index is -1, equal to the reset value of
    // lastActiveID, so nothing is painted.
    const int id = scrollrectButton->childID(scrollrectButton->getMidChild());
    if (id == lastActiveID) return;
    setActiveID(id);
    lastActiveID = id;
}

void AnchorViewTileButton::Start() {
    if (!anchorPanel && transform().parent())
        anchorPanel = transform().parent()->gameObject().GetComponent<AnchorPanelController>();
    engine::Ref<AnchorViewTileButton> self(this);
    // The sibling index is read at the press, not stored here, so it stays right after
    // setNumberOfTile has changed the row.
    FuncGO::addEventTrigger(&transform(), engine::ui::EventTriggerType::PointerDown, [self] {
        if (self && self->anchorPanel) self->anchorPanel->affectActiveID(self->transform().GetSiblingIndex());
    });
}
