#include "engine/ui/Text.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

float Text::preferredWidth() const { return TextRenderer::Shared().Measure(text, fontSize, bold).first; }
float Text::preferredHeight() const { return TextRenderer::Shared().Measure(text, fontSize, bold).second; }

void Text::Populate(DrawBuilder& b, const UiContext& ctx) {
    auto* rt = rectTransform();
    if (!rt || text.empty()) return;
    const Rect r = rt->rect();
    const Matrix m = ctx.LocalToView(gameObject());
    // Rasterise at the size the text shows on screen, scale and zoom included, so it stays crisp.
    const float zoom = std::sqrt(std::fabs(m.Determinant()));
    const float scale = std::max(0.05f, b.pixelScale() * (zoom > 0 ? zoom : 1.0f));
    TextStyle style;
    style.fontSize = resizeTextForBestFit ? resizeTextMaxSize : fontSize;
    style.bold = bold;
    style.alignment = alignment;
    style.wrap = wrap;
    style.lineSpacing = lineSpacing;
    style.bestFit = resizeTextForBestFit;
    style.minSize = resizeTextMinSize;
    const TextBlock block = TextRenderer::Shared().Layout(text, style, r.width, r.height, scale);
    DrawItem& item = BeginItem(b, ctx, m);
    item.text = text;
    if (!block.texture || item.color.a <= 0.0f) {
        b.End();
        return;
    }
    item.texture = block.texture;
    const float x0 = r.xMin() + block.x;
    const float y1 = r.yMax() - block.y;
    const Vector2 c[4] = {m.MultiplyPoint({x0, y1 - block.height}), m.MultiplyPoint({x0 + block.width, y1 - block.height}),
                          m.MultiplyPoint({x0 + block.width, y1}), m.MultiplyPoint({x0, y1})};
    b.Quad(c, 0, 0, 1, 1);
    b.End();
}

}  // namespace engine::ui
