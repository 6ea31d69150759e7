#pragma once

// Nothing in the game uses it yet.

#include "engine/ui/GridLayout.h"

// A grid of square cells sized to fill its rectangle: by the column count, the row count, or
// (flexible) the smaller of the two.
class CoreFlexibleGridLayout : public engine::Cloneable<CoreFlexibleGridLayout, engine::ui::GridLayout> {
public:
    int ColumnCount = 12;
    int RowCount = 20;
    Constraint setConstraint = Constraint::Flexible;

    void Init(int count, Constraint constraint);
    void UpdateCellSize();
    void SetFlexible();
    void SetColumn();
    void SetRow();

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
};
