// The gameplay screen driver's life: the run-wide mode and flags, the screen's start (the saved
// game resumed or the home screen), the board on screen and its building. The rest of the class
// lives beside this file by seam: GameplaySceneFlow.cpp (starting, retrying and leaving games),
// GameplaySceneDeals.cpp (the saved game and the decks), GameplaySceneResults.cpp (the end of a
// won game), GameplaySceneClock.cpp (the clock and the labels), GameplaySceneBars.cpp (the bars,
// their buttons and what they forward to the board).
#include "screens/gameplay/GameplaySceneController.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/store/Prefs.h"
#include "screens/gameplay/GameplayPivotController.h"
#include "screens/gameplay/SolitaireGameplayStepController.h"
#include "screens/profile/UserProfile.h"
#include "screens/settings/GameSettingsManager.h"
#include "services/root/MainModule.h"
#include "table/SolitairePref.h"
#include "table/board/SolitaireGameplayController.h"
#include "table/host/AllCardAndBg.h"
#include "table/model/SolitairePlayingData.h"
#include "toolkit/base/FuncGORoutines.h"
#include "toolkit/base/Locator.h"

// Caches the run's mode, mini-game flag and screen status in file-local variables; the stored ones
// are read from the preferences at first use and written back on each set. StartGame runs once,
// builds a board from the saved game or turns to home, and leaves the screen switch in
// StartPivotFunction, which Start runs at once or the end of the frame picks up. GenerateBoard
// copies the template, attaches listeners and hands the game to the board, whose card changes are
// then saved through SaveGame. A further board needs DestroyBoard first.
bool GameplaySceneController::isHasAnim = false;

namespace {

constexpr const char* kModeKey = "GameMode";
constexpr const char* kLastModeKey = "LastGameMode";
constexpr const char* kMiniGameKey = "isMiniGame";
constexpr const char* kFirstTimePlayKey = "first_time_play";

GameMode mode_ = GameMode::NONE;
GameMode lastMode_ = GameMode::NONE;
// -1 means not read yet; isMiniGame then asks the preferences.
int32_t miniGame_ = -1;
GameplaySceneController::GameStatus status_ = GameplaySceneController::GameStatus::None;

// A stored mode outside the enumeration reads as the default, STAGE.
GameMode LoadMode(const char* key) {
    // A missing key gives 0. A stored 3 is cast as it is, while 4 or -1 falls back to STAGE.
    int32_t v = engine::Prefs::Current().GetInt(key, 0);
    return v >= 0 && v <= 3 ? static_cast<GameMode>(v) : GameMode::STAGE;
}

void StoreInt(const char* key, int32_t value) { engine::Prefs::Current().SetInt(key, value); }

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
    // Exactly 1 counts as a mini game; a missing key was read as 0 and gives false.
    return miniGame_ == 1;
}

void GameplaySceneController::SetisMiniGame(int32_t value) {
    miniGame_ = value;
    StoreInt(kMiniGameKey, value);
}

GameplaySceneController::GameStatus GameplaySceneController::status() { return status_; }

void GameplaySceneController::Setstatus(GameStatus value) {
    // Kept before the assignment so the listener gets both values. status() already returns the
    // new one while the listener runs, and setting an unchanged value notifies too.
    GameStatus old = status_;
    status_ = value;
    if (OnScreenSwitch) OnScreenSwitch(old, value);
}

void GameplaySceneController::ResetStatics() {
    // Assigned directly, not through the setters, so the preferences keep their values and
    // OnScreenSwitch is not called.
    mode_ = GameMode::NONE;
    lastMode_ = GameMode::NONE;
    miniGame_ = -1;
    status_ = GameStatus::None;
    isHasAnim = false;
    GameplayStarted = false;
}

// --- Screen life ---

void GameplaySceneController::Awake() { CoreGame::Locator<GameplaySceneController>::Set(this); }

