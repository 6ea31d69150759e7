/*
 * Starts the draw item that a graphic fills: the context supplies layer, order, clip and group
 * alpha, the graphic its tinted colour, and the caller then adds geometry and ends the item.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

RectTransform* Graphic::rectTransform() const { return RectTransform::Of(gameObject()); }

Color Graphic::DrawColor(const UiContext& ctx) const {
    return {color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b, color.a * stateTint.a * ctx.alpha};
}

DrawItem& Graphic::BeginItem(DrawBuilder& b, const UiContext& ctx, const Matrix& m) const {
    DrawItem& item = b.Begin(gameObject(), ctx.layer, ctx.order, ctx.overlay);
    item.ui = true;
    item.position = m.MultiplyPoint({0, 0});
    item.color = DrawColor(ctx);
    // Repeats the final colour's alpha, so the group fade is already in it.
    item.alpha = item.color.a;
    item.clipped = ctx.clipped;
    item.clip = ctx.clip;
    return item;
}

}  // namespace engine::ui
