/*
 * Gives each page of a scroll view a value by its distance from the view's centre, and a subclass
 * applies it as scale or title alpha. Start hooks Refresh to scrolling and to size changes of the
 * pages present then, but computes nothing itself. Refresh walks the content's current children,
 * passing each result of Value to Apply.
 */
#include "toolkit/ui/ScrollRectChildScale.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "toolkit/ui/ContentDimensionChangeCallBack.h"
#include "toolkit/ui/ScrollRectButtonController.h"

void ScrollRectChildEffect::Start() {
    if (!scrollRect) scrollRect = GetComponent<engine::ui::ScrollRect>();
    if (!rectTransform) rectTransform = GetComponent<engine::ui::RectTransform>();
    if (!scrollRect || !rectTransform || !scrollRect->content) {
        engine::Log::Warning("ScrollRectChildEffect: no scroll view with content on its object; nothing changes");
        return;
    }
    engine::Ref<ScrollRectChildEffect> self(this);
    scrollRect->onValueChanged.AddListener([self](engine::Vector2) {
        if (self) self->Refresh();
    });
    engine::Transform& content = scrollRect->content->transform();
    for (int i = 0; i < content.childCount(); ++i) {
        auto* watch = content.GetChild(i)->gameObject().AddComponent<ContentDimensionChangeCallBack>();
        watch->onChange.AddListener([self] {
            if (self) self->Refresh();
        });
    }
}

// Linear between the two thresholds. With the defaults and h = 540, a distance of 405 gives r =
// 0.75, so 1 + (405 - 270) / 270 * -0.5 = 0.75. Equal thresholds never reach the division, because
// one of the early returns catches every r.
float ScrollRectChildEffect::Value(float distance, float h) const {
    const float d = std::fabs(distance);
    const float r = h > 0 ? d / h : 0.0f;
    if (r <= startScale) return scaleFrom;
    if (r >= endScale) return scaleTo;
    return scaleFrom + (d - startScale * h) / ((endScale - startScale) * h) * (scaleTo - scaleFrom);
}

void ScrollRectChildEffect::Refresh() {
    if (!scrollRect || !rectTransform || !scrollRect->content) return;
    // Scaled to world units because the page distances are world distances too.
    const float h = rectTransform->rect().width * rectTransform->transform().lossyScale().x * 0.5f;
    const float centre = scrollkit::CentreX(rectTransform->transform());
    engine::Transform& content = scrollRect->content->transform();
    for (int i = 0; i < content.childCount(); ++i) {
        engine::Transform& page = *content.GetChild(i);
        Apply(page, Value(centre - scrollkit::CentreX(page), h));
    }
}

void ScrollRectChildScale::Apply(engine::Transform& page, float value) { page.localScale = {value, value, value}; }

void ScrollRectChildTitleColor::Apply(engine::Transform& page, float value) {
    // Searches direct children only and stops at the first "Title", whether or not it holds a
    // text.
    for (int i = 0; i < page.childCount(); ++i) {
        engine::GameObject& child = page.GetChild(i)->gameObject();
        if (child.name != "Title") continue;
        if (auto* text = child.GetComponentInChildren<engine::ui::Text>(true)) text->color.a = value;
        return;
    }
}
