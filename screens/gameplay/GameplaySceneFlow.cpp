// The gameplay screen driver, mode and flow: every request to play resumes the saved game or
// deals a new one; retries, random deals, quitting and the ways back home.
#include "screens/gameplay/GameplaySceneController.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "screens/common/ScreenSound.h"
#include "screens/daily/DailyManager.h"
#include "screens/levels/LevelStageManager.h"
#include "screens/profile/UserProfile.h"
#include "screens/settings/GameSettingsManager.h"
#include "table/model/SolitairePlayingData.h"
#include "toolkit/base/FuncGORoutines.h"

// Starts, restarts and leaves games around a single saved slot. PlayGame expects the mode and
// mini-game flag to be set already, then compares the last mode or the current stage with the
// request to choose between PlayFromSave and GenerateNewGameplay. New deals and retries replace
// the board and are saved at once, which overwrites the slot. On the way out, QuitGame saves while
// the board still exists, and ReturnHome then destroys it.
void GameplaySceneController::PlayGame(int level) {
    StandardDifficulity = DrawCount();
    SetBottomBar(true);
    SetHomeButtons(false);
    ShowScreen(GameStatus::Solitaire);

    // Read before the next line overwrites it: it tells whether the slot holds a classic game.
    GameMode old = LastMode();
    SetLastMode(Mode());
    if (Mode() == GameMode::CLASSIC) {
        if (old == GameMode::CLASSIC) PlayFromSave(level);
        else GenerateNewGameplay(false, level);
        return;
    }
    DestroyBoard();
    int current = userProfile ? userProfile->CurrentPlayingStage() : -1;
    // With stage 5 in progress, level 5 resumes it and level 6 deals anew over it. Without a
    // profile the current stage is -1, so a real level is dealt new.
    if (level == current) PlayFromSave(level);
    else GenerateNewGameplay(false, level);
}

// Mirrors the choice in PlayGame, so the two must change together. It has to be asked before
// PlayGame, which overwrites LastMode.
bool GameplaySceneController::WouldReplaceSavedGame(GameMode mode, int level) const {
    std::unique_ptr<SolitairePlayingData> saved = ReadSavedGame();
    if (!saved || saved->isCompleted()) return false;
    if (mode == GameMode::CLASSIC) return LastMode() != GameMode::CLASSIC;
    return level != (userProfile ? userProfile->CurrentPlayingStage() : -1);
}

void GameplaySceneController::StartOrAsk(GameMode mode, int level, std::function<void()> start) {
    if (!start) return;
    // Without a question set up, the start runs unasked. Otherwise the action moves into the
    // question and is not run here.
    if (AskBeforeReplacing && WouldReplaceSavedGame(mode, level)) AskBeforeReplacing(std::move(start));
    else start();
}

void GameplaySceneController::StartMiniGameplay(std::function<void(const GameplayFinishInfo&)>) {
    SetisMiniGame(1);
    // In CLASSIC mode the 1 picks nothing: the stage is recorded as -1, and the flag set above
    // makes NewDeck ignore the level.
    PlayGame(1);
}

void GameplaySceneController::TapToPlay(int level) {
    // Cleared first because NewDeck reads the flag; left at 1, a stage would get the plain shuffle
    // whatever the progress.
    SetisMiniGame(0);
    PlayGame(level);
}

void GameplaySceneController::PlayFromSave(int level) {
    std::unique_ptr<SolitairePlayingData> saved = ReadSavedGame();
    int stage = Mode() == GameMode::STAGE ? level : -1;
    // Also the way for a stage that was already won, since ReadSavedGame gives null for a
    // completed game.
    if (!saved) {
        if (userProfile) userProfile->SetCurrentPlayingStage(stage);
        GenerateNewGameplay(false, level);
        return;
    }
    if (userProfile) userProfile->SetCurrentPlayingStage(stage);
    SetOnGameFinishDelegate();
    DestroyBoard();
    GenerateBoard(std::move(saved));
    ResetUI(true);
    SetHomeButtons(false);
    SetBottomBar(true);
    // PlayGame has asked for the game screen before; this asks again at the end of the frame, when
    // the board is in place.
    StartPivotFunction = [this] { ShowScreen(GameStatus::Solitaire); };
    RunPivotAtEndOfFrame();
}

void GameplaySceneController::GenerateNewGameplay(bool, int level) {
    // A new deal is never the day's challenge: a calendar click flags its game after it starts.
    DailyManager::LeaveDailyChallenge(Home());
    ShowScreen(GameStatus::Solitaire);
    StandardDifficulity = DrawCount();
    ShowInterstitial();
    // PlayGame later compares against this number to decide on resuming, so it has to change
    // together with the saved game. Outside STAGE mode it is -1.
    if (userProfile) userProfile->SetCurrentPlayingStage(Mode() == GameMode::STAGE ? level : -1);
    DestroyBoard();

    SolitairePlayingSaveData record;
    record.CardList = NewDeck(level, StandardDifficulity);
    record.Difficulity = StandardDifficulity;
    GenerateBoard(record);
    // Stored at once: the saved game always belongs to the mode and stage just started, so a
    // retry or a restart after a crash brings back this deal, not the one before it.
    SaveGame();
    if (userProfile) userProfile->SaveGamePlayData(false);
    // False locks the buttons for a fresh deal, where a resumed game passes true.
    ResetUI(false);
    PlayDealSound();
}

void GameplaySceneController::PlayDealSound() {
    // Twenty slides 0.1 seconds apart: the first at 0, the last at 1.9 seconds.
    for (int i = 0; i < 20; ++i)
        StartCoroutine(FuncGO::delayCoroutine([] { PlayScreenSound(&Sounds::Card_Slide); }, 0.1f * static_cast<float>(i)));
}

