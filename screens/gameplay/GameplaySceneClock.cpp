// The gameplay screen driver, the clock: the play time, moves and score on the top bar, and the
// one interstitial a board shows once its game passes 600 s of play.
#include "screens/gameplay/GameplaySceneController.h"

#include <cmath>
#include <string>

#include "screens/gameplay/GameplayTimeController.h"
#include "screens/gameplay/SolitaireGameplayStepController.h"
#include "table/model/SolitairePlayingData.h"
#include "toolkit/FuncStr.h"

namespace {
constexpr float kTimedAdSeconds = 600.0f;
}  // namespace

void GameplaySceneController::Update() {
    SolitairePlayingData* game = Game();
    if (!game) return;
    float t = game->Time;
    if (t > static_cast<float>(lastTime)) {
        if (TimeUI) TimeUI->SetValue(FuncStr::secondToString(t));
        lastTime = static_cast<int>(std::ceil(t));
        if (t > kTimedAdSeconds && !isNeededShowAds) {
            isNeededShowAds = true;
            ShowInterstitial();
        }
    }
}

void GameplaySceneController::RefreshLabels() {
    SolitairePlayingData* game = Game();
    if (!game) return;
    if (TimeUI) TimeUI->SetValue(FuncStr::secondToString(game->Time));
    if (StepUI) StepUI->SetStep(static_cast<int>(game->Moves.size()));
    UpdateScore(game->Score);
}

void GameplaySceneController::UpdateScore(long score) {
    if (txtScore) txtScore->text = "Score " + std::to_string(score);
}
