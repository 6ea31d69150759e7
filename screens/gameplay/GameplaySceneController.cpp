#include "screens/gameplay/GameplaySceneController.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/store/Prefs.h"
#include "screens/daily/DailyManager.h"
#include "screens/settings/GameSettingsManager.h"
#include "screens/gameplay/GameplayBottomButtonsController.h"
#include "screens/gameplay/GameplayPivotController.h"
#include "screens/gameplay/GameplayTimeController.h"
#include "screens/levels/LevelStageManager.h"
#include "screens/popups/PopupAutoComplete.h"
#include "screens/popups/PopupYouWinClassic.h"
#include "screens/popups/PopupYouWinStage.h"
#include "screens/common/ScorePush.h"
#include "screens/gameplay/SolitaireGameplayStepController.h"
#include "screens/profile/UserProfile.h"
#include "services/server/LeaderboardId.h"
#include "services/root/MainModule.h"
#include "services/server/UserData.h"
#include "table/SolitairePref.h"
#include "table/board/SolitaireGameplayController.h"
#include "table/effects/SfxSolitaireManager.h"
#include "table/effects/Sounds.h"
#include "table/model/SolitairePlayingData.h"
#include "table/model/SolitaireRandom.h"
#include "table/host/AllCardAndBg.h"
#include "table/views/SolitaireGameplayMoveAnimationFunction.h"
#include "toolkit/FuncStr.h"
#include "toolkit/base/FuncGORoutines.h"
#include "toolkit/base/Locator.h"

using Script::KestrinModule::Scripts::MainModule;

bool GameplaySceneController::isHasAnim = false;

namespace {

constexpr const char* kModeKey = "GameMode";
constexpr const char* kLastModeKey = "LastGameMode";
constexpr const char* kMiniGameKey = "isMiniGame";
constexpr const char* kFirstTimePlayKey = "first_time_play";
constexpr float kTimedAdSeconds = 600.0f;

GameMode mode_ = GameMode::NONE;
GameMode lastMode_ = GameMode::NONE;
int32_t miniGame_ = -1;
GameplaySceneController::GameStatus status_ = GameplaySceneController::GameStatus::None;

// A stored mode outside the enumeration reads as the default, STAGE.
GameMode LoadMode(const char* key) {
    int32_t v = engine::Prefs::Current().GetInt(key, 0);
    return v >= 0 && v <= 3 ? static_cast<GameMode>(v) : GameMode::STAGE;
}

void StoreInt(const char* key, int32_t value) { engine::Prefs::Current().SetInt(key, value); }

void Play(Sounds::Clip Sounds::*clip) {
    if (Sounds* sounds = Sounds::Instance()) Sounds::Play(sounds->*clip);
}

CoreGame::IAdmobService* Ads() {
    MainModule* root = MainModule::Instance();
    return root ? root->AdmobService() : nullptr;
}

void ShowButton(const engine::Ref<engine::ui::Button>& button, bool interactable) {
    if (button) button->interactable = interactable;
}

std::string ModeCaption(GameMode mode, int stage) {
    if (mode == GameMode::STAGE) return "STAGE " + std::to_string(stage + 1);
    return "CLASSIC";
}

} // namespace

// --- Run-wide state ---

GameMode GameplaySceneController::Mode() {
    if (mode_ == GameMode::NONE) mode_ = LoadMode(kModeKey);
    return mode_;
}

void GameplaySceneController::SetMode(GameMode mode) {
    mode_ = mode;
    StoreInt(kModeKey, static_cast<int32_t>(mode));
}

GameMode GameplaySceneController::LastMode() {
    if (lastMode_ == GameMode::NONE) lastMode_ = LoadMode(kLastModeKey);
    return lastMode_;
}

void GameplaySceneController::SetLastMode(GameMode mode) {
    lastMode_ = mode;
    StoreInt(kLastModeKey, static_cast<int32_t>(mode));
}

