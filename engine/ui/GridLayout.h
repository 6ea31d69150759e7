#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/TextRenderer.h"

namespace engine::ui {

// Lays its active children out in a grid of equal cells, row by row (or column by column), from
// a start corner, the block aligned inside the padded rectangle. Runs after the frame's updates;
// the four layout passes are virtual so a derived grid can recompute its cell size first.
class GridLayout : public Cloneable<GridLayout> {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
    };

    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing;
    Padding padding;
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
    // Grows or shrinks the own rectangle to the grid (as a content size fitter would).
    bool resizeToContent = false;

    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual void SetLayoutHorizontal() { Arrange(); }
    virtual void SetLayoutVertical() {}

    // Runs the passes now (the grid also does it every frame).
    void Layout();
    void LateUpdate() override { Layout(); }
    void OnEnable() override { Layout(); }

    // Size the grid's cells and gaps take for `count` children at the current width.
    Vector2 RequiredSize(int count) const;

protected:
    void Arrange();
    void CellCounts(int count, int& columns, int& rows) const;
};

}  // namespace engine::ui
