/*
 * Computes world placement from local values and edits the object tree. Only local position,
 * angles and scale are stored; world values are worked out by walking up the parents on each call,
 * so nothing needs updating when a parent moves. The tree itself lives in GameObject and Scene,
 * whose lists own the objects, and SetParent and SetSiblingIndex move owning pointers within or
 * between those lists. The x and y axes go through 2D matrices, while z is a plain sum.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

Transform* Transform::parent() const {
    GameObject* p = gameObject().parentObject();
    return p ? &p->transform() : nullptr;
}

Transform* Transform::root() {
    Transform* t = this;
    while (Transform* p = t->parent()) t = p;
    return t;
}

int Transform::childCount() const { return static_cast<int>(gameObject().children().size()); }

Transform* Transform::GetChild(int index) const {
    const auto& ch = gameObject().children();
    if (index < 0 || index >= static_cast<int>(ch.size())) return nullptr;
    return &ch[static_cast<size_t>(index)]->transform();
}

// Descends one name per pass: "Arm/Hand" looks for Arm among the children, then for Hand below it.
// The first child with a matching name is taken and there is no going back, so a Hand under a
// second Arm is not found. An empty path gives null, not this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (auto& ch : cur->gameObject().children()) {
            if (ch->name == part) {
                next = &ch->transform();
                break;
            }
        }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur == this ? nullptr : cur);
}

// A transform counts as a child of itself here, which is how SetParent also refuses to put an
// object under itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == &other) return true;
    return false;
}

// Finds the list that owns the object: its parent's children, or the scene's roots if it has no
// parent. With neither, the result is null.
static std::vector<std::unique_ptr<GameObject>>* OwnerList(GameObject& go) {
    if (GameObject* p = go.parentObject()) return const_cast<std::vector<std::unique_ptr<GameObject>>*>(&p->children());
    if (Scene* s = go.scene()) return const_cast<std::vector<std::unique_ptr<GameObject>>*>(&s->Roots());
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    auto* list = OwnerList(gameObject());
    if (!list) return 0;
    for (size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == &gameObject()) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    auto* list = OwnerList(gameObject());
    if (!list || list->empty()) return;
    int from = GetSiblingIndex();
    // The index is the final place, counted after removal. Moving A from 0 to 2 in [A, B, C, D]
    // leaves [B, C, D] and then gives [B, C, A, D].
    int to = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    if (from == to) return;
    auto item = std::move((*list)[static_cast<size_t>(from)]);
    list->erase(list->begin() + from);
    list->insert(list->begin() + to, std::move(item));
}

void Transform::SetAsLastSibling() {
    if (auto* list = OwnerList(gameObject())) SetSiblingIndex(static_cast<int>(list->size()) - 1);
}

Matrix Transform::LocalMatrix() const {
    // Turning about x or y is shown in 2D as narrowing: a y angle of 60 degrees halves the width,
    // and 90 degrees makes it 0. The absolute value means that a turn of 180 degrees does not
    // mirror the object.
    const float sx = localScale.x * std::fabs(std::cos(localEulerAngles.y * kDeg2Rad));
    const float sy = localScale.y * std::fabs(std::cos(localEulerAngles.x * kDeg2Rad));
    return Matrix::TRS(localPosition.xy(), localEulerAngles.z, {sx, sy});
}

Matrix Transform::LocalToWorldMatrix() const {
    Matrix m = LocalMatrix();
    // Each parent is multiplied on the left, so the object's own matrix applies first and the
    // outermost parent's last.
    for (const Transform* p = parent(); p; p = p->parent()) m = p->LocalMatrix() * m;
    return m;
}

static float WorldZ(const Transform* t) {
    float z = 0.0f;
    // Depth is only added up; parents' scale and rotation do not affect it.
    for (; t; t = t->parent()) z += t->localPosition.z;
    return z;
}

Vector3 Transform::position() const {
    Vector2 p = LocalToWorldMatrix().MultiplyPoint({0, 0});
    return {p.x, p.y, WorldZ(this)};
}

void Transform::SetPosition(Vector3 world) {
    Transform* p = parent();
    if (!p) {
        localPosition = world;
        return;
    }
    // The parent's matrix is undone for x and y, and its summed depth is subtracted: world z 5
    // under a parent at 3 is stored as 2.
    Vector2 local = p->LocalToWorldMatrix().Inverse().MultiplyPoint(world.xy());
    localPosition = {local.x, local.y, world.z - WorldZ(p)};
}

Vector3 Transform::eulerAngles() const {
    Vector3 e = localEulerAngles;
    // Angles are added per axis, which lets SetEulerAngles undo it by plain subtraction.
    for (const Transform* p = parent(); p; p = p->parent()) e += p->localEulerAngles;
    return e;
}

void Transform::SetEulerAngles(Vector3 world) {
    Vector3 pe = parent() ? parent()->eulerAngles() : Vector3{};
    localEulerAngles = world - pe;
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale;
    // Multiplies the stored scales only; the narrowing that LocalMatrix applies for x and y angles
    // is not included.
    for (const Transform* p = parent(); p; p = p->parent()) s = Vector3::Scale(s, p->localScale);
    return s;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector2 p = LocalToWorldMatrix().MultiplyPoint(local.xy());
    return {p.x, p.y, WorldZ(this) + local.z};
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector2 p = LocalToWorldMatrix().Inverse().MultiplyPoint(world.xy());
    return {p.x, p.y, world.z - WorldZ(this)};
}

Vector3 Transform::TransformVector(Vector3 local) const {
    Vector2 v = LocalToWorldMatrix().MultiplyVector(local.xy());
    // A vector has no place, so z passes through unchanged instead of gaining WorldZ as a point
    // does.
    return {v.x, v.y, local.z};
}

Vector3 Transform::InverseTransformVector(Vector3 world) const {
    Vector2 v = LocalToWorldMatrix().Inverse().MultiplyVector(world.xy());
    return {v.x, v.y, world.z};
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject& go = gameObject();
    if (newParent == parent()) return;
    if (newParent && newParent->IsChildOf(*this)) {
        Log::Error("SetParent: '" + go.name + "' cannot move under its own child");
        return;
    }
    // World values are read before the move, because afterwards they would be computed through the
    // new parent.
    Vector3 wp = position();
    Vector3 we = eulerAngles();
    Vector3 ws = lossyScale();

    auto* from = OwnerList(go);
    // Holds the object between the two lists; without it, erasing the old entry would destroy the
    // object.
    std::unique_ptr<GameObject> self;
    if (from) {
        auto it = std::find_if(from->begin(), from->end(), [&](auto& p) { return p.get() == &go; });
        if (it != from->end()) {
            self = std::move(*it);
            from->erase(it);
        }
    }
    // An object found in no owning list is left untouched, as nothing has been changed up to here.
    if (!self) return;
    GameObject::StructureChanged();
    // Read while the old parent is still set, to compare with the state after the move.
    const bool wasActive = go.activeInHierarchy();
    if (newParent) {
        GameObject& np = newParent->gameObject();
        go.parent_ = &np;
        go.SetSceneRecursive(np.scene());
        const_cast<std::vector<std::unique_ptr<GameObject>>&>(np.children()).push_back(std::move(self));
    } else {
        Scene* s = go.scene() ? go.scene() : SceneManager::SceneForNewObjects();
        go.parent_ = nullptr;
        go.SetSceneRecursive(s);
        s->roots_.push_back(std::move(self));
    }
    if (worldPositionStays) {
        SetPosition(wp);
        SetEulerAngles(we);
        Vector3 ps = parent() ? parent()->lossyScale() : Vector3::One();
        // A world scale of 4 under a parent scale of 2 is stored as 2. A parent scale near 0
        // cannot be divided out, so the world value is stored as it is.
        auto div = [](float a, float b) { return std::fabs(b) < 1e-12f ? a : a / b; };
        localScale = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
    }
    // Reported only on a real change and after the move is complete: an active object put under an
    // inactive parent is passed to Deactivated with its new parent and placement already set.
    const bool nowActive = go.activeSelf() && (!go.parent_ || go.parent_->activeInHierarchy());
    if (App* app = App::Current(); app && wasActive != nowActive) {
        if (nowActive) app->Activated(&go);
        else app->Deactivated(&go);
    }
}

}  // namespace engine