bool GameplaySceneController::isMiniGame() {
    if (miniGame_ == -1) miniGame_ = engine::Prefs::Current().GetInt(kMiniGameKey, 0);
    return miniGame_ == 1;
}

void GameplaySceneController::SetisMiniGame(int32_t value) {
    miniGame_ = value;
    StoreInt(kMiniGameKey, value);
}

GameplaySceneController::GameStatus GameplaySceneController::status() { return status_; }

void GameplaySceneController::Setstatus(GameStatus value) {
    GameStatus old = status_;
    status_ = value;
    if (OnScreenSwitch) OnScreenSwitch(old, value);
}

void GameplaySceneController::ResetStatics() {
    mode_ = GameMode::NONE;
    lastMode_ = GameMode::NONE;
    miniGame_ = -1;
    status_ = GameStatus::None;
    isHasAnim = false;
    GameplayStarted = false;
}

// --- Saved game and deals ---

std::unique_ptr<SolitairePlayingData> GameplaySceneController::ReadSavedGame() {
    std::optional<std::string> line = SolitairePref::Data.value();
    if (!line || line->empty()) return nullptr;
    std::optional<SolitairePlayingSaveData> record = SolitairePlayingSaveData::FromString(*line);
    if (!record) {
        engine::Log::Warning("saved game unreadable, not resumed");
        return nullptr;
    }
    // The one place a saved game is rebuilt and checked; the board takes this game as it is.
    std::unique_ptr<SolitairePlayingData> game = SolitairePlayingData::FromSaveData(*record);
    if (!game) {
        engine::Log::Warning("saved game is not a playable game, not resumed");
        return nullptr;
    }
    if (game->isCompleted()) return nullptr;
    return game;
}

std::vector<SolitairePlayingSaveData::CardInfo> GameplaySceneController::NewDeck(int level, int draw) {
    std::vector<SolitaireCardInfo> deck;
    if (level == -1 || isMiniGame()) {
        deck = SolitairePlayingData::NewCardListRandomShuffle();
    } else {
        // The stage progress decides, not the level picked.
        int n = LevelStageManager::StageProgress() + 1;
        if (n <= 20) {
            deck = SolitairePlayingData::NewRandomCardListAccurated(draw, 0.5f);
        } else if (n <= 150) {
            deck = SolitairePlayingData::NewCardListRandomShuffle();
        } else {
            deck = SolitairePlayingData::NewCardList();
            std::vector<std::pair<float, size_t>> keys;
            SolitaireRandom& random = SolitaireRandom::Default();
            for (size_t i = 0; i < deck.size(); ++i) keys.emplace_back(random.Value01(), i);
            std::stable_sort(keys.begin(), keys.end(), [](auto& a, auto& b) { return a.first < b.first; });
            std::vector<SolitaireCardInfo> sorted;
            for (auto& [key, index] : keys) sorted.push_back(deck[index]);
            deck = std::move(sorted);
        }
    }
    std::vector<SolitairePlayingSaveData::CardInfo> cards;
    for (const SolitaireCardInfo& card : deck) cards.push_back({card.ValueNumber(), card.TypeNumber()});
    return cards;
}

SolitairePlayingData* GameplaySceneController::Game() const {
    SolitaireGameplayController* board = SolitaireGameplay.Get();
    return board ? board->Data.get() : nullptr;
}

void GameplaySceneController::SaveGame() {
    if (SolitairePlayingData* game = Game())
        SolitairePref::Data.value(SolitairePlayingSaveData::ToString(game->CloneSaveData()));
}

// --- Screen life ---

void GameplaySceneController::Awake() { CoreGame::Locator<GameplaySceneController>::Set(this); }