void GameplaySceneController::RetryGameplay() {
    // The deal on screen, else the saved one, else an easy deal.
    std::optional<SolitairePlayingSaveData> record;
    // Copied before DestroyBoard, after which Game() gives null.
    if (SolitairePlayingData* game = Game()) record = game->CloneSaveData();
    DestroyBoard();
    if (!record)
        if (std::unique_ptr<SolitairePlayingData> saved = ReadSavedGame()) record = saved->CloneSaveData();
    StandardDifficulity = DrawCount();
    if (!record) {
        record.emplace();
        for (const SolitaireCardInfo& card : SolitairePlayingData::NewRandomCardListAccurated(StandardDifficulity, 0.5f))
            record->CardList.push_back({card.ValueNumber(), card.TypeNumber()});
        record->Difficulity = StandardDifficulity;
    }
    // Only the played state is cleared. CardList and Difficulity stay, so the same deal returns
    // with its own draw count even when the setting has changed since.
    record->Moves.reset();
    record->Time = 0.0f;
    record->Score = 0;
    record->ComboValue = 0;
    record->ComboIndex = 0;
    record->Combo_C = record->Combo_O1 = record->Combo_M = record->Combo_B = record->Combo_O2 = 0;
    record->Combo_Icon_C = record->Combo_Icon_O1 = record->Combo_Icon_M = record->Combo_Icon_B = record->Combo_Icon_O2 = 0;

    ShowScreen(GameStatus::Solitaire);
    SetBottomBar(true);
    ResetUI(false);
    GenerateBoard(*record);
    // Overwrites the earlier progress in the slot, so leaving now and resuming brings back the
    // fresh deal.
    SaveGame();
    if (userProfile) userProfile->SaveGamePlayData(false);
    PlayDealSound();
    if (GameSettingsManager::MusicIsOn()) {
        // Half volume while the cards are dealt again; the coroutine below raises it after 2.5
        // seconds.
        engine::Audio::SetVolume(engine::AudioBus::Music, 0.5f);
        StartCoroutine(RestoreMusicAfterRetry());
    }
}

engine::Routine GameplaySceneController::RestoreMusicAfterRetry() {
    co_await engine::Seconds{2.5f};
    // Asked again because the music may have been switched off during the wait.
    if (GameSettingsManager::MusicIsOn()) engine::Audio::SetVolume(engine::AudioBus::Music, 1.0f);
}

void GameplaySceneController::RandomDeal() {
    if (SolitaireGameplay) SaveGame();
    // PlayGame is bypassed, so both modes are set here. With LastMode at CLASSIC, the next classic
    // start resumes this deal.
    SetMode(GameMode::CLASSIC);
    SetLastMode(GameMode::CLASSIC);
    SetisMiniGame(1);
    if (txtTypeGame) txtTypeGame->text = ModeCaption(GameMode::CLASSIC, -1);
    SetHomeButtons(false);
    SetBottomBar(true);
    GenerateNewGameplay(false, -1);
}

void GameplaySceneController::QuitGame(std::function<void()> FinishDone) {
    if (!SolitaireGameplay) {
        engine::Log::Warning("quit without a game on screen: nothing to leave");
        return;
    }
    // A daily game left unwon is no longer the day's challenge.
    DailyManager::LeaveDailyChallenge(Home());
    // On this path the board is kept behind level selection and FinishDone is not called.
    // LeaveLevelSelection destroys the board later.
    if (Mode() == GameMode::STAGE && LevelStageManager::Instance()) {
        SaveGame();
        if (userProfile) userProfile->SaveGamePlayData(false);
        OpenLevelSelectionScene();
        return;
    }
    SaveGame();
    ReturnHome();
    if (FinishDone) FinishDone();
}

void GameplaySceneController::OnBack() {
    PlayScreenSound(&Sounds::Btn_Clicked);
    // The daily flag goes down; the day's key stays with it.
    std::string dayKey;
    // Fetches the day's key so that the next call can lower the flag and hand the same key back
    // instead of an empty one.
    Home().DailyChallenge(&dayKey);
    Home().SetDailyChallenge(false, dayKey);
    QuitGame();
}

void GameplaySceneController::OpenLevelSelectionScene() {
    if (LevelStageManager* stages = LevelStageManager::Instance()) stages->show();
}

void GameplaySceneController::LeaveLevelSelection() { ReturnHome(); }

void GameplaySceneController::LeaveResult() {
    // The same fork as in QuitGame but without SaveGame; a stage without a level manager goes
    // home.
    if (Mode() == GameMode::STAGE && LevelStageManager::Instance()) {
        OpenLevelSelectionScene();
        return;
    }
    ReturnHome();
}

// Does not save the game, so a caller that wants to keep it must call SaveGame first.
void GameplaySceneController::ReturnHome() {
    DestroyBoard();
    if (userProfile) userProfile->SaveGamePlayData(false);
    SetisMiniGame(0);
    SetHomeButtons(true);
    SetBottomBar(false);
    ShowScreen(GameStatus::Home);
}

// Attaches no handler, whatever the name says: it only matches the mini-game flag to the mode, and
// modes other than these two leave it alone. The win listener is added in GenerateBoard.
void GameplaySceneController::SetOnGameFinishDelegate() {
    if (Mode() == GameMode::CLASSIC) SetisMiniGame(1);
    else if (Mode() == GameMode::STAGE) SetisMiniGame(0);
}
