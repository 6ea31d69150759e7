/*
 * For ratios above 0.47 and up to 0.48, shows the frame and sets new heights for both parts.
 */
#include "toolkit/layout/FitResoPlay.h"

#include "toolkit/layout/FitReso.h"

void FitResoPlay::Awake() {
    const float a = FitReso::AspectRatio();
    if (!(a > FitReso::kTall && a <= FitReso::kFrame) || a == FitReso::k18by37) return;
    FitReso::SetFrame(true);
    if (TopBar) TopBar->SetAnchoredPosition({TopBar->anchoredPosition().x, -111.9f});
    if (Solitaire) Solitaire->localPosition.y = 0.0f;
}