void GameplaySceneController::Start() {
    userProfile = CoreGame::Locator<UserProfile>::Instance();
    gameplaySceneController = CoreGame::Locator<GameplaySceneController>::Instance();
    gameSettingsManager = CoreGame::Locator<GameSettingsManager>::Instance();
    StartGame();
    StartPivotFunction();
    StartPivotFunction = [] {};
    SolitairePlayingData* game = Game();
    if (txtScore) txtScore->text = "Score " + std::to_string(game ? game->Score : 0);
    AllCardAndBg* sprites = AllCardAndBg::Instance();
    if (imageBackgound && sprites && userProfile)
        if (auto sprite = sprites->GetBackGround(userProfile->InUseBackground())) imageBackgound->sprite = sprite;
}

void GameplaySceneController::StartGame() {
    if (Started) return;
    StandardDifficulity = DrawCount();
    engine::Log::Info("start game " + std::to_string(StandardDifficulity));
    Started = true;
    if (!userProfile) userProfile = CoreGame::Locator<UserProfile>::Instance();
    if (SolitairePrefab) SolitairePrefab->gameObject().SetActive(false);
    if (SolitaireView) SolitaireView->gameObject().SetActive(true);
    if (CanvasUI) CanvasUI->SetActive(true);

    // Beside the home screen the gameplay scene draws through the home screen's camera.
    if (Home().HomeCanvas()) {
        if (SceneEventSystem) engine::Destroy(SceneEventSystem.Get());
        if (SceneCamera) engine::Destroy(&SceneCamera->gameObject());
    }

    std::unique_ptr<SolitairePlayingData> saved = ReadSavedGame();
    if (!saved) {
        SetBottomBar(false);
        StartPivotFunction = [this] { ShowScreen(GameStatus::Home); };
    } else {
        SetOnGameFinishDelegate();
        GenerateBoard(std::move(saved));
        ResetUI(true);
        SetHomeButtons(false);
        SetBottomBar(true);
        // Nothing else names the resumed game's mode on screen.
        int stage = userProfile ? userProfile->CurrentPlayingStage() : -1;
        bool isStage = Mode() == GameMode::STAGE && stage >= 0;
        if (txtTypeGame) txtTypeGame->text = ModeCaption(isStage ? GameMode::STAGE : GameMode::CLASSIC, stage);
        StartPivotFunction = [this] { ShowScreen(GameStatus::Solitaire); };
    }
    RunPivotAtEndOfFrame();
}

void GameplaySceneController::RunPivotAtEndOfFrame() {
    engine::Ref<GameplaySceneController> self = this;
    StartCoroutine(FuncGO::JumpEndFrame(
        [self] {
            if (!self) return;
            auto action = std::exchange(self->StartPivotFunction, [] {});
            if (action) action();
        },
        1));
}

void GameplaySceneController::OnApplicationFocus(bool focus) {
    if (!focus && userProfile) userProfile->SaveGamePlayData(true);
}

int GameplaySceneController::DrawCount() const { return GameSettingsManager::Is1Card() ? 1 : 3; }

void GameplaySceneController::SetBottomBar(bool shown) {
    if (!BottomButtons) return;
    if (shown) BottomButtons->Show(0.0f);
    else BottomButtons->Hide(0.0f);
}

void GameplaySceneController::ShowScreen(GameStatus value) {
    if (!Pivot) return Setstatus(value);
    if (value == GameStatus::Home) Pivot->SetToHome(false);
    else Pivot->SetToSolitaire(false);
}

void GameplaySceneController::SetHomeButtons(bool shown) {
    Home().SetGroupControlButtonStatus(shown);
}

void GameplaySceneController::ShowInterstitial() {
    if (CoreGame::IAdmobService* ads = Ads()) ads->ShowInterstitialAd();
}

void GameplaySceneController::DestroyBoard() {
    if (SolitaireGameplayController* board = SolitaireGameplay.Get()) {
        // Gone at the end of the frame; it must not be drawn or heard from before then.
        board->gameObject().SetActive(false);
        engine::Destroy(&board->gameObject());
    }
    SolitaireGameplay = nullptr;
}

// --- Starting games ---

