/*
 * Builds a draw list each frame and, for the software path, paints it into an image in memory.
 * Both Render methods refill `list_` at the viewport's scale and count the frame; SoftwareRenderer
 * takes one Viewport copy so that the list and the pixels agree on scale and size. Rasterize works
 * from its arguments alone: it resizes and clears the target, then blends the items in list order,
 * so later items land on top.
 */
#include "engine/render/Renderers.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Raster.h"

namespace engine {

void HeadlessRenderer::Render(App&) {
    BuildDrawList(list_, Viewport::Current().scale);
    ++frames_;
}

void SoftwareRenderer::Render(App&) {
    const Viewport vp = Viewport::Current();
    BuildDrawList(list_, vp.scale);
    Rasterize(list_, vp, frame_);
    ++frames_;
}

void SoftwareRenderer::Rasterize(const DrawList& list, const Viewport& vp, Image& target) {
    if (target.width != vp.windowWidth || target.height != vp.windowHeight) target = Image(vp.windowWidth, vp.windowHeight);
    FillImage(target, Color{0, 0, 0, 1});
    // The whole window shows the view.
    const int sx0 = 0, sy0 = 0, sx1 = vp.windowWidth, sy1 = vp.windowHeight;
    const PixelRect screen{sx0, sy0, sx1 - sx0, sy1 - sy0};
    {
        const RasterVertex q[4] = {{static_cast<float>(sx0), static_cast<float>(sy0), 0, 0},
                                   {static_cast<float>(sx1), static_cast<float>(sy0), 0, 0},
                                   {static_cast<float>(sx1), static_cast<float>(sy1), 0, 0},
                                   {static_cast<float>(sx0), static_cast<float>(sy1), 0, 0}};
        RasterQuad(target, nullptr, q, list.clearColor.WithAlpha(1.0f), &screen);
    }
    std::vector<RasterVertex> verts;
    for (const DrawItem& item : list.items) {
        if (item.vertexCount == 0 || item.color.a <= 0.0f) continue;
        PixelRect clip = screen;
        if (item.clipped) {
            // View y runs up and pixel y down, so yMax gives the top row. The far edges are
            // exclusive: x edges at 10.4 and 20.6 round to 10 and 21, which is columns 10 to 20,
            // 11 wide.
            const int x0 = std::max(sx0, static_cast<int>(std::lround(vp.ViewToPixelX(item.clip.xMin()))));
            const int x1 = std::min(sx1, static_cast<int>(std::lround(vp.ViewToPixelX(item.clip.xMax()))));
            const int y0 = std::max(sy0, static_cast<int>(std::lround(vp.ViewToPixelY(item.clip.yMax()))));
            const int y1 = std::min(sy1, static_cast<int>(std::lround(vp.ViewToPixelY(item.clip.yMin()))));
            if (x1 <= x0 || y1 <= y0) continue;
            clip = {x0, y0, x1 - x0, y1 - y0};
        }
        verts.resize(item.vertexCount);
        for (uint32_t i = 0; i < item.vertexCount; ++i) {
            const DrawVertex& v = list.vertices[item.firstVertex + i];
            verts[i] = {vp.ViewToPixelX(v.x), vp.ViewToPixelY(v.y), v.u, v.v};
        }
        // A missing or empty texture becomes null, which RasterTriangles takes as white, leaving
        // the item's plain colour.
        const Image* tex = item.texture && !item.texture->Pixels().Empty() ? &item.texture->Pixels() : nullptr;
        RasterTriangles(target, tex, verts.data(), verts.size(), item.color, &clip);
    }
}

}  // namespace engine
