/*
 * Adjusts the home screen by aspect ratio. The frame is hidden first; a narrow band of tall
 * screens then gets it back with lowered panels, and a wider band gets an enlarged three-column
 * grid. Other ratios keep the built layout.
 */
#include "toolkit/layout/FitResoHome.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/GridLayout.h"
#include "toolkit/layout/FitReso.h"

void FitResoHome::Awake() {
    FitReso::SetFrame(false);
    const float a = FitReso::AspectRatio();
    if (a <= FitReso::kTall || a == FitReso::k18by37) return;
    if (a <= FitReso::kFrame) {
        FitReso::SetFrame(true);
        const float top = -static_cast<float>(FitReso::SAMSUNG_S10_HEIGHT);
        if (!fullRect) return;
        fullRect->SetOffsetMax({fullRect->offsetMax().x, top});
        // Both setting panels take the right offset of fullRect, not their own.
        const float x = fullRect->offsetMax().x;
        if (settingPopup) settingPopup->SetOffsetMax({x, top});
        if (settingSelection) settingSelection->SetOffsetMax({x, top});
        return;
    }
    // The lower bound is excluded and the upper included, so 1080x1920, exactly 0.5625, gets the
    // grid change.
    if (a <= FitReso::kNarrow || a > FitReso::kReference) return;
    if (!settingScrollView) return;
    settingScrollView->SetEnabled(true);
    settingScrollView->transform().localScale = {1.056f, 1.056f, 1.056f};
    engine::Transform& view = settingScrollView->transform();
    if (view.childCount() == 0 || view.GetChild(0)->childCount() == 0) return;
    if (auto* grid = view.GetChild(0)->GetChild(0)->gameObject().GetComponent<engine::ui::GridLayout>()) {
        grid->constraint = engine::ui::GridLayout::Constraint::FixedColumnCount;
        grid->constraintCount = 3;
        grid->childAlignment = engine::TextAnchor::MiddleCenter;
    }
}