void GameplaySceneController::PlayGame(int level) {
    StandardDifficulity = DrawCount();
    SetBottomBar(true);
    SetHomeButtons(false);
    ShowScreen(GameStatus::Solitaire);

    GameMode old = LastMode();
    SetLastMode(Mode());
    if (Mode() == GameMode::CLASSIC) {
        if (old == GameMode::CLASSIC) PlayFromSave(level);
        else GenerateNewGameplay(false, level);
        return;
    }
    DestroyBoard();
    int current = userProfile ? userProfile->CurrentPlayingStage() : -1;
    if (level == current) PlayFromSave(level);
    else GenerateNewGameplay(false, level);
}

bool GameplaySceneController::WouldReplaceSavedGame(GameMode mode, int level) const {
    std::unique_ptr<SolitairePlayingData> saved = ReadSavedGame();
    if (!saved || saved->isCompleted()) return false;
    if (mode == GameMode::CLASSIC) return LastMode() != GameMode::CLASSIC;
    return level != (userProfile ? userProfile->CurrentPlayingStage() : -1);
}

void GameplaySceneController::StartOrAsk(GameMode mode, int level, std::function<void()> start) {
    if (!start) return;
    if (AskBeforeReplacing && WouldReplaceSavedGame(mode, level)) AskBeforeReplacing(std::move(start));
    else start();
}

void GameplaySceneController::StartMiniGameplay(std::function<void(const GameplayFinishInfo&)>) {
    SetisMiniGame(1);
    PlayGame(1);
}

void GameplaySceneController::TapToPlay(int level) {
    SetisMiniGame(0);
    PlayGame(level);
}

void GameplaySceneController::PlayFromSave(int level) {
    std::unique_ptr<SolitairePlayingData> saved = ReadSavedGame();
    int stage = Mode() == GameMode::STAGE ? level : -1;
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
    StartPivotFunction = [this] { ShowScreen(GameStatus::Solitaire); };
    RunPivotAtEndOfFrame();
}

void GameplaySceneController::GenerateNewGameplay(bool, int level) {
    // A new deal is never the day's challenge: a calendar click flags its game after it starts.
    DailyManager::LeaveDailyChallenge(Home());
    ShowScreen(GameStatus::Solitaire);
    StandardDifficulity = DrawCount();
    ShowInterstitial();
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
    ResetUI(false);
    PlayDealSound();
}

void GameplaySceneController::GenerateBoard(const SolitairePlayingSaveData& record) {
    std::unique_ptr<SolitairePlayingData> game = SolitairePlayingData::FromSaveData(record);
    if (!game) {
        engine::Log::Error("gameplay: a deal that is not a game");
        return;
    }
    GenerateBoard(std::move(game));
}

void GameplaySceneController::GenerateBoard(std::unique_ptr<SolitairePlayingData> game) {
    engine::Prefs& prefs = engine::Prefs::Current();
    if (prefs.GetInt(kFirstTimePlayKey, 0) == 0) prefs.SetInt(kFirstTimePlayKey, 1);
    SetStageTextBottom();
    if (!SolitairePrefab) {
        engine::Log::Error("gameplay: no board template");
        return;
    }

    engine::Transform* parent = SolitaireView ? SolitaireView.Get() : SolitairePrefab->transform().parent();
    SolitaireGameplayController* board = engine::Instantiate(*SolitairePrefab, parent);
    SolitaireGameplay = board;
    board->gameObject().tag = "SolitairePrefab";
    if (parent == SolitairePrefab->transform().parent())
        board->transform().SetSiblingIndex(SolitairePrefab->transform().GetSiblingIndex());
    board->ClampTableu = TableuClamp;

    engine::Ref<SolitaireGameplayController> boardRef = board;
    engine::Ref<GameplaySceneController> self = this;
    board->OnCardStatusChanged.AddListener([self, boardRef] {
        if (!self || !boardRef || self->SolitaireGameplay.Get() != boardRef.Get()) return;
        self->SaveGame();
        self->UpdateAutoButton();
        self->UpdateUndoButton();
        if (self->StepUI && boardRef->Data) self->StepUI->SetStep(static_cast<int>(boardRef->Data->Moves.size()));
        // An undo restores the score of the move now last; the board reports scores only for moves.
        if (boardRef->Data) self->UpdateScore(boardRef->Data->Score);
    });

    board->gameObject().SetActive(true);
    board->Init(std::move(game));

    StartCoroutine(FuncGO::WaitCoroutine(
        [self] { return !self || !self->Pivot || !self->Pivot->moveAction; },
        [boardRef] {
            if (boardRef) boardRef->Distribute();
        }));

    // The end of a won game runs once per board.
    auto fired = std::make_shared<bool>(false);
    board->OnSolitaireCompleted.AddListener([self, boardRef, fired] {
        if (*fired || !self || self->SolitaireGameplay.Get() != boardRef.Get()) return;
        *fired = true;
        self->OnSolitaireCompletedListener();
    });

    RefreshLabels();
    isNeededShowAds = false;
}

