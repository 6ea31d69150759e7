#pragma once
// Tells its listeners when a drag on its object begins and ends (the scroll view's own drag runs
// beside it, on the same object).

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIEvent.h"

class ScrollRectDrag : public engine::Cloneable<ScrollRectDrag>,
                       public engine::ui::IBeginDragHandler,
                       public engine::ui::IEndDragHandler {
public:
    engine::ui::UIEvent<> onBeginDrag;
    engine::ui::UIEvent<> onEndDrag;

    void OnBeginDrag(engine::ui::PointerEventData&) override { onBeginDrag.Invoke(); }
    void OnEndDrag(engine::ui::PointerEventData&) override { onEndDrag.Invoke(); }
};