void GameplaySceneController::Start() {
    userProfile = CoreGame::Locator<UserProfile>::Instance();
    gameplaySceneController = CoreGame::Locator<GameplaySceneController>::Instance();
    gameSettingsManager = CoreGame::Locator<GameSettingsManager>::Instance();
    StartGame();
    // Switches the screen now instead of at the end of the frame. The no-op put in its place keeps
    // the call queued by StartGame from switching a second time.
    StartPivotFunction();
    StartPivotFunction = [] {};
    SolitairePlayingData* game = Game();
    if (txtScore) txtScore->text = "Score " + std::to_string(game ? game->Score : 0);
    AllCardAndBg* sprites = AllCardAndBg::Instance();
    if (imageBackgound && sprites && userProfile)
        if (auto sprite = sprites->GetBackGround(userProfile->InUseBackground())) imageBackgound->sprite = sprite;
}

void GameplaySceneController::StartGame() {
    // GameplayStart and Start both lead here; the flag keeps the second call from building another
    // board over the first.
    if (Started) return;
    StandardDifficulity = DrawCount();
    engine::Log::Info("start game " + std::to_string(StandardDifficulity));
    Started = true;
    // Start fills this in, but GameplayStart can get here before Start has run.
    if (!userProfile) userProfile = CoreGame::Locator<UserProfile>::Instance();
    if (SolitairePrefab) SolitairePrefab->gameObject().SetActive(false);
    if (SolitaireView) SolitaireView->gameObject().SetActive(true);
    if (CanvasUI) CanvasUI->SetActive(true);

    // Beside the home screen the gameplay scene draws through the home screen's camera.
    if (Home().HomeCanvas()) {
        if (SceneEventSystem) engine::Destroy(SceneEventSystem.Get());
        if (SceneCamera) engine::Destroy(&SceneCamera->gameObject());
    }

    // Null covers an empty slot, an unreadable record and a finished game alike; all of them lead
    // to home.
    std::unique_ptr<SolitairePlayingData> saved = ReadSavedGame();
    if (!saved) {
        SetBottomBar(false);
        StartPivotFunction = [this] { ShowScreen(GameStatus::Home); };
    } else {
        // Sets the mini-game flag from the stored mode, which the resumed game would otherwise
        // inherit from the last run.
        SetOnGameFinishDelegate();
        GenerateBoard(std::move(saved));
        ResetUI(true);
        SetHomeButtons(false);
        SetBottomBar(true);
        // Nothing else names the resumed game's mode on screen.
        int stage = userProfile ? userProfile->CurrentPlayingStage() : -1;
        // STAGE mode without a stage number is captioned as classic: stage 0 gives "STAGE 1",
        // stage -1 gives "CLASSIC".
        bool isStage = Mode() == GameMode::STAGE && stage >= 0;
        if (txtTypeGame) txtTypeGame->text = ModeCaption(isStage ? GameMode::STAGE : GameMode::CLASSIC, stage);
        StartPivotFunction = [this] { ShowScreen(GameStatus::Solitaire); };
    }
    RunPivotAtEndOfFrame();
}

void GameplaySceneController::RunPivotAtEndOfFrame() {
    // The controller may be gone when the coroutine lands, so the callback holds a Ref and tests
    // it instead of using a bare this.
    engine::Ref<GameplaySceneController> self = this;
    StartCoroutine(FuncGO::JumpEndFrame(
        [self] {
            if (!self) return;
            // Taken out before it runs: an action that sets a new StartPivotFunction keeps it, and
            // when several calls are queued the later ones find the no-op.
            auto action = std::exchange(self->StartPivotFunction, [] {});
            if (action) action();
        },
        1));
}

void GameplaySceneController::OnApplicationFocus(bool focus) {
    if (!focus && userProfile) userProfile->SaveGamePlayData(true);
}

// The card setting as a number, used both as the draw count for building a deck and as the
// Difficulity of a new record.
int GameplaySceneController::DrawCount() const { return GameSettingsManager::Is1Card() ? 1 : 3; }

void GameplaySceneController::ShowScreen(GameStatus value) {
    // Without a pivot only the status changes. With one, the switch is left to the pivot, and
    // every value other than Home shows the game.
    if (!Pivot) return Setstatus(value);
    if (value == GameStatus::Home) Pivot->SetToHome(false);
    else Pivot->SetToSolitaire(false);
}

