#pragma once
// The result popup of a won stage: stage number, moves, time and the stars earned. Next plays the
// following stage and moves the level selection on; Retry replays the stage just won.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/common/ScreenNavigation.h"

class PopupAnimation;
class UserProfile;

class PopupYouWinStage : public engine::Cloneable<PopupYouWinStage> {
public:
    static constexpr int kRetryBelowStage = 300; // later stages offer no retry
    static constexpr int kLastStage = 1500;      // the stage index is not advanced past it

    engine::Ref<PopupAnimation> popup;
    std::vector<engine::Ref<engine::ui::Image>> Stars; // three
    engine::Ref<engine::ui::Text> txt_moves, txt_time, txt_stage;
    engine::Ref<engine::GameObject> BtnRetry;
    engine::Ref<UserProfile> userProfile;
    // The gameplay screen (and the home screen), handed in by the scene builder.
    std::shared_ptr<ScreenNavigation> navigation;

    void Awake() override;
    void Start() override;

    static void Active();
    // Bound to the popup's show event.
    void SetData();
    void OnNext();
    void OnRetry();
    static void Deactive(); // the back key: as next

private:
    void FindServices();
};
