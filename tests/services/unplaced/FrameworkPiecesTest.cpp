// The framework's small pieces that no scene places: the square-cell grid and the popup properties.

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "services/unplaced/CoreFlexibleGridLayout.h"
#include "services/unplaced/PopupProperties.h"
#include "tests/services/ServicesFixture.h"

using namespace engine;

namespace {
using FrameworkTest = ServicesFixture;
}  // namespace

TEST_F(FrameworkTest, FlexibleGridTakesSquareCellsFromTheTighterSide) {
    struct Case {
        Vector2 rect;
        int count;
        ui::GridLayout::Constraint constraint;
        // The expected side is the room left after padding and gaps, divided by the count. For
        // 1000x200 with 3 cells the height gives (200 - 20 - 20) / 3 = 53.3 and the width 320;
        // Flexible takes the smaller, while FixedColumnCount takes the 320 from the width even
        // though the height is tighter.
        float side;
    };
    using C = ui::GridLayout::Constraint;
    // Padding 10 on every side, spacing 10 both ways.
    const Case cases[] = {
        {{1000, 200}, 3, C::Flexible, (200 - 20 - 20) / 3.0f},      // wide and short: from the height
        {{200, 1000}, 3, C::Flexible, (200 - 20 - 20) / 3.0f},      // tall and narrow: from the width
        {{1000, 200}, 3, C::FixedColumnCount, (1000 - 20 - 20) / 3.0f},
        {{1000, 200}, 4, C::FixedRowCount, (200 - 20 - 30) / 4.0f},
    };
    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<ui::RectTransform>();
    canvas->AddComponent<ui::Canvas>();
    for (const Case& c : cases) {
        auto* go = GameObject::Create("Grid", &canvas->transform());
        go->AddComponent<ui::RectTransform>()->sizeDelta = c.rect;
        auto* grid = go->AddComponent<CoreFlexibleGridLayout>();
        // Padding, spacing and the rectangle must be set before Init, which works out the cell
        // size at once, without waiting for a layout pass.
        grid->padding = {10, 10, 10, 10};
        grid->spacing = {10, 10};
        grid->Init(c.count, c.constraint);
        EXPECT_FLOAT_EQ(grid->cellSize.x, c.side) << c.rect.x << "x" << c.rect.y << " " << static_cast<int>(c.constraint);
        EXPECT_FLOAT_EQ(grid->cellSize.y, c.side);
        // ColumnCount holds the count given to Init in every mode, so with FixedRowCount it is the
        // number of rows.
        EXPECT_EQ(grid->ColumnCount, c.count);
        EXPECT_EQ(grid->constraint, c.constraint);
    }
    // Each layout pass recomputes: a resized rectangle gets new cells on the next pass.
    auto* go = GameObject::Create("Grid", &canvas->transform());
    auto* rt = go->AddComponent<ui::RectTransform>();
    rt->sizeDelta = {1000, 200};
    auto* grid = go->AddComponent<CoreFlexibleGridLayout>();
    // No padding or spacing is set here, so the sides are plain divisions: min(1000 / 2, 200 / 2)
    // = 100.
    grid->Init(2, C::Flexible);
    EXPECT_FLOAT_EQ(grid->cellSize.x, 100);
    rt->sizeDelta = {1000, 400};
    // Column mode goes by the width alone, 1000 / 2 = 500, and the new size is there as soon as
    // the call returns. Back in flexible mode the height decides again: 400 / 2 = 200.
    grid->SetColumn();
    EXPECT_FLOAT_EQ(grid->cellSize.x, 500);
    grid->SetFlexible();
    grid->Layout();
    EXPECT_FLOAT_EQ(grid->cellSize.x, 200);
}

TEST_F(FrameworkTest, PopupPropertiesStartsHiddenAndTogglesItsGroup) {
    auto* go = GameObject::Create("Popup");
    go->AddComponent<ui::RectTransform>();
    auto* group = go->AddComponent<ui::CanvasGroup>();
    auto* toggle = go->AddComponent<ui::Toggle>();
    auto* panel = GameObject::Create("Scale", &go->transform())->AddComponent<ui::RectTransform>();
    auto* props = go->AddComponent<CoreGame::Loading::PopupProperties>();
    // The three references are filled in before Awake is called by hand, since it works on the
    // group and the panel.
    props->canvasGroup = group;
    props->toggle = toggle;
    props->scalePanel = panel;
    props->Awake();
    EXPECT_EQ(panel->transform().localScale.y, 0.01f);
    EXPECT_EQ(panel->transform().localScale.x, 0.0f);
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(group->blocksRaycasts);
    // No frame is stepped between the calls and the checks, so Show and Hide must set the group
    // and the toggle before they return. For Hide only the toggle and the input flag are checked,
    // not the alpha.
    props->Show();
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(group->interactable && group->blocksRaycasts);
    EXPECT_TRUE(toggle->isOn());
    props->Hide();
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(group->interactable);
}
