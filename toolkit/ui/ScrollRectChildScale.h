#pragma once
// Effects on the pages of a scroll view, by each page's distance from the view's centre: pages
// shrink (ScrollRectChildScale) or their title fades (ScrollRectChildTitleColor) as they leave the
// middle. Both sit on the scroll view's object and recompute every page whenever the view scrolls
// or a page changes size.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
namespace ui {
class RectTransform;
class ScrollRect;
}  // namespace ui
}  // namespace engine

class ScrollRectChildEffect : public engine::Component {
public:
    float scaleFrom = 1.0f;   // value at the centre
    float scaleTo = 0.5f;     // value from endScale half-widths out
    float startScale = 0.5f;  // half-widths from the centre where the change begins
    float endScale = 1.0f;    // ... and where it ends
    engine::Ref<engine::ui::ScrollRect> scrollRect;
    engine::Ref<engine::ui::RectTransform> rectTransform;

    void Start() override;
    // Recomputes every page.
    void Refresh();
    // The value for a page `distance` world units from the centre of a view `halfWidth` wide.
    float Value(float distance, float halfWidth) const;

protected:
    virtual void Apply(engine::Transform& page, float value) = 0;
};

class ScrollRectChildScale : public engine::Cloneable<ScrollRectChildScale, ScrollRectChildEffect> {
protected:
    void Apply(engine::Transform& page, float value) override;
};

class ScrollRectChildTitleColor : public engine::Cloneable<ScrollRectChildTitleColor, ScrollRectChildEffect> {
protected:
    void Apply(engine::Transform& page, float value) override;
};
