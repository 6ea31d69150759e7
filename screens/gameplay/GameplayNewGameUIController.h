#pragma once
// The new-game panel over the board: random deal, replay (the same deal from its first card) and
// quit. While it is open the play clock stands still; showing it twice counts once.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "screens/common/OverlapHold.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

class GameplayNewGameUIController : public engine::Cloneable<GameplayNewGameUIController> {
public:
    // A decoration that twinkles while the panel is open.
    engine::Ref<engine::ui::Image> DailyChallengeImage;
    std::shared_ptr<const engine::Sprite> sprDailyChallengeDecorated_1;
    std::shared_ptr<const engine::Sprite> sprDailyChallengeDecorated_2;
    bool isReverse = false;
    bool isFirstTimeOpenLevelSelectionScene = true;
    static inline bool isShown = false;

    void Awake() override;
    void OnEnable() override;

    void Show();
    void Hide();
    void OnRandomDeal();
    void OnSelectStage();
    void OnReplay();
    void OnQuit();

private:
    engine::Routine Twinkle();
    OverlapHold overlap_; // this panel's one count of the driver's OverlapPlayingCount
};
