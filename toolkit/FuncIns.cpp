/*
 * Wraps the engine's cloning call in overloads that take and return transforms or layout
 * rectangles. The rectangle overloads go through the transform ones and then look up the rectangle
 * on the clone, while a failed clone passes through as null. Only the overload taking just a
 * parent copies the template's layout afterwards.
 */
#include "toolkit/FuncIns.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using engine::ui::RectTransform;

namespace FuncIns {

namespace {
Transform* TransformOf(GameObject* go) { return go ? &go->transform() : nullptr; }
// Null for a null transform as well as for an object without a rectangle, so callers can chain it
// directly onto a clone call.
RectTransform* RectOf(Transform* t) { return t ? t->gameObject().GetComponent<RectTransform>() : nullptr; }
}  // namespace

GameObject* Instantiate(const GameObject& original, Vector3 position, Vector3 rotation) {
    return engine::Instantiate(original, position, rotation);
}

Transform* Instantiate(const Transform& original, Vector3 position, Vector3 rotation) {
    return TransformOf(engine::Instantiate(original.gameObject(), position, rotation));
}

Transform* Instantiate(const Transform& original, Transform* parent) {
    Transform* clone = TransformOf(engine::Instantiate(original.gameObject()));
    if (!clone) return nullptr;
    clone->SetParent(parent, true);
    // Must follow SetParent: the local values copied here replace whatever the attachment
    // computed, so the clone sits under its new parent as the template sits under its own.
    updateSameSize(original, *clone);
    return clone;
}

RectTransform* Instantiate(const RectTransform& original, Transform* parent) {
    return RectOf(Instantiate(original.transform(), parent));
}

Transform* Instantiate(const Transform& original) { return TransformOf(engine::Instantiate(original.gameObject())); }

Transform* Instantiate(const Transform& original, Vector3 position, Vector3 rotation, Transform* parent) {
    return TransformOf(engine::Instantiate(original.gameObject(), position, rotation, parent));
}

RectTransform* Instantiate(const RectTransform& original, Vector3 position, Vector3 rotation, Transform* parent) {
    return RectOf(Instantiate(original.transform(), position, rotation, parent));
}

void updateSameSize(const Transform& original, Transform& clone) {
    const auto* from = original.gameObject().GetComponent<RectTransform>();
    auto* to = clone.gameObject().GetComponent<RectTransform>();
    if (from && to) {
        to->SetOffsetMax(from->offsetMax());
        to->SetOffsetMin(from->offsetMin());
        to->anchorMin = from->anchorMin;
        to->anchorMax = from->anchorMax;
    }
    // Written after the rectangle, so the template's local placement stands whatever the offset
    // setters did to it.
    clone.localPosition = original.localPosition;
    clone.localEulerAngles = original.localEulerAngles;
    clone.localScale = original.localScale;
}

}  // namespace FuncIns
