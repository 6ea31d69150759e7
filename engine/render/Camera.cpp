/*
 * Picks the camera in use and maps points between screen and world. Both directions pass through
 * view space: Viewport handles screen to view, and WorldToViewMatrix or its inverse handles the
 * rest.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Viewport.h"

namespace engine {

namespace {

// Depth first, parents before children. An inactive object rules out its whole subtree, and a
// disabled camera is passed over while its children are still searched.
Camera* FindCamera(GameObject& go, bool wantMain) {
    if (!go.activeInHierarchy()) return nullptr;
    if (!wantMain || go.CompareTag("MainCamera")) {
        if (Camera* c = go.GetComponent<Camera>(); c && c->enabled()) return c;
    }
    for (auto& ch : go.children())
        if (Camera* c = FindCamera(*ch, wantMain)) return c;
    return nullptr;
}

}  // namespace

Camera* Camera::main() {
    // Tagged cameras in all loaded scenes come first; only then does any enabled camera do.
    for (bool wantMain : {true, false}) {
        for (Scene* s : SceneManager::LoadedScenes()) {
            for (auto& root : s->Roots())
                if (Camera* c = FindCamera(*root, wantMain)) return c;
        }
    }
    return nullptr;
}

Matrix Camera::WorldToViewMatrix() const {
    const float size = orthographicSize > 0.0f ? orthographicSize : 960.0f;
    // A size of half the reference height gives zoom 1, and half that size gives 2. The fallback
    // above keeps the divisor positive.
    const float zoom = Viewport::kReferenceHeight * 0.5f / size;
    const Transform& t = transform();
    const Vector3 p = t.position();
    // The camera's own scale does not zoom (as in editors); only its position and z angle count.
    const Matrix camera = Matrix::TRS({p.x, p.y}, t.eulerAngles().z, {1.0f, 1.0f});
    return Matrix::TRS({0, 0}, 0.0f, {zoom, zoom}) * camera.Inverse();
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Viewport vp = Viewport::Current();
    const Vector2 view{vp.ScreenToViewX(screen.x), vp.ScreenToViewY(screen.y)};
    const Vector2 w = WorldToViewMatrix().Inverse().MultiplyPoint(view);
    // Depth takes no part in the mapping; z is handed back unchanged.
    return {w.x, w.y, screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Viewport vp = Viewport::Current();
    const Vector2 view = WorldToViewMatrix().MultiplyPoint({world.x, world.y});
    return {vp.ViewToScreenX(view.x), vp.ViewToScreenY(view.y), world.z};
}

}  // namespace engine
