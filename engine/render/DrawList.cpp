/*
 * Turns the loaded scenes into one flat list of items and triangles, sorted bottom first. Build
 * empties the list, fixes the camera transform and walks the object trees; a registered subtree
 * drawer may take over a whole branch, otherwise sprite renderers are turned into quads. Begin
 * opens an item, Quad and Triangle append to the one opened last, and End drops it if it stayed
 * empty, so items are filled one at a time. keys_ runs parallel to the items until the final sort,
 * which moves items but leaves vertices where they are.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <numeric>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {

std::vector<SubtreeDrawer>& Drawers() {
    // Constructed on first use, so a drawer can register from another file's static initialiser
    // whatever the initialisation order.
    static std::vector<SubtreeDrawer> drawers;
    return drawers;
}

}  // namespace

void RegisterSubtreeDrawer(SubtreeDrawer drawer) {
    auto& d = Drawers();
    // Registering the same function twice has no effect. Walk asks drawers in the order they
    // registered, and the first to answer true wins.
    if (std::find(d.begin(), d.end(), drawer) == d.end()) d.push_back(drawer);
}

const DrawItem* DrawList::Find(std::string_view objectName) const {
    for (auto& i : items)
        if (i.objectName == objectName) return &i;
    return nullptr;
}

int DrawList::IndexOf(std::string_view objectName) const {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].objectName == objectName) return static_cast<int>(i);
    return -1;
}

DrawBuilder::DrawBuilder(DrawList& list, float pixelScale) : list_(list), pixelScale_(pixelScale) {}

DrawItem& DrawBuilder::Begin(GameObject& object, std::string_view layerName, int order, bool overlay) {
    // The returned reference lasts only until the next Begin, which may reallocate the items.
    DrawItem& item = list_.items.emplace_back();
    item.object = &object;
    item.objectName = object.name;
    item.layerName = std::string(layerName);
    item.layerValue = SortingLayers::Value(layerName);
    item.order = order;
    item.firstVertex = static_cast<uint32_t>(list_.vertices.size());
    const uint64_t bucket = overlay ? 1 : 0;
    // Held to 15 bits so a large layer cannot spill into the bucket at bit 48; negative layers
    // sort as 0.
    const uint64_t layer = static_cast<uint64_t>(std::clamp(item.layerValue, 0, 0x7FFF));
    // Shifts the signed order into unsigned range so negative orders sort first: -1 becomes
    // 0x7FFFFFFF, 0 becomes 0x80000000. With layer 2, no overlay and order -1 the key is
    // 0x27FFFFFFF.
    const uint64_t ord = static_cast<uint64_t>(static_cast<int64_t>(order) + 0x80000000LL) & 0xFFFFFFFFULL;
    keys_.push_back(bucket << 48 | layer << 32 | ord);
    ++sequence_;
    return item;
}

void DrawBuilder::Triangle(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c) {
    list_.vertices.push_back(a);
    list_.vertices.push_back(b);
    list_.vertices.push_back(c);
    // Needs an item opened by Begin; back() on an empty list is undefined.
    list_.items.back().vertexCount += 3;
}

void DrawBuilder::Quad(const Vector2 (&p)[4], float u0, float v0, float u1, float v1) {
    // Corners lower-left, lower-right, upper-right, upper-left; v runs down the texture.
    const DrawVertex a{p[0].x, p[0].y, u0, v1}, b{p[1].x, p[1].y, u1, v1}, c{p[2].x, p[2].y, u1, v0},
        d{p[3].x, p[3].y, u0, v0};
    Triangle(a, b, c);
    Triangle(a, c, d);
}

void DrawBuilder::End() {
    if (!list_.items.empty() && list_.items.back().vertexCount == 0) {
        list_.vertices.resize(list_.items.back().firstVertex);
        list_.items.pop_back();
        // Popped together with the item, or later keys would belong to the wrong items.
        keys_.pop_back();
    }
}

void DrawBuilder::SpriteQuads(const Sprite& sprite, const Matrix& m, const Rect& rect, bool sliced, bool flipX,
                              bool flipY) {
    const float tw = sprite.texture ? static_cast<float>(std::max(sprite.texture->width(), 1)) : 1.0f;
    const float th = sprite.texture ? static_cast<float>(std::max(sprite.texture->height(), 1)) : 1.0f;
    const float u0 = sprite.x / tw, u1 = (sprite.x + sprite.width) / tw;
    const float v0 = sprite.y / th, v1 = (sprite.y + sprite.height) / th;
    // Maps one local rectangle to view and skips it when it has no area. Flips exchange texture
    // coordinates, so corners and winding stay as they are.
    auto put = [&](float x0, float y0, float x1, float y1, float a0, float b0, float a1, float b1) {
        if (x1 <= x0 || y1 <= y0) return;
        const Vector2 c[4] = {m.MultiplyPoint({x0, y0}), m.MultiplyPoint({x1, y0}), m.MultiplyPoint({x1, y1}),
                              m.MultiplyPoint({x0, y1})};
        Quad(c, flipX ? a1 : a0, flipY ? b1 : b0, flipX ? a0 : a1, flipY ? b0 : b1);
    };
    if (!sliced || !sprite.HasBorder()) {
        put(rect.xMin(), rect.yMin(), rect.xMax(), rect.yMax(), u0, v0, u1, v1);
        return;
    }
    // Borders are stored in texture pixels and the rect is in local units, so they are divided by
    // the sprite's scale; a scale of zero or less counts as 1.
    const float ppu = sprite.pixelsPerUnit > 0 ? sprite.pixelsPerUnit : 1.0f;
    float bl = sprite.borderLeft / ppu, br = sprite.borderRight / ppu;
    float bb = sprite.borderBottom / ppu, bt = sprite.borderTop / ppu;
    // A rect smaller than its borders shrinks the borders in proportion.
    if (bl + br > rect.width && bl + br > 0) {
        // For example, borders of 20 and 40 in a width of 30 give k = 0.5, so they become 10 and
        // 20 and the middle column has no width left.
        const float k = rect.width / (bl + br);
        bl *= k;
        br *= k;
    }
    if (bb + bt > rect.height && bb + bt > 0) {
        const float k = rect.height / (bb + bt);
        bb *= k;
        bt *= k;
    }
    const float xs[4] = {rect.xMin(), rect.xMin() + bl, rect.xMax() - br, rect.xMax()};
    const float ys[4] = {rect.yMin(), rect.yMin() + bb, rect.yMax() - bt, rect.yMax()};
    // The texture cuts use the unshrunk borders, so a shrunk corner is squeezed rather than
    // cropped.
    const float us[4] = {u0, (sprite.x + sprite.borderLeft) / tw, (sprite.x + sprite.width - sprite.borderRight) / tw, u1};
    // Texture v runs down: the bottom row of the rect samples the bottom of the sprite region.
    const float vs[4] = {v1, (sprite.y + sprite.height - sprite.borderBottom) / th, (sprite.y + sprite.borderTop) / th, v0};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            put(xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j + 1], us[i + 1], vs[j]);
        }
    }
}

void DrawBuilder::Walk(GameObject& object) {
    if (!object.activeInHierarchy()) return;
    for (SubtreeDrawer d : Drawers())
        if (d(object, *this)) return;
    int renderers = 0;
    SpriteRenderer* first = object.CachedComponent<SpriteRenderer>(GameObject::Lookup::Sprite, &renderers);
    auto draw = [&](SpriteRenderer* sr) {
        // Such a renderer adds no item, but the object's children are still walked.
        if (!sr || !sr->enabled() || !sr->sprite || sr->color.a <= 0.0f) return;
        const Sprite& s = *sr->sprite;
        float w = s.WorldWidth(), h = s.WorldHeight();
        const bool sliced = sr->drawMode == SpriteRenderer::DrawMode::Sliced && sr->size.x > 0 && sr->size.y > 0;
        if (sliced) {
            w = sr->size.x;
            h = sr->size.y;
        }
        // Places the pivot at the local origin: pivot 0.5 and width 200 span -100 to 100. That is
        // why the item's position is the mapped point (0, 0).
        const Rect rect{-s.pivotX * w, -s.pivotY * h, w, h};
        const Matrix m = worldToView_ * object.transform().LocalToWorldMatrix();
        DrawItem& item = Begin(object, sr->sortingLayerName, sr->sortingOrder, false);
        item.position = m.MultiplyPoint({0, 0});
        item.color = sr->color;
        item.alpha = sr->color.a;
        item.sprite = sr->sprite;
        item.texture = s.texture;
        SpriteQuads(s, m, rect, sliced, sr->flipX, sr->flipY);
        End();
    };
    // Most objects have one renderer; only those with more are scanned.
    if (renderers == 1) draw(first);
    else if (renderers > 1)
        for (auto& c : object.components()) draw(dynamic_cast<SpriteRenderer*>(c.get()));
    // Children come after their parent, so with equal keys the stable sort draws them on top of
    // it.
    for (auto& ch : object.children()) Walk(*ch);
}

void DrawBuilder::Build() {
    list_.Clear();
    keys_.clear();
    sequence_ = 0;
    Camera* cam = Camera::main();
    // Must be set before the walk, since Walk and the drawers read it.
    worldToView_ = cam ? cam->WorldToViewMatrix() : Matrix::Identity();
    list_.clearColor = cam ? cam->backgroundColor : Color{0, 0, 0, 1};
    for (Scene* scene : SceneManager::LoadedScenes()) {
        for (auto& root : scene->Roots()) Walk(*root);
    }
    std::vector<uint32_t> idx(list_.items.size());
    std::iota(idx.begin(), idx.end(), 0u);
    // Sorts indices, as keys_ is looked up by walk position; stability is what keeps ties in walk
    // order.
    std::stable_sort(idx.begin(), idx.end(), [&](uint32_t a, uint32_t b) { return keys_[a] < keys_[b]; });
    // The item drawn k-th is the one walked idx[k]-th: moved there cycle by cycle, in place.
    std::vector<DrawItem>& items = list_.items;
    // With idx {2, 0, 1}, item 0 is set aside, item 2 moves to slot 0, item 1 to slot 2, and the
    // saved item lands in slot 1. Marking idx[at] = at makes the outer loop pass over finished
    // slots. keys_ is not moved along.
    for (size_t start = 0; start < idx.size(); ++start) {
        if (idx[start] == start) continue;
        DrawItem first = std::move(items[start]);
        size_t at = start;
        while (idx[at] != start) {
            const size_t from = idx[at];
            items[at] = std::move(items[from]);
            idx[at] = static_cast<uint32_t>(at);
            at = from;
        }
        items[at] = std::move(first);
        idx[at] = static_cast<uint32_t>(at);
    }
}

void BuildDrawList(DrawList& list, float pixelScale) {
    DrawBuilder b(list, pixelScale);
    b.Build();
}

}  // namespace engine