void GameplaySceneController::RefreshLabels() {
    SolitairePlayingData* game = Game();
    if (!game) return;
    if (TimeUI) TimeUI->SetValue(FuncStr::secondToString(game->Time));
    if (StepUI) StepUI->SetStep(static_cast<int>(game->Moves.size()));
    UpdateScore(game->Score);
}

void GameplaySceneController::PlayDealSound() {
    for (int i = 0; i < 20; ++i)
        StartCoroutine(FuncGO::delayCoroutine([] { Play(&Sounds::Card_Slide); }, 0.1f * static_cast<float>(i)));
}

void GameplaySceneController::RetryGameplay() {
    // The deal on screen, else the saved one, else an easy deal.
    std::optional<SolitairePlayingSaveData> record;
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
    SaveGame();
    if (userProfile) userProfile->SaveGamePlayData(false);
    PlayDealSound();
    if (GameSettingsManager::MusicIsOn()) {
        engine::Audio::SetVolume(engine::AudioBus::Music, 0.5f);
        StartCoroutine(RestoreMusicAfterRetry());
    }
}

engine::Routine GameplaySceneController::RestoreMusicAfterRetry() {
    co_await engine::Seconds{2.5f};
    if (GameSettingsManager::MusicIsOn()) engine::Audio::SetVolume(engine::AudioBus::Music, 1.0f);
}

void GameplaySceneController::RandomDeal() {
    if (SolitaireGameplay) SaveGame();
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
    Play(&Sounds::Btn_Clicked);
    // The daily flag goes down; the day's key stays with it.
    std::string dayKey;
    Home().DailyChallenge(&dayKey);
    Home().SetDailyChallenge(false, dayKey);
    QuitGame();
}

void GameplaySceneController::OpenLevelSelectionScene() {
    if (LevelStageManager* stages = LevelStageManager::Instance()) stages->show();
}

void GameplaySceneController::LeaveLevelSelection() { ReturnHome(); }

void GameplaySceneController::LeaveResult() {
    if (Mode() == GameMode::STAGE && LevelStageManager::Instance()) {
        OpenLevelSelectionScene();
        return;
    }
    ReturnHome();
}

void GameplaySceneController::ReturnHome() {
    DestroyBoard();
    if (userProfile) userProfile->SaveGamePlayData(false);
    SetisMiniGame(0);
    SetHomeButtons(true);
    SetBottomBar(false);
    ShowScreen(GameStatus::Home);
}

void GameplaySceneController::SetOnGameFinishDelegate() {
    if (Mode() == GameMode::CLASSIC) SetisMiniGame(1);
    else if (Mode() == GameMode::STAGE) SetisMiniGame(0);
}

// --- End of a won game ---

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

// --- Called by the board ---

