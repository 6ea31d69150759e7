#include "engine/ui/Text.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

constexpr const char* kEllipsis = "\xE2\x80\xA6";  // U+2026

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The longest start of `text` (whole characters, first line only) that fits `width` with "…"
// after it; the text itself when it fits as it is.
std::string CutToWidth(const std::string& text, float width, int fontSize, bool bold) {
    TextRenderer& r = TextRenderer::Shared();
    const std::size_t newline = text.find('\n');
    const std::string line = text.substr(0, newline);
    if (newline == std::string::npos && r.Measure(line, fontSize, bold).first <= width + 0.5f) return text;
    // Binary search over the character boundaries: the width grows with the length.
    std::vector<std::size_t> ends;  // byte length of each whole-character start of the line
    for (std::size_t i = 1; i <= line.size(); ++i)
        if (i == line.size() || !IsContinuationByte(line[i])) ends.push_back(i);
    std::size_t lo = 0, hi = ends.size();  // keep ends[k - 1] bytes for k in [lo, hi]; 0 keeps none
    while (lo < hi) {
        const std::size_t mid = (lo + hi + 1) / 2;
        if (r.Measure(line.substr(0, ends[mid - 1]) + kEllipsis, fontSize, bold).first <= width + 0.5f) lo = mid;
        else hi = mid - 1;
    }
    return line.substr(0, lo == 0 ? 0 : ends[lo - 1]) + kEllipsis;
}

}  // namespace

const std::string& Text::shownText() {
    if (!ellipsis) return text;
    auto* rt = rectTransform();
    const float width = rt ? rt->rect().width : 0.0f;
    if (cut_.text != text || cut_.width != width || cut_.fontSize != fontSize || cut_.bold != bold) {
        cut_ = {text, CutToWidth(text, width, fontSize, bold), width, fontSize, bold};
    }
    return cut_.shown;
}

float Text::preferredWidth() const { return TextRenderer::Shared().Measure(text, fontSize, bold).first; }
float Text::preferredHeight() const { return TextRenderer::Shared().Measure(text, fontSize, bold).second; }

void Text::Populate(DrawBuilder& b, const UiContext& ctx) {
    auto* rt = rectTransform();
    if (text.empty()) laid_ = {};  // an emptied label holds no picture
    if (!rt || text.empty()) return;
    const Rect r = rt->rect();
    const Matrix m = ctx.LocalToView(gameObject());
    // Rasterise at the size the text shows on screen, scale and zoom included, so it stays crisp;
    // while that scale moves from frame to frame, the picture made for the last one is stretched.
    float zoom = std::sqrt(std::fabs(m.Determinant()));
    if (!(zoom > 0) || !std::isfinite(zoom)) zoom = 1.0f;
    const bool settled = zoom == lastZoom_;
    lastZoom_ = zoom;
    TextStyle style;
    style.fontSize = resizeTextForBestFit ? resizeTextMaxSize : fontSize;
    style.bold = bold;
    style.alignment = alignment;
    style.wrap = wrap;
    style.lineSpacing = lineSpacing;
    style.bestFit = resizeTextForBestFit;
    style.minSize = resizeTextMinSize;
    if (ellipsis) style.wrap = false;
    const std::string& shown = shownText();
    const bool same = laid_.block.texture && laid_.text == shown && laid_.style == style && laid_.width == r.width &&
                      laid_.height == r.height;
    const float scale = std::max(0.05f, b.pixelScale() * zoom);
    if (!same || (settled && laid_.scale != scale)) {
        // New words in the middle of a zoom are laid out at the resting size (nearly every label's).
        const float at = settled ? scale : same ? laid_.scale : std::max(0.05f, b.pixelScale());
        if (laid_.block.texture && laid_.text != shown) changing_ = true;
        laid_ = {shown, style, r.width, r.height, at,
                 TextRenderer::Shared().Layout(shown, style, r.width, r.height, at, !changing_)};
    }
    const TextBlock& block = laid_.block;
    DrawItem& item = BeginItem(b, ctx, m);
    item.text = shown;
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
