#include "screens/popups/PopupYouWinStage.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/store/Prefs.h"
#include "screens/levels/LevelStageManager.h"
#include "screens/popups/PopupAnimation.h"
#include "screens/popups/WinPopups.h"
#include "screens/profile/UserProfile.h"
#include "services/server/UserData.h"
#include "toolkit/base/Locator.h"

namespace {

using Solitaire::Scripts::User_Profile::LeaderboardId;

} // namespace

void PopupYouWinStage::Awake() { CoreGame::Locator<PopupYouWinStage>::Set(this); }

void PopupYouWinStage::Start() { FindServices(); }

void PopupYouWinStage::FindServices() {
    if (!userProfile) userProfile = CoreGame::Locator<UserProfile>::Instance();
}

void PopupYouWinStage::Active() {
    OpenWinPopup(LeaderboardId::solitaire_best_score_stage, [] {
        PopupYouWinStage* popup = CoreGame::Locator<PopupYouWinStage>::Instance();
        if (popup && popup->popup) popup->popup->show(false, &PopupYouWinStage::Deactive);
    });
}

void PopupYouWinStage::SetData() {
    FindServices();
    int stage = userProfile ? userProfile->CurrentPlayingStage() : 0;
    if (BtnRetry) BtnRetry->SetActive(stage < kRetryBelowStage);

    // The stage just won: the level selected, which is the progress less one only when the
    // stage won was the furthest (an earlier stage won again leaves the progress where it was).
    int won = LevelStageManager::StageProgress() - 1;
    if (LevelStageManager* levels = LevelStageManager::Instance())
        won = levels->currentPageSelect * LevelData::kLevelsPerPage + levels->cureentLevelSelect() + 1;
    if (txt_stage) txt_stage->text = "STAGE " + std::to_string(won);

    const float t = ShowMovesAndTime(ScreenNavigation::Of(navigation).Gameplay(), txt_moves.Get(), txt_time.Get());

    int stars = LevelData::StarsByTime(t);
    for (size_t i = 0; i < Stars.size(); ++i) {
        bool lit = static_cast<int>(i) < stars;
        if (Stars[i]) Stars[i]->color = lit ? engine::Color{1, 1, 1, 1} : engine::Color{0, 0, 0, 1};
    }
}

void PopupYouWinStage::OnNext() {
    FindServices();
    engine::Ref<UserProfile> profile = userProfile;
    HideForNextGame(popup.Get(), navigation, {}, [profile] {
        if (profile && profile->CurrentPlayingStage() < kLastStage)
            if (LevelStageManager* levels = LevelStageManager::Instance()) levels->nextlv();
    });
}

void PopupYouWinStage::OnRetry() {
    FindServices();
    engine::Ref<UserProfile> profile = userProfile;
    HideForNextGame(popup.Get(), navigation, [profile] {
        // Finishing the game already moved the stage being played on to the next one, while the
        // level selection stays on the stage just won: step back so the retry deals that stage and
        // the two stay together. Retry only shows below stage 300, where the index always moved.
        if (profile) {
            int stage = profile->CurrentPlayingStage();
            if (stage > 0 && stage < kRetryBelowStage) profile->SetCurrentPlayingStage(stage - 1);
        }
    });
}

void PopupYouWinStage::Deactive() {
    if (PopupYouWinStage* self = CoreGame::Locator<PopupYouWinStage>::Instance()) self->OnNext();
}
