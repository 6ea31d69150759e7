// The gameplay screen driver, the end of a won game: the win cascade, the stars and the stage
// progress, the saved game emptied, the result popup of the mode, and the next game from it.
#include "screens/gameplay/GameplaySceneController.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/store/Prefs.h"
#include "screens/common/ScorePush.h"
#include "screens/levels/LevelStageManager.h"
#include "screens/popups/PopupYouWinClassic.h"
#include "screens/popups/PopupYouWinStage.h"
#include "screens/profile/UserProfile.h"
#include "services/ads/IAdmobService.h"
#include "services/server/LeaderboardId.h"
#include "table/SolitairePref.h"
#include "table/board/SolitaireGameplayController.h"
#include "table/effects/SfxSolitaireManager.h"
#include "table/model/SolitairePlayingData.h"
#include "toolkit/base/Locator.h"

void GameplaySceneController::OnSolitaireCompletedListener() {
    SolitaireGameplayController* board = SolitaireGameplay.Get();
    if (!board) return;
    SetBottomBar(false);
    Setstatus(GameStatus::Result);
    board->HideAllMask();
    // The cascade's end and the win skip may both report; the game is finished once.
    engine::Ref<GameplaySceneController> self = this;
    auto done = std::make_shared<bool>(false);
    board->AnimateFinish([self, done] {
        if (*done || !self) return;
        *done = true;
        Setstatus(GameStatus::Result);
        self->StartCoroutine(self->FinishAfterCascade());
    });
}

engine::Routine GameplaySceneController::FinishAfterCascade() {
    co_await engine::SecondsRealtime{1.2f};
    ClearAllNotifications();
    SetupGameFinish(true);
}

void GameplaySceneController::SetupGameFinish(bool win) {
    Setstatus(GameStatus::Result);
    FinishAGame(win);
    if (SolitaireGameplayController* board = SolitaireGameplay.Get()) board->gameObject().SetActive(false);
    SetBottomBar(false);
    SolitairePref::Data.value(std::string());
    engine::Prefs::Current().Save();
    if (userProfile) userProfile->SaveGamePlayData(false);
    // The result popup of the mode; without one (a scene without popups) the bottom bar comes
    // back, so a new game can start.
    if (Mode() == GameMode::STAGE) {
        if (CoreGame::Locator<PopupYouWinStage>::Instance()) PopupYouWinStage::Active();
        else SetBottomBar(true);
    } else {
        if (CoreGame::Locator<PopupYouWinClassic>::Instance()) PopupYouWinClassic::Active();
        else SetBottomBar(true);
    }
}

void GameplaySceneController::FinishAGame(bool win) {
    if (!win || Mode() != GameMode::STAGE) return;
    SolitairePlayingData* game = Game();
    int stars = CalculateStarByTime(game ? game->Time : 0.0f);
    if (!userProfile) return;
    if (IsPlayingInLevelSelection())
        userProfile->UpdateStarByLevelList(userProfile->CurrentPlayingStage(), stars);
    else if (LevelStageManager* stages = LevelStageManager::Instance())
        stages->SetStarForLevel(stars);
    if (userProfile->CurrentPlayingStage() < 1500)
        userProfile->SetCurrentPlayingStage(userProfile->CurrentPlayingStage() + 1);
}

bool GameplaySceneController::IsPlayingInLevelSelection() {
    return userProfile && userProfile->CurrentPlayingStage() < userProfile->GetCurrentStage();
}

int GameplaySceneController::CalculateStarByTime(float time) { return LevelData::StarsByTime(time); }

void GameplaySceneController::NewGameplayButton() {
    int stage = userProfile ? userProfile->CurrentPlayingStage() : -1;
    GenerateNewGameplay(false, stage);
    SetBottomBar(true);
    if (CoreGame::IAdmobService* ads = Ads()) ads->ShowRewardedAd(nullptr);
    PushOnePoint(Solitaire::Scripts::User_Profile::LeaderboardId::none);
}

void GameplaySceneController::OnStopEffectWin() {
    SolitaireGameplayController* board = SolitaireGameplay.Get();
    if (board) {
        std::function<void()> finish = std::exchange(board->OnFinishAction, nullptr);
        if (finish) finish();
    }
    if (StopEffectWinButtonObject) StopEffectWinButtonObject->SetActive(false);
    SfxSolitaireManager::StopEffectCard();
}
