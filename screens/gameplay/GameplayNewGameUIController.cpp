/*
 * Opens and closes the panel and passes its choices to the gameplay driver. Each choice calls Hide
 * before the driver's action, so the panel's overlap count is given back before a new deal, a
 * replay or a quit begins. The driver is looked up at each press; without one the panel just
 * closes.
 */
#include "screens/gameplay/GameplayNewGameUIController.h"

#include "screens/gameplay/GameplayScreenNavigation.h"
#include "engine/core/GameObject.h"
#include "screens/gameplay/GameplaySceneController.h"
#include "table/effects/Sounds.h"
#include "toolkit/base/Locator.h"

namespace {
GameplaySceneController* Driver() { return CoreGame::Locator<GameplaySceneController>::Instance(); }

void Click() {
    if (Sounds* sounds = Sounds::Instance()) Sounds::Play(sounds->Btn_Clicked);
}
} // namespace

void GameplayNewGameUIController::Awake() { CoreGame::Locator<GameplayNewGameUIController>::Set(this); }

void GameplayNewGameUIController::OnEnable() { StartCoroutine(Twinkle()); }

engine::Routine GameplayNewGameUIController::Twinkle() {
    for (;;) {
        co_await engine::Seconds{0.5f};
        // `isReverse` starts false, so the second sprite shows after 0.5 s, the first after 1 s,
        // and so on. The flag flips even without an image.
        if (DailyChallengeImage)
            DailyChallengeImage->sprite = isReverse ? sprDailyChallengeDecorated_1 : sprDailyChallengeDecorated_2;
        isReverse = !isReverse;
    }
}

void GameplayNewGameUIController::Show() {
    isShown = true;
    transform().SetAsLastSibling();
    gameObject().SetActive(true);
    // Counted once however often it is shown, so one close lets the clock run again.
    overlap_.Take(GameplayScreenNavigation::Registered());
    Click();
}

// Also plays the click sound, so the handlers that call it need none of their own.
void GameplayNewGameUIController::Hide() {
    isShown = false;
    gameObject().SetActive(false);
    overlap_.Release();
    Click();
}

void GameplayNewGameUIController::OnRandomDeal() {
    Hide();
    if (GameplaySceneController* driver = Driver()) driver->RandomDeal();
}

void GameplayNewGameUIController::OnSelectStage() { Hide(); }

void GameplayNewGameUIController::OnReplay() {
    // Static, so the ad is requested even when no driver is registered; it comes before the panel
    // closes and the deal restarts.
    GameplaySceneController::ShowInterstitial();
    Hide();
    if (GameplaySceneController* driver = Driver()) driver->RetryGameplay();
}

void GameplayNewGameUIController::OnQuit() {
    Hide();
    if (GameplaySceneController* driver = Driver()) driver->QuitGame();
}