void GameplaySceneController::SetButtonInteract(bool isInteract) {
    SolitaireGameplayController* board = SolitaireGameplay.Get();
    if (board && board->AutoplayRunning) return;
    isHasAnim = !isInteract;
    for (auto* button :
         {&NewGameButtonObject, &HintButtonObject, &SettingButtonObject, &BackButtonObject, &ShuffleButtonObject})
        ShowButton(*button, isInteract);
    SolitairePlayingData* game = Game();
    ShowButton(UndoButtonObject, isInteract && game && !game->Moves.empty());
}

void GameplaySceneController::ResetUI(bool isInteract) {
    SetButtonInteract(isInteract);
    ShowHintButtonFace(false);
    lastTime = 0;
    engine::Ref<GameplaySceneController> self = this;
    StartCoroutine(FuncGO::delayCoroutine(
        [self] {
            if (self) self->UpdateAutoButton();
        },
        0.1f));
}

void GameplaySceneController::UpdateScore(long score) {
    if (txtScore) txtScore->text = "Score " + std::to_string(score);
}

// --- Every frame: the clock and the timed interstitial ---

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

// --- Buttons and forwarding ---

void GameplaySceneController::UpdateUndoButton() {
    SolitaireGameplayController* board = SolitaireGameplay.Get();
    if (board && board->AutoplayRunning) return;
    SolitairePlayingData* game = Game();
    ShowButton(UndoButtonObject, game && !game->Moves.empty());
}

void GameplaySceneController::UpdateAutoButton() {
    bool show = false;
    SolitaireGameplayController* board = SolitaireGameplay.Get();
    if (board && !board->AutoplayRunning) {
        SolitairePlayingData* game = board->Data.get();
        show = game && game->isAutocompleable() && !game->isCompleted();
        board->ComboCount = !show;
    }
    ShowAutoplayNotification(show);
}

void GameplaySceneController::ShowAutoplayNotification(bool show) {
    if (show == AutoCompleteNotificating) return;
    AutoCompleteNotificating = show;
    if (show) PopupAutoComplete::Active();
    ShowHintButtonFace(show);
}

void GameplaySceneController::ShowHintButtonFace(bool autoComplete) {
    const std::shared_ptr<const engine::Sprite>& sprite = autoComplete ? SprBtnAuto : SprBtnHint;
    if (HintButtonImage && sprite) HintButtonImage->sprite = sprite;
    const std::string& caption = autoComplete ? TxtBtnAuto : TxtBtnHint;
    if (HintButtonCaption && !caption.empty()) HintButtonCaption->text = caption;
}

void GameplaySceneController::AutoPlay() {
    SolitaireGameplayController* board = SolitaireGameplay.Get();
    if (!board || board->AutoplayRunning) return;
    UpdateAutoButton();
    for (auto* button : {&NewGameButtonObject, &HintButtonObject, &UndoButtonObject, &SettingButtonObject,
                         &BackButtonObject, &ShuffleButtonObject})
        ShowButton(*button, false);
    if (StopEffectWinButtonObject) StopEffectWinButtonObject->SetActive(false);
    engine::Ref<GameplaySceneController> self = this;
    board->Autoplay([self] {
        if (self) self->ResetUI(false);
    });
}

bool GameplaySceneController::Hint() {
    if (AutoCompleteNotificating) {
        Play(&Sounds::Btn_Lock);
        return false;
    }
    SolitaireGameplayController* board = SolitaireGameplay.Get();
    return board && board->Hint();
}

bool GameplaySceneController::Undo() {
    SolitaireGameplayController* board = SolitaireGameplay.Get();
    if (AutoCompleteNotificating || !board || !board->Undo()) {
        Play(&Sounds::Btn_Lock);
        return false;
    }
    Play(&Sounds::Card_Undo);
    return true;
}

