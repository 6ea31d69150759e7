/*
 * Shrinks the slide bar and page view on waking when the ratio is 0.54 or less, and shows the
 * frame for the band from 0.47 to 0.48.
 */
#include "toolkit/layout/FitResoStageSelection.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "toolkit/base/MonoHelperRoutines.h"
#include "toolkit/layout/FitReso.h"

void FitResoStageSelection::Shrink() {
    if (SlideBar) SlideBar->transform().localScale = {kSlideBarScale, kSlideBarScale, kSlideBarScale};
    if (ScrollView) ScrollView->transform().localScale = {kScrollViewScale, kScrollViewScale, kScrollViewScale};
}

void FitResoStageSelection::Awake() {
    const float a = FitReso::AspectRatio();
    // Tested first because 18/37, about 0.486, is also below 0.54 and would otherwise miss the
    // delayed reset.
    if (a == FitReso::k18by37) {
        Shrink();
        // The items under the shrunk view come back to their own size once it has laid them out.
        engine::Ref<engine::ui::RectTransform> view = ScrollView;
        // The lambda holds a Ref, so if the view is destroyed during the wait the reset is
        // skipped.
        StartCoroutine(MonoHelper::DoSomething(0.1f, [view] {
            if (!view) return;
            engine::Transform& t = view->transform();
            if (t.childCount() == 0 || t.GetChild(0)->childCount() == 0) return;
            engine::Transform* items = t.GetChild(0)->GetChild(0);
            for (int i = 0; i < items->childCount(); ++i) items->GetChild(i)->localScale = {1, 1, 1};
        }));
        return;
    }
    if (a > FitReso::kNarrow) return;
    if (a > FitReso::kTall && a <= FitReso::kFrame) FitReso::SetFrame(true);
    Shrink();
}
