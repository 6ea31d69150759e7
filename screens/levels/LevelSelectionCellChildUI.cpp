/*
 * Shows one level as a cell and turns a click into a started stage. InitData ties the cell to a
 * level record and settles the unlock flags in the level data, while the star and isUnlock setters
 * change only what the cell itself holds and shows. A click goes through StartOrAsk, whose
 * callback selects the level in LevelStageManager, starts the stage and hides the panel.
 */
#include "screens/levels/LevelSelectionCellChildUI.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/common/ScreenSound.h"
#include "screens/levels/LevelStageManager.h"

namespace {
constexpr int kPerPage = LevelData::kLevelsPerPage;
}

void LevelSelectionCellChildUI::Start() {
    if (btnChild && clickListener_ == 0) clickListener_ = btnChild->onClick.AddListener([this] { OnclickStage(); });
}

void LevelSelectionCellChildUI::InitData(int _page, int _lv, LevelSelectionCellChildData& data) {
    level = _lv;
    stage = _page;
    data.level = _page * kPerPage + _lv;
    data.stage = _page;
    if (txtLevel) txtLevel->text = std::to_string(data.level + 1);

    LevelStageManager* manager = LevelStageManager::Instance();
    LevelData* levels = manager ? manager->levelData.get() : nullptr;
    // The level after a starred one is playable whichever page was bound first.
    if (levels && !data.isUnlock) {
        // Position 0 looks back to position 19 of the page before. On page 0 that asks for page
        // -1, which Cell answers with null.
        const LevelSelectionCellChildData* before =
            _lv > 0 ? levels->Cell(_page, _lv - 1) : levels->Cell(_page - 1, kPerPage - 1);
        if (before && before->star > 0) data.isUnlock = true;
    }
    // The lock is applied first: star() unlocks a starred cell even when its record is locked, and
    // the other order would lock it again.
    isUnlock(data.isUnlock);
    star(data.star);

    if (star_ > 0 && levels) {
        // Only the next level's record changes here; its cell shows this when it is bound.
        LevelSelectionCellChildData* next = _lv + 1 < kPerPage ? levels->Cell(_page, _lv + 1) : levels->Cell(_page + 1, 0);
        if (next) next->isUnlock = true;
        else if (_lv + 1 >= kPerPage) engine::Log::Error("chơi hết 300 màn");
    }
}

void LevelSelectionCellChildUI::star(int value) {
    star_ = value;
    if (value > 0) isUnlock(true);
    // A count of 5 lights no star, yet it has already unlocked the cell above.
    const int lit = value >= 1 && value <= 3 ? value : 0;
    for (size_t i = 0; i < stars.size(); ++i)
        if (stars[i]) stars[i]->sprite = static_cast<int>(i) < lit ? starOn : starOff;
}

void LevelSelectionCellChildUI::isUnlock(bool value) {
    isUnlock_ = value;
    if (background) background->sprite = value ? stageOn : stageOff;
    if (btnChild) btnChild->SetInteractable(value);
    if (txtLevel) txtLevel->color = value ? txtOn : txtOff;
}

void LevelSelectionCellChildUI::OnclickStage() {
    LevelStageManager* manager = LevelStageManager::Instance();
    if (!manager) return;
    const int index = stage * kPerPage + level;
    PlayScreenSound(&Sounds::Btn_Clicked);
    // The callback may run later, once the player agrees, so it keeps the index by value and
    // checks the cell and the manager again.
    engine::Ref<LevelSelectionCellChildUI> self = this;
    manager->Navigation().Gameplay().StartOrAsk(GameMode::STAGE, index, [self, index] {
        LevelStageManager* manager = LevelStageManager::Instance();
        if (!self || !manager) return;
        // The page goes first because the position setter builds the caption from both.
        manager->currentPageSelect = self->stage;
        manager->cureentLevelSelect(self->level);
        GameplayNavigation& gameplay = manager->Navigation().Gameplay();
        gameplay.PlayStage(index);
        manager->hide();
        gameplay.SetModeCaption("STAGE " + std::to_string(index + 1));
        if (manager->levelData) manager->levelData->modegame = 0;
    });
}
