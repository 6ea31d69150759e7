#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

class App;
class GameObject;

// A corner of a drawn triangle: view coordinates (reference pixels, centre origin, y up) and
// texture coordinates 0..1 from the texture's top-left.
struct DrawVertex {
    float x = 0, y = 0;
    float u = 0, v = 0;
};

// One thing drawn this frame: a sprite renderer, a UI image or a text label.
struct DrawItem {
    Ref<GameObject> object;
    std::string objectName;
    std::string layerName;  // sorting layer ("Default" for overlay canvases)
    int layerValue = 0;
    int order = 0;
    bool ui = false;
    Vector2 position;  // view position of the object's pivot
    Color color;       // final tint, alpha included (canvas groups and fades folded in)
    float alpha = 1;   // color.a, for tests
    std::shared_ptr<const Sprite> sprite;  // none for text
    std::shared_ptr<Texture> texture;      // none: a plain colour
    std::string text;                      // the label's text for text items
    bool clipped = false;
    Rect clip;  // view rectangle outside which nothing of the item shows (scroll views)
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;  // a triangle list in DrawList::vertices
};

// What one frame draws, bottom first. Built from the loaded scenes; the renderers consume it and
// tests read it.
struct DrawList {
    std::vector<DrawItem> items;
    std::vector<DrawVertex> vertices;
    Color clearColor{0, 0, 0, 1};

    void Clear() {
        items.clear();
        vertices.clear();
    }
    // First item whose object has this name, or null.
    const DrawItem* Find(std::string_view objectName) const;
    // Index in draw order of the first item of that object, -1 when not drawn.
    int IndexOf(std::string_view objectName) const;
};

class DrawBuilder;

// Something other than sprite renderers that draws (the UI canvases). Told about each active object
// of the walk; returns true when it drew the object's subtree itself.
using SubtreeDrawer = bool (*)(GameObject& object, DrawBuilder& builder);
void RegisterSubtreeDrawer(SubtreeDrawer drawer);

// Fills a DrawList: the walk over the loaded scenes, the camera transform and helpers to add quads.
class DrawBuilder {
public:
    // `pixelScale`: texture pixels per reference pixel on the target, so text is rasterised crisply.
    DrawBuilder(DrawList& list, float pixelScale);

    // Walks every loaded scene of the current App and sorts the result.
    void Build();

    DrawList& list() { return list_; }
    float pixelScale() const { return pixelScale_; }
    // World -> view transform of the main camera (identity without one).
    const Matrix& worldToView() const { return worldToView_; }

    // Starts an item; its sort key is (bucket, layer, order), ties keep the walk's order.
    DrawItem& Begin(GameObject& object, std::string_view layerName, int order, bool overlay);
    // Adds a quad (corners in view coordinates, counter-clockwise from lower-left) to the item begun last.
    void Quad(const Vector2 (&corners)[4], float u0, float v0, float u1, float v1);
    // Adds `sprite` stretched over `rect` (local units), mapped to view by `localToView`; sliced
    // keeps the 9-slice borders at their size (shrunk when the rect is smaller than they are).
    void SpriteQuads(const Sprite& sprite, const Matrix& localToView, const Rect& rect, bool sliced,
                     bool flipX = false, bool flipY = false);
    // Adds one triangle to the item begun last.
    void Triangle(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c);
    // Drops the item begun last when it got no geometry.
    void End();

    // Visits `object` and its active children: sprite renderers and subtree drawers.
    void Walk(GameObject& object);

private:
    DrawList& list_;
    float pixelScale_;
    Matrix worldToView_;
    std::vector<uint64_t> keys_;  // per item: bucket, layer, order packed
    uint32_t sequence_ = 0;
};

// Builds the frame of the current App's loaded scenes into `list`.
void BuildDrawList(DrawList& list, float pixelScale);

}  // namespace engine
