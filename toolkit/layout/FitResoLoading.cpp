/*
 * Marks ratios up to 0.5, except exactly 18/37, as tall; those above 0.47 also get the frame.
 */
#include "toolkit/layout/FitResoLoading.h"

#include "toolkit/layout/FitReso.h"

void FitResoLoading::Awake() {
    const float a = FitReso::AspectRatio();
    if (a <= FitReso::kTall) {
        FitReso::IS_SAMSUNG_S10 = true;
    } else if (a != FitReso::k18by37 && a <= FitReso::kLoadingFrame) {
        FitReso::IS_SAMSUNG_S10 = true;
        FitReso::SetFrame(true);
    }
}
