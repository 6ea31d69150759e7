#pragma once
// The result panel of a finished game: the stars earned, then gold and experience counted up
// through a row of bonuses, one row after another; a tap shows everything at once.
// Nothing in the game uses it yet.

#include <array>
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Animator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"
#include "screens/gameplay/GameplayFinishInfo.h"
#include "toolkit/base/TweenActionS.h"

class GameplayFinishController : public engine::Cloneable<GameplayFinishController> {
public:
    // The result of one game.
    using Info = GameplayFinishInfo;

    // The bonus rows in the order the reveal shows them.
    enum Row { TimeRow, StreakRow, ThreeCardDrawRow, ComboExpRow, ExpRow, CardDeckRow, CollectionRow, RowCount };

    // Scene data.
    engine::Ref<engine::ui::Text> ModeText, GoldText, ExpText, TimeText, StepText, ScoreText;
    std::array<engine::Ref<engine::ui::Text>, RowCount> BonusTexts;  // each row's "+N"
    engine::Ref<engine::ui::RectTransform> Star_1, Star_2, Star_3;
    std::array<engine::Ref<engine::ui::Animator>, RowCount> RowAnimators;
    engine::Ref<engine::ui::Animator> X2ButtonAnimator, OKButtonAnimator;
    engine::Ref<engine::ui::Animator> GoldAnimator, ExpAnimator;

    engine::ui::UIEvent<> OnOKButton;
    int32_t CurrentGold = 0;
    int32_t CurrentExp = 0;
    bool FastView = true;
    bool IsAnimationDone = false;
    bool OKClicked = false;

    static constexpr float kStarX3 = 304.6f;  // outer stars of three
    static constexpr float kStarX2 = 176.8f;  // the two stars of two

    // Which stars show and where, by GameplayTopController::numberOfStar.
    void UpdateStarUI(const Info& info);
    // Pops the panel in (ease-out-back) or out (ease-in-back) in 0.16 s, then runs `done`.
    void ShowEffect(bool show, std::function<void()> done);
    // Counts gold to the score and experience to GameRewardExp, then reveals the bonus rows one by
    // one, each counting its bonus on; the buttons come last.
    void Animate(const Info& info, int GameRewardExp, int TimeBonusGold, int StreakBonusGold,
                 int ThreeCardDrawBonusGold, int CardDeckBonusGold, int CardDeckBonusExp, int ComboExpBonus,
                 int CardDeckCollectionBonusGold);
    // Skips the reveal: only once, and only while it is still running.
    void FastViewButtonClicked();
    void AnimateGoldTo(int target, float duration);
    void AnimateExpTo(int target, float duration);
    // Lays this panel over `other`: same size and place, scale 1.
    void ClonePosition(const engine::ui::RectTransform& other);

    void X2ButtonClicked();
    void X2Success() {}
    void OKButtonClicked() {}
    void Init() {}
    void ShowAdsByMode() {}
    void UpdateModeText() {}

private:
    struct CountUp {
        engine::Ref<TweenActionS> tween;
        uint32_t generation = 0;  // a replaced count-up writes nothing more
    };
    void CountTo(CountUp& count, int32_t& number, engine::Ref<engine::ui::Text> label,
                 engine::Ref<engine::ui::Animator> animator, int target, float duration);
    void ShowRow(Row row, bool show);
    void ShowButtons(bool show);

    CountUp gold_, exp_;
    std::function<void()> fastViewAction_;
};
