/*
 * Computes one side length for square cells and writes it to the base grid, which does the
 * placing. The mode in setConstraint decides whether width, height or both limit the side. The
 * mode setters recompute at once, and both layout passes recompute again, so a resized rectangle
 * is picked up.
 */
#include "services/unplaced/CoreFlexibleGridLayout.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

void CoreFlexibleGridLayout::Init(int count, Constraint c) {
    constraintCount = count;
    constraint = c;
    setConstraint = c;
    UpdateCellSize();
}

void CoreFlexibleGridLayout::UpdateCellSize() {
    auto* rt = GetComponent<engine::ui::RectTransform>();
    if (!rt || constraintCount <= 0) return;  // no rectangle or no count: the cells stay as they are
    // One count serves both directions, so flexible mode measures an n by n grid.
    ColumnCount = RowCount = constraintCount;
    const engine::Rect r = rt->rect();
    // The gaps number one less than the columns: width 500, no padding, spacing 10 and 5 columns
    // give (500 - 40) / 5 = 92.
    const float w = (r.width - padding.left - padding.right - spacing.x * static_cast<float>(ColumnCount - 1)) /
                    static_cast<float>(ColumnCount);
    float side = w;
    if (setConstraint != Constraint::FixedColumnCount) {
        const float h = (r.height - padding.top - padding.bottom - spacing.y * static_cast<float>(RowCount - 1)) /
                        static_cast<float>(RowCount);
        // With w = 92 and h = 60, flexible mode takes 60, the largest square that fits both ways.
        side = setConstraint == Constraint::FixedRowCount ? h : std::min(w, h);
    }
    constraint = setConstraint;
    constraintCount = ColumnCount;
    cellSize = {side, side};
}

void CoreFlexibleGridLayout::SetFlexible() {
    setConstraint = Constraint::Flexible;
    UpdateCellSize();
}

void CoreFlexibleGridLayout::SetColumn() {
    setConstraint = Constraint::FixedColumnCount;
    UpdateCellSize();
}

void CoreFlexibleGridLayout::SetRow() {
    setConstraint = Constraint::FixedRowCount;
    UpdateCellSize();
}

void CoreFlexibleGridLayout::CalculateLayoutInputHorizontal() {
    // This has to come before the base call, which would otherwise work with the old cell size.
    UpdateCellSize();
    GridLayout::CalculateLayoutInputHorizontal();
}

void CoreFlexibleGridLayout::CalculateLayoutInputVertical() {
    UpdateCellSize();
    GridLayout::CalculateLayoutInputVertical();
}
