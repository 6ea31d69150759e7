/*
 * Turns a sprite, or a white one when none is set, into textured triangles over the object's
 * rectangle. Populate fits the rectangle, begins a draw item and ends it on each path out from
 * there. Simple and sliced images go to the builder's quads, while filled ones are cut here, as a
 * shortened rectangle or as a fan around the centre. Shapes are worked out in local space and pass
 * through one matrix to the view.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/Shapes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

// Point where a ray from the rect's centre at `angle` (radians, 0 = +x, counter-clockwise) leaves it.
Vector2 RayToEdge(const Rect& r, float angle) {
    const Vector2 c = r.center();
    const float dx = std::cos(angle), dy = std::sin(angle);
    const float hx = r.width * 0.5f, hy = r.height * 0.5f;
    // The smaller distance is the side the ray meets first. In a 200 by 100 rect at angle 0 only
    // the x test runs and t becomes 100; a direction near zero is skipped to avoid dividing by it.
    float t = 1e30f;
    if (std::fabs(dx) > 1e-6f) t = std::min(t, hx / std::fabs(dx));
    if (std::fabs(dy) > 1e-6f) t = std::min(t, hy / std::fabs(dy));
    return {c.x + dx * t, c.y + dy * t};
}

}  // namespace

void Image::SetNativeSize() {
    if (!sprite) return;
    if (auto* rt = rectTransform()) rt->sizeDelta = {sprite->WorldWidth(), sprite->WorldHeight()};
}

void Image::Populate(DrawBuilder& b, const UiContext& ctx) {
    auto* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    if (r.width <= 0 || r.height <= 0) return;
    const std::shared_ptr<const Sprite> spr = sprite ? sprite : WhiteSprite();
    if (preserveAspect && sprite && sprite->height > 0 && sprite->width > 0) {
        const float aspect = sprite->width / sprite->height;
        // Shrinks the longer side around the centre: a square sprite in a 200 by 100 rect gets w =
        // 100 and moves right by 50.
        if (r.width / r.height > aspect) {
            const float w = r.height * aspect;
            r = {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
        } else {
            const float h = r.width / aspect;
            r = {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
        }
    }
    const Matrix m = ctx.LocalToView(gameObject());
    DrawItem& item = BeginItem(b, ctx, m);
    if (item.color.a <= 0.0f) {
        // An invisible image still takes the pointer; it just draws nothing.
        b.End();
        return;
    }
    item.sprite = spr;
    item.texture = spr->texture;
    // A NaN or infinite amount counts as 0, which draws nothing for a filled image; the other
    // types ignore it.
    const float fill = std::clamp(std::isfinite(fillAmount) ? fillAmount : 0.0f, 0.0f, 1.0f);
    if (type != Type::Filled) {
        b.SpriteQuads(*spr, m, r, type == Type::Sliced);
        b.End();
        return;
    }
    if (fill <= 0.0f) {
        b.End();
        return;
    }
    const float tw = spr->texture ? static_cast<float>(std::max(spr->texture->width(), 1)) : 1.0f;
    const float th = spr->texture ? static_cast<float>(std::max(spr->texture->height(), 1)) : 1.0f;
    const float u0 = spr->x / tw, u1 = (spr->x + spr->width) / tw;
    // The sprite's y is its top edge in the texture, so v runs against the rect's upward y.
    const float vTop = spr->y / th, vBottom = (spr->y + spr->height) / th;
    // Texture coordinates of a local point, stretching the sprite over the rect.
    auto vertex = [&](Vector2 p) {
        const float fx = (p.x - r.x) / r.width, fy = (p.y - r.y) / r.height;
        const Vector2 v = m.MultiplyPoint(p);
        return DrawVertex{v.x, v.y, u0 + (u1 - u0) * fx, vBottom + (vTop - vBottom) * fy};
    };
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        // Texture coordinates still come from the full rect, so a fill of 0.25 shows a quarter of
        // the picture instead of squeezing all of it.
        Rect part = r;
        if (fillMethod == FillMethod::Horizontal) {
            part.width = r.width * fill;
            if (fillOrigin == OriginRight) part.x = r.xMax() - part.width;
        } else {
            part.height = r.height * fill;
            if (fillOrigin == OriginTop) part.y = r.yMax() - part.height;
        }
        const DrawVertex a = vertex({part.xMin(), part.yMin()}), c1 = vertex({part.xMax(), part.yMin()}),
                         c2 = vertex({part.xMax(), part.yMax()}), d = vertex({part.xMin(), part.yMax()});
        b.Triangle(a, c1, c2);
        b.Triangle(a, c2, d);
        b.End();
        return;
    }
    // Radial: a fan from the centre, starting at the origin side and sweeping `fill` of a turn.
    constexpr float kTau = 6.28318530718f;
    const float startAngles[4] = {-kTau / 4, 0.0f, kTau / 4, kTau / 2};
    const float start = startAngles[std::clamp(fillOrigin, 0, 3)];
    // Angles grow counter-clockwise, so a clockwise sweep is negative. It cannot be 0 here,
    // because an empty fill has already returned, and the divisions below rely on that.
    const float sweep = fill * kTau * (fillClockwise ? -1.0f : 1.0f);
    const Vector2 centre = r.center();
    // Break the sweep at every corner so each triangle's outer edge lies on one side of the rect.
    std::vector<float> angles{start};
    const float cornerAngles[4] = {std::atan2(r.height, r.width), std::atan2(r.height, -r.width),
                                   std::atan2(-r.height, -r.width), std::atan2(-r.height, r.width)};
    // atan2 stays within half a turn of 0, but a sweep may go further: from the left,
    // counter-clockwise, it runs from pi to 3 pi. Each corner is therefore also tried one turn
    // lower and higher.
    for (int turn = -1; turn <= 1; ++turn) {
        for (float ca : cornerAngles) {
            const float a = ca + turn * kTau;
            const float t = (a - start) / sweep;
            if (t > 0.0f && t < 1.0f) angles.push_back(a);
        }
    }
    angles.push_back(start + sweep);
    // Ordering by the fraction of the sweep works for both directions. A full turn from the bottom
    // of a square has 6 angles, start, 4 corners and end, and so 5 triangles.
    std::sort(angles.begin(), angles.end(), [&](float x, float y) { return (x - start) / sweep < (y - start) / sweep; });
    const DrawVertex cv = vertex(centre);
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        b.Triangle(cv, vertex(RayToEdge(r, angles[i])), vertex(RayToEdge(r, angles[i + 1])));
    }
    b.End();
}

}  // namespace engine::ui
