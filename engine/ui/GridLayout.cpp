/*
 * Places an object's active children in a grid of equal cells by rewriting their anchors, size and
 * position. Layout runs four passes in a fixed order, and the base class does its work in the
 * second of them, through Arrange. Arrange takes the column and row counts from CellCounts and the
 * size of the filled block from RequiredSize, then aligns that block inside the padding. No result
 * is kept between runs, so each starts from the current children and rectangle.
 */
#include "engine/ui/GridLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

// Inactive children and those without a RectTransform are left out, so they leave no gap in the
// grid.
std::vector<RectTransform*> LayoutChildren(const GameObject& go) {
    std::vector<RectTransform*> out;
    for (auto& ch : go.children())
        if (ch->activeSelf())
            if (auto* rt = ch->GetComponent<RectTransform>()) out.push_back(rt);
    return out;
}

}  // namespace

void GridLayout::Layout() {
    CalculateLayoutInputHorizontal();
    SetLayoutHorizontal();
    CalculateLayoutInputVertical();
    SetLayoutVertical();
}

void GridLayout::CellCounts(int n, int& columns, int& rows) const {
    auto* rt = GetComponent<RectTransform>();
    const Rect r = rt ? rt->rect() : Rect{};
    const int count = std::max(constraintCount, 1);
    if (constraint == Constraint::FixedColumnCount) {
        columns = count;
        // Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
        rows = std::max(1, (n + count - 1) / count);
    } else if (constraint == Constraint::FixedRowCount) {
        rows = count;
        columns = std::max(1, (n + count - 1) / count);
    } else {
        // A row has one gap fewer than cells, so one spacing is added before dividing: width 320
        // with cells of 100 and spacing 10 gives 330 / 110 = 3 columns. The small extra keeps an
        // exact fit from rounding down.
        const float w = r.width - padding.left - padding.right + spacing.x + 0.001f;
        const float h = r.height - padding.top - padding.bottom + spacing.y + 0.001f;
        columns = cellSize.x + spacing.x > 0 ? std::max(1, static_cast<int>(std::floor(w / (cellSize.x + spacing.x)))) : 1;
        rows = cellSize.y + spacing.y > 0 ? std::max(1, static_cast<int>(std::floor(h / (cellSize.y + spacing.y)))) : 1;
        if (startAxis == Axis::Horizontal) rows = std::max(1, (n + columns - 1) / columns);
        else columns = std::max(1, (n + rows - 1) / rows);
    }
}

Vector2 GridLayout::RequiredSize(int n) const {
    int columns = 1, rows = 1;
    CellCounts(n, columns, rows);
    if (startAxis == Axis::Horizontal) {
        // Trims to the cells in use, so 2 children in 5 fixed columns are aligned as a block 2
        // cells wide.
        columns = std::clamp(columns, 1, std::max(n, 1));
        rows = std::clamp(rows, 1, std::max(1, (n + columns - 1) / columns));
    } else {
        rows = std::clamp(rows, 1, std::max(n, 1));
        columns = std::clamp(columns, 1, std::max(1, (n + rows - 1) / rows));
    }
    return {columns * cellSize.x + (columns - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y};
}

void GridLayout::Arrange() {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    const auto children = LayoutChildren(gameObject());
    const int n = static_cast<int>(children.size());
    int columns = 1, rows = 1;
    CellCounts(n, columns, rows);
    const int perMain = startAxis == Axis::Horizontal ? columns : rows;
    const Vector2 required = RequiredSize(n);
    if (resizeToContent) {
        rt->SetSizeWithCurrentAnchors(true, required.x + padding.left + padding.right);
        rt->SetSizeWithCurrentAnchors(false, required.y + padding.top + padding.bottom);
    }
    // Read after the resize, so the alignment works with the new size.
    const Rect r = rt->rect();
    const float innerW = r.width - padding.left - padding.right;
    const float innerH = r.height - padding.top - padding.bottom;
    const int h = static_cast<int>(childAlignment) % 3, v = static_cast<int>(childAlignment) / 3;
    const float startX = padding.left + (innerW - required.x) * (h * 0.5f);
    const float startY = padding.top + (innerH - required.y) * (v * 0.5f);
    // Gets the used count back from the block size, (320 + 10) / 110 = 3, because mirroring from a
    // right or lower corner must count from the last used cell.
    const int usedCols = std::max(1, static_cast<int>(std::lround((required.x + spacing.x) / std::max(cellSize.x + spacing.x, 0.001f))));
    const int usedRows = std::max(1, static_cast<int>(std::lround((required.y + spacing.y) / std::max(cellSize.y + spacing.y, 0.001f))));
    for (int i = 0; i < n; ++i) {
        int cx = startAxis == Axis::Horizontal ? i % perMain : i / perMain;
        int cy = startAxis == Axis::Horizontal ? i / perMain : i % perMain;
        if (startCorner == Corner::UpperRight || startCorner == Corner::LowerRight) cx = usedCols - 1 - cx;
        if (startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight) cy = usedRows - 1 - cy;
        RectTransform* c = children[i];
        // The anchors must be set before the position, which is computed from them. They sit at
        // the parent's top left, hence the negated y: the first 100 by 100 cell with a centred
        // pivot and no offset lands at (50, -50).
        c->anchorMin = {0, 1};
        c->anchorMax = {0, 1};
        c->sizeDelta = cellSize;
        const float x = startX + (cellSize.x + spacing.x) * cx;
        const float y = startY + (cellSize.y + spacing.y) * cy;
        c->SetAnchoredPosition({x + c->pivot.x * cellSize.x, -(y + (1 - c->pivot.y) * cellSize.y)});
    }
}

}  // namespace engine::ui
