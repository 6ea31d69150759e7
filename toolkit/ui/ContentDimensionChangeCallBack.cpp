/*
 * Compares a remembered size or world position with the current one in each LateUpdate, and calls
 * the listeners when they differ.
 */
#include "toolkit/ui/ContentDimensionChangeCallBack.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

void ContentDimensionChangeCallBack::LateUpdate() {
    auto* rt = engine::ui::RectTransform::Of(gameObject());
    if (!rt) return;
    const engine::Vector2 size = rt->rect().size();
    if (!std::isnan(lastSize_.x) && size == lastSize_) return;
    lastSize_ = size;
    onChange.Invoke();
}

void ContentPositionChangeCallBack::LateUpdate() {
    const engine::Vector3 p = transform().position();
    if (!std::isnan(lastPosition.x) && p.x == lastPosition.x && p.y == lastPosition.y && p.z == lastPosition.z) return;
    // Stored before the call, so a listener reading lastPosition gets the new one.
    lastPosition = p;
    onChange.Invoke(this);
}