bool GameplaySceneController::Shuffle() {
    if (AutoCompleteNotificating) {
        Play(&Sounds::Btn_Lock);
        return false;
    }
    SolitaireGameplayController* board = SolitaireGameplay.Get();
    if (!board || !board->Shuffle()) return false;
    int n = std::min(SolitaireGameplayController::shuffleCardsAvailable, 4);
    if (n <= 0) n = 1;
    for (int i = 0; i < n; ++i)
        StartCoroutine(FuncGO::delayCoroutine([] { Play(&Sounds::Card_Shuffle); }, 0.25f * static_cast<float>(i)));
    return true;
}

void GameplaySceneController::SettingButton() {
    if (!IsSolitaireGameplayReady()) return;
    if (!gameSettingsManager) gameSettingsManager = CoreGame::Locator<GameSettingsManager>::Instance();
    if (gameSettingsManager) gameSettingsManager->OpenSetting();
    Play(&Sounds::Btn_Clicked);
}

bool GameplaySceneController::IsSolitaireGameplayReady() const {
    SolitaireGameplayController* board = SolitaireGameplay.Get();
    return !board || !board->isInBusy();
}

void GameplaySceneController::RightHand(bool right) {
    SolitaireGameplayController* board = SolitaireGameplay.Get();
    if (!board) return;
    board->RightHand(right);
    if (board->anim) board->anim->SwitchHand();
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

void GameplaySceneController::ShowHomeScene() {
    SetBottomBar(false);
    SetHomeButtons(true);
    ShowScreen(GameStatus::Home);
}

void GameplaySceneController::ShowAllGameplay() { SetBottomBar(true); }

void GameplaySceneController::SetSolitaireCanvasActive(bool active) {
    for (size_t i = 1; i < SceneCanvases.size() && i < 3; ++i)
        if (SceneCanvases[i]) SceneCanvases[i]->gameObject().SetActive(active);
}

void GameplaySceneController::ReadFileStage() {
    easyStages.clear();
    normalStages.clear();
    hardStages.clear();
    unsolvedStages.clear();
    std::vector<std::string_view> lines;
    const std::shared_ptr<const std::string> stored = engine::Resources<std::string>::Load(kStoredDeals);
    if (!stored) {
        engine::Log::Warning(std::string("no stored deals: ") + kStoredDeals);
        return;
    }
    std::string_view text = *stored;
    for (size_t at = 0;;) {
        const size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
        if (end == std::string_view::npos) break;
        at = end + 1;
    }
    lines.pop_back(); // the list ends with a newline: its last piece is no deal
    for (std::string_view line : lines) {
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::vector<std::string_view> fields;
        for (size_t at = 0;;) {
            const size_t end = line.find('a', at);
            fields.push_back(line.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
            if (end == std::string_view::npos) break;
            at = end + 1;
        }
        StageFile deal;
        const auto [ptr, ec] =
            fields.size() >= 3 ? std::from_chars(fields[1].data(), fields[1].data() + fields[1].size(), deal.move)
                               : std::from_chars_result{nullptr, std::errc::invalid_argument};
        if (ec != std::errc{} || ptr != fields[1].data() + fields[1].size()) {
            engine::Log::Warning("stored deal skipped: " + std::string(line));
            continue;
        }
        deal.IsSolved = fields[0] == "yes";
        deal.cards = std::string(fields[2]);
        if (!deal.IsSolved) unsolvedStages.push_back(std::move(deal));
        else if (deal.move < 100) easyStages.push_back(std::move(deal));
        else if (deal.move < 180) normalStages.push_back(std::move(deal));
        else if (deal.move < 200) hardStages.push_back(std::move(deal));
    }
}

std::string GameplaySceneController::GetStage(int stage) {
    // Bands of stage numbers: below 100 easy, below 200 normal, below 400 hard, then unsolved.
    const std::vector<StageFile>& list = stage < 100   ? easyStages
                                         : stage < 200 ? normalStages
                                         : stage < 400 ? hardStages
                                                       : unsolvedStages;
    if (list.empty()) return {};
    return list[static_cast<size_t>(SolitaireRandom::Default().Range(0, static_cast<int>(list.size())))].cards;
}
