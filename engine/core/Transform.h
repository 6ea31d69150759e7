#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Placement of a GameObject relative to its parent. Every object has exactly one, as its first
// component. Drawing uses the z angle; x and y angles scale the drawn height and width by |cos|, so
// a card can flip. World z is the sum of the local z values.
class Transform : public Cloneable<Transform> {
public:
    Vector3 localPosition;
    Vector3 localEulerAngles;  // degrees
    Vector3 localScale{1.0f, 1.0f, 1.0f};

    Transform* parent() const;
    Transform* root();
    // Moves under `parent` (null: a root of the current scene). worldPositionStays keeps the world
    // position, angle and scale.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    // Child by name, or by path "a/b/c" below this transform; null when missing.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& other) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // The local matrix (position, z angle, scale with |cos| of x/y angles) and its world product.
    Matrix LocalMatrix() const;
    Matrix LocalToWorldMatrix() const;
    Matrix WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }

    Vector3 position() const;
    void SetPosition(Vector3 world);
    Vector3 eulerAngles() const;  // z: sum of the z angles up the chain
    void SetEulerAngles(Vector3 world);
    Vector3 lossyScale() const;
    void SetLocalPositionAndRotation(Vector3 p, Vector3 euler) {
        localPosition = p;
        localEulerAngles = euler;
    }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformVector(Vector3 local) const;
    Vector3 InverseTransformVector(Vector3 world) const;
};

}  // namespace engine
