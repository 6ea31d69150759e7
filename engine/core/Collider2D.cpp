/*
 * Tests points against shapes in local space, and searches the loaded scenes depth first, parents
 * before children, letting each later hit replace the one before.
 */
#include "engine/core/Collider2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace engine {

bool BoxCollider2D::OverlapPoint(Vector2 worldPoint) const {
    if (!isActiveAndEnabled()) return false;
    Vector2 p = transform().InverseTransformPoint(worldPoint).xy() - offset;
    // Edges count as inside: a 2 by 1 box without offset holds the local point (1, 0.5).
    return std::fabs(p.x) <= size.x * 0.5f && std::fabs(p.y) <= size.y * 0.5f;
}

bool CircleCollider2D::OverlapPoint(Vector2 worldPoint) const {
    if (!isActiveAndEnabled()) return false;
    Vector2 p = transform().InverseTransformPoint(worldPoint).xy() - offset;
    return p.x * p.x + p.y * p.y <= radius * radius;
}

static void Collect(GameObject& g, Vector2 p, Collider2D*& hit) {
    // An inactive object hides its whole subtree from the search.
    if (!g.activeInHierarchy()) return;
    for (auto* c : g.GetComponents<Collider2D>())
        if (c->OverlapPoint(p)) hit = c;
    for (auto& ch : g.children()) Collect(*ch, p, hit);
}

Collider2D* OverlapPoint(Vector2 worldPoint) {
    Collider2D* hit = nullptr;
    for (Scene* s : SceneManager::LoadedScenes())
        for (auto& r : s->Roots()) Collect(*r, worldPoint, hit);
    return hit;
}

}  // namespace engine