CoreGame::IAdmobService* GameplaySceneController::Ads() {
    Script::KestrinModule::Scripts::MainModule* root = Script::KestrinModule::Scripts::MainModule::Instance();
    return root ? root->AdmobService() : nullptr;
}

void GameplaySceneController::ShowInterstitial() {
    if (CoreGame::IAdmobService* ads = Ads()) ads->ShowInterstitialAd();
}

std::string GameplaySceneController::ModeCaption(GameMode mode, int stage) {
    // Stages count from 0 inside and from 1 on screen, so stage 4 reads "STAGE 5". Other modes
    // ignore the number.
    if (mode == GameMode::STAGE) return "STAGE " + std::to_string(stage + 1);
    return "CLASSIC";
}

// --- The board on screen ---

SolitairePlayingData* GameplaySceneController::Game() const {
    // The pointer is borrowed from the board and must not be kept across DestroyBoard.
    SolitaireGameplayController* board = SolitaireGameplay.Get();
    return board ? board->Data.get() : nullptr;
}

void GameplaySceneController::SaveGame() {
    // Without a board nothing is written, so the stored game stays as it was. Callers must
    // therefore save before they destroy the board.
    if (SolitairePlayingData* game = Game())
        SolitairePref::Data.value(SolitairePlayingSaveData::ToString(game->CloneSaveData()));
}

void GameplaySceneController::DestroyBoard() {
    if (SolitaireGameplayController* board = SolitaireGameplay.Get()) {
        // Gone at the end of the frame; it must not be drawn or heard from before then.
        board->gameObject().SetActive(false);
        engine::Destroy(&board->gameObject());
    }
    // Cleared at once, though the object lives to the end of the frame: Game() gives null from
    // here on, and the old board's listeners fail their identity check.
    SolitaireGameplay = nullptr;
}

void GameplaySceneController::GenerateBoard(const SolitairePlayingSaveData& record) {
    std::unique_ptr<SolitairePlayingData> game = SolitairePlayingData::FromSaveData(record);
    // No board is made for a rejected record. Callers that have already destroyed the old one are
    // then left without a board, and their SaveGame does nothing.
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

    // Without a view the copy goes beside the template. Whenever both share a parent, the copy
    // also takes the template's sibling index, to keep its place among the siblings.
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
        // A replaced board can still report until the end of its last frame. Without the
        // comparison it would save and label the new board's game on its behalf.
        if (!self || !boardRef || self->SolitaireGameplay.Get() != boardRef.Get()) return;
        self->SaveGame();
        self->UpdateAutoButton();
        self->UpdateUndoButton();
        // The step shown is the length of the move list, so it follows whatever the list holds
        // after the change.
        if (self->StepUI && boardRef->Data) self->StepUI->SetStep(static_cast<int>(boardRef->Data->Moves.size()));
        // An undo restores the score of the move now last; the board reports scores only for moves.
        if (boardRef->Data) self->UpdateScore(boardRef->Data->Score);
    });

    // SolitaireGameplay and the card listener are set before this point, so a card change reported
    // during Init would already be saved and shown.
    board->gameObject().SetActive(true);
    board->Init(std::move(game));

    // Distribute waits until the pivot holds no moveAction, so cards are not dealt while it is
    // set. A missing pivot or a controller that is gone ends the wait at once.
    StartCoroutine(FuncGO::WaitCoroutine(
        [self] { return !self || !self->Pivot || !self->Pivot->moveAction; },
        [boardRef] {
            if (boardRef) boardRef->Distribute();
        }));

    // The end of a won game runs once per board.
    auto fired = std::make_shared<bool>(false);
    // The flag is shared on the heap so that copies of this listener see the same value. It goes
    // up before the handler runs, which also stops a second report arriving from within it.
    board->OnSolitaireCompleted.AddListener([self, boardRef, fired] {
        if (*fired || !self || self->SolitaireGameplay.Get() != boardRef.Get()) return;
        *fired = true;
        self->OnSolitaireCompletedListener();
    });

    RefreshLabels();
    isNeededShowAds = false;
}
