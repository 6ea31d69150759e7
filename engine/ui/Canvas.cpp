/*
 * Walks a canvas tree from the top down and hands each enabled graphic to a visitor, together with
 * the layer, fade, clip and matrices gathered on the way. InstallUi registers DrawCanvasSubtree,
 * which runs WalkCanvas with visibleOnly and lets the graphics populate the draw list.
 * ForEachRootCanvas finds the canvas objects from which such a walk can start.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Rectangles that do not meet give size zero, never a negative one: 0..10 and 20..30 give x0 =
    // 20, x1 = 10 and width 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The context is passed by value, so what an object changes reaches its own subtree but not its
// siblings.
void WalkObject(GameObject& go, UiContext ctx, bool isRoot, bool visibleOnly,
                const std::function<void(Graphic&, const UiContext&)>& visit) {
    if (!go.activeInHierarchy()) return;
    // UI objects keep their component lookups in their rectangle; others are looked up afresh.
    RectTransform* rt = RectTransform::Of(go);
    const RectTransform::Slots* slots = rt ? &rt->slots() : nullptr;
    Canvas* canvas = slots ? slots->canvas : go.GetComponent<Canvas>();
    // WalkCanvas has already set the root's layer and order; applying them again here would undo
    // the layer it forces on overlays.
    if (!isRoot) {
        if (canvas && canvas->enabled() && canvas->overrideSorting) {
            ctx.layer = canvas->sortingLayerName;
            ctx.order = canvas->sortingOrder;
        }
    }
    auto group = [&ctx](const CanvasGroup* g) {
        if (!g->enabled()) return;
        // A group at 0.5 under a parent at 0.5 gives 0.25, but 0.5 when it ignores its parents.
        if (g->ignoreParentGroups) {
            ctx.alpha = g->alpha;
            ctx.interactable = g->interactable;
            ctx.blocksRaycasts = g->blocksRaycasts;
        } else {
            ctx.alpha *= g->alpha;
            ctx.interactable = ctx.interactable && g->interactable;
            ctx.blocksRaycasts = ctx.blocksRaycasts && g->blocksRaycasts;
        }
    };
    if (slots) {
        for (const CanvasGroup* g : slots->groups) group(g);
        rt->Sync();
        rt->KeepForWalk();
    }
    // Hidden panels stay active at alpha 0; below them nothing draws (readers sync the layout).
    if (visibleOnly && ctx.alpha <= 0.0f) return;
    // After the layout has placed the object.
    ctx.world = isRoot || ctx.worldOf != go.parentObject() ? go.transform().LocalToWorldMatrix()
                                                            : ctx.world * go.transform().LocalMatrix();
    // Names the object that world belongs to. A child multiplies its local matrix onto world only
    // when this is its parent, and LocalToView reuses world only for this object.
    ctx.worldOf = &go;
    if (slots) {
        for (Graphic* g : slots->graphics)
            if (g->enabled()) visit(*g, ctx);
    } else {
        for (const CanvasGroup* g : go.GetComponents<CanvasGroup>()) group(g);
        for (auto& c : go.components())
            if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled()) visit(*g, ctx);
    }
    // A mask clips what lies below it (scroll views clip their content this way).
    Mask* m = slots ? slots->mask : go.GetComponent<Mask>();
    // Set after the object's own graphics are visited, so a mask clips its descendants and not
    // itself. Nested masks narrow the clip to their overlap.
    if (m && m->enabled() && rt) {
        const Rect bounds = TransformedBounds(ctx.LocalToView(go), rt->rect());
        ctx.clip = ctx.clipped ? Intersect(ctx.clip, bounds) : bounds;
        ctx.clipped = true;
    }
    for (auto& ch : go.children()) WalkObject(*ch, ctx, false, visibleOnly, visit);
}

bool DrawCanvasSubtree(GameObject& go, DrawBuilder& b) {
    auto* canvas = go.CachedComponent<Canvas>(GameObject::Lookup::Canvas);
    if (!canvas || !canvas->enabled()) return false;
    WalkCanvas(go, b.worldToView(), [&b](Graphic& g, const UiContext& ctx) { g.Populate(b, ctx); }, true);
    return true;
}

void VisitRoots(GameObject& go, const std::function<void(GameObject&)>& fn) {
    if (!go.activeInHierarchy()) return;
    // Stops at the outermost enabled canvas, since nested ones are covered by its walk. A disabled
    // canvas is passed through, so one below it can still count as a root.
    if (auto* c = go.CachedComponent<Canvas>(GameObject::Lookup::Canvas); c && c->enabled()) {
        fn(go);
        return;
    }
    for (auto& ch : go.children()) VisitRoots(*ch, fn);
}

}  // namespace

Matrix UiContext::LocalToView(const GameObject& go) const {
    // Read from right to left: local to world, world to canvas, canvas to view.
    return canvasToView * canvasInverse * (&go == worldOf ? world : go.transform().LocalToWorldMatrix());
}

void Canvas::Awake() { InstallUi(); }

bool Canvas::isRootCanvas() const {
    // Counts disabled canvases among the parents too, unlike VisitRoots.
    for (GameObject* p = gameObject().parentObject(); p; p = p->parentObject())
        if (p->GetComponent<Canvas>()) return false;
    return true;
}

void WalkCanvas(GameObject& canvasObject, const Matrix& worldToView,
                const std::function<void(Graphic&, const UiContext&)>& visit, bool visibleOnly) {
    auto* canvas = canvasObject.GetComponent<Canvas>();
    if (!canvas) return;
    UiContext ctx;
    ctx.layer = canvas->sortingLayerName;
    ctx.order = canvas->sortingOrder;
    if (canvas->renderMode == Canvas::RenderMode::WorldSpace) {
        // A world canvas is drawn where its objects stand, through the camera.
        ctx.canvasToView = worldToView;
        ctx.canvasInverse = Matrix::Identity();
        ctx.overlay = false;
    } else {
        ctx.canvasToView = Matrix::Identity();
        // Cancels the canvas object's own transform, so its position and scale do not shift what
        // is drawn on screen.
        ctx.canvasInverse = canvasObject.transform().LocalToWorldMatrix().Inverse();
        ctx.overlay = canvas->renderMode == Canvas::RenderMode::ScreenSpaceOverlay;
        if (ctx.overlay) ctx.layer = "Default";
    }
    RectTransform::WalkScope scope;
    WalkObject(canvasObject, ctx, true, visibleOnly, visit);
}

void ForEachRootCanvas(const std::function<void(GameObject&)>& fn) {
    for (Scene* s : SceneManager::LoadedScenes())
        for (auto& root : s->Roots()) VisitRoots(*root, fn);
}

void InstallUi() {
    RegisterSubtreeDrawer(&DrawCanvasSubtree);
    if (App* app = App::Current()) EventSystem::Install(*app);
}

}  // namespace engine::ui
