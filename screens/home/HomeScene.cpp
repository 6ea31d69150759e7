/*
 * Runs the home screen: it fills in the stage count and welcome line at start, then turns button
 * presses into calls on the other screens. Those screens are looked up at the moment of use, and a
 * missing one is skipped. Starting a classic game is the longest path, because the gameplay driver
 * may hold the start back until the player has answered.
 */
#include "screens/home/HomeScene.h"

#include <exception>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/os/Os.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Text.h"
#include "screens/common/GameMode.h"
#include "screens/settings/GameSettingsManager.h"
#include "screens/daily/DailyManager.h"
#include "screens/gameplay/GameplaySceneController.h"
#include "screens/levels/LevelStageManager.h"
#include "screens/popups/PopupQuitGame.h"
#include "screens/common/ScreenServices.h"
#include "screens/common/ScreenSound.h"
#include "services/server/UserData.h"
#include "toolkit/base/Locator.h"

using Script::KestrinModule::Scripts::UserInfo;

void HomeScene::Awake() { CoreGame::Locator<HomeScene>::Set(this); }

void HomeScene::Start() { StartCoroutine(StartHome()); }

// What needs no account comes first, so the banner and stage number appear even when the account
// is missing or its read fails. Each early return after that also skips the welcome line and the
// daily challenge.
engine::Routine HomeScene::StartHome() {
    gameplaySceneController = CoreGame::Locator<GameplaySceneController>::Instance();
    gameSettingsManager = CoreGame::Locator<GameSettingsManager>::Instance();
    ShowBannerAd();
    // One more than the starred stages: 7 starred gives 8. SetStageText may then raise it by one
    // more before showing it.
    if (LevelData* levels = Levels()) levels->TotalLvUnlock = 1 + levels->StarredCount();
    SetStageText();

    auto* account = AccountService();
    if (!account) co_return;
    std::shared_ptr<UserInfo> info;
    // An exception from the awaited read ends the routine here with a warning; user stays unset.
    try {
        info = co_await account->GetUserInfo();
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("home: account read failed: ") + e.what());
        co_return;
    }
    if (!info) co_return;
    user = *info;
    ShowWelcome(user->displayName);
    // Not over a game resumed at start.
    GameplaySceneController* gameplay = CoreGame::Locator<GameplaySceneController>::Instance();
    // The driver is looked up afresh because it may have appeared or gone during the wait for the
    // account, so the field filled at the start could be out of date.
    if (!gameplay || !gameplay->SolitaireGameplay) OnDailyChallenge();
}

void HomeScene::ShowWelcome(const std::string& name) {
    if (userName) userName->text = "Welcome " + name;
}

LevelData* HomeScene::Levels() {
    LevelStageManager* stages = LevelStageManager::Instance();
    return stages ? stages->levelData.get() : nullptr;
}

void HomeScene::OnClassic() { PlayClassic(nullptr); }

void HomeScene::PlayClassic(std::function<void()> started) {
    PlayScreenSound(&Sounds::Btn_Clicked);
    auto* gameplay = CoreGame::Locator<GameplaySceneController>::Instance();
    engine::Ref<HomeScene> self = this;
    // This may run well after the press, once a question is answered, so it checks that the home
    // screen still exists and finds the driver again. Nothing in it happens if the start is
    // refused, so the mode and caption of the current game stay as they were.
    auto start = [self, started] {
        if (!self) return;
        engine::Prefs::Current().SetInt("firstClasicc", 1);
        // The mode must be CLASSIC before StartMiniGameplay deals the game under it.
        GameplaySceneController::SetMode(GameMode::CLASSIC);
        if (auto* driver = CoreGame::Locator<GameplaySceneController>::Instance()) {
            driver->StartMiniGameplay();
            if (driver->txtTypeGame) driver->txtTypeGame->text = "CLASSIC";
        }
        if (LevelData* levels = self->Levels()) levels->modegame = 1;
        if (started) started();
    };
    // Without a driver the start runs directly: the preference and mode are still set and started
    // is still called, but no deal is made.
    if (gameplay) gameplay->StartOrAsk(GameMode::CLASSIC, 1, std::move(start));
    else start();
}

// The buttons are hidden only in a branch that opens level selection. If neither the driver nor
// the stage manager exists, they stay, so the player keeps a way on.
void HomeScene::OnStage() {
    if (auto* gameplay = CoreGame::Locator<GameplaySceneController>::Instance()) {
        SetGroupControlButtonStatus(false);
        gameplay->OpenLevelSelectionScene();
    } else if (LevelStageManager* stages = LevelStageManager::Instance()) {
        SetGroupControlButtonStatus(false);
        stages->show();
    }
    PlayScreenSound(&Sounds::Btn_Clicked);
}

void HomeScene::OnSetting() {
    PlayScreenSound(&Sounds::Btn_Clicked);
    if (GameSettingsManager* settings = CoreGame::Locator<GameSettingsManager>::Instance()) settings->OpenSetting();
}

void HomeScene::OnMoreGame() {
    PlayScreenSound(&Sounds::Btn_Clicked);
    if (more_game_link.empty()) {
        engine::Log::Warning("More Games: no store link is set (maker_store_link), nothing to open");
        return;
    }
    engine::os::OpenURL(more_game_link);
}

void HomeScene::OnQuit() { PopupQuitGame::Active(); }

void HomeScene::OnDailyChallenge() {
    if (DailyManager* daily = DailyManager::Instance()) daily->ShowDailyChallenge();
}

void HomeScene::ShowLeaderboard() {
    PlayScreenSound(&Sounds::Btn_Clicked);
    Solitaire::Scripts::User_Profile::UserData().ShowLeaderBoard();
}

// The account's name is known only once StartHome has read it; before that, an empty input leaves
// the label as it is. A typed name is shown bare, without the "Welcome " in front.
void HomeScene::SetUsername(const std::string& inputstring) {
    if (inputstring.empty()) {
        if (user) ShowWelcome(user->displayName);
        return;
    }
    if (auto* account = AccountService()) account->UpdateDisplayName(inputstring);
    if (userName) userName->text = inputstring;
}

void HomeScene::showInter() { engine::Log::Info(" jorv.keld showInter "); }

void HomeScene::SetGroupControlButtonStatus(bool active) {
    if (groupControlButton) groupControlButton->SetActive(active);
}

// The shown number closes in on currentlv by one per call and never passes it by this step: with 8
// unlocked and currentlv 10, the calls show 9, then 10, then stay at 10.
void HomeScene::SetStageText() {
    LevelData* levels = Levels();
    if (!levels) return;
    if (levels->TotalLvUnlock < levels->currentlv) ++levels->TotalLvUnlock;  // one step a call
    if (stageText) stageText->text = std::to_string(levels->TotalLvUnlock);
}
