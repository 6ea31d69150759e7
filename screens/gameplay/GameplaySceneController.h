#pragma once
// The gameplay screen driver: it owns the board of the game on screen, decides for every request
// to play whether to resume the saved game ("SGP") or to deal a new one, keeps the saved game in
// step with the board, retries and quits games, shows the clock, moves and score, offers
// auto-complete and forwards hint, undo, reshuffle and auto-complete to the board. The board calls
// back at three points (SetButtonInteract, ResetUI, UpdateScore) and reads OverlapPlayingCount,
// isHasAnim, SolitairePrefab, StopEffectWinButtonObject and CanvasUI. The members stand below in
// one section a seam, each written in a file of its own beside this one.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/common/GameMode.h"
#include "screens/common/ScreenNavigation.h"
#include "screens/gameplay/GameplayFinishInfo.h"
#include "table/model/SolitairePlayingSaveData.h"

namespace engine {
class Camera;
namespace ui {
class Canvas;
}
} // namespace engine
class SolitaireGameplayController;
class SolitairePlayingData;
class GameplayPivotController;
class GameplayTimeController;
class SolitaireGameplayStepController;
class GameplayBottomButtonsController;
class UserProfile;
class GameSettingsManager;
namespace CoreGame {
class IAdmobService;
}

class GameplaySceneController : public engine::Cloneable<GameplaySceneController> {
public:
    enum class GameStatus { None = 0, Home = 1, Solitaire = 2, Result = 3 };

    // --- Run-wide state (stored modes are read from the preferences on first use) ---
    static GameMode Mode();
    static void SetMode(GameMode mode);
    static GameMode LastMode();
    static void SetLastMode(GameMode mode);
    static bool isMiniGame();
    static void SetisMiniGame(int32_t value);
    static GameStatus status();
    static void Setstatus(GameStatus value);
    static inline std::function<void(GameStatus, GameStatus)> OnScreenSwitch = [](GameStatus, GameStatus) {};
    // Set while SetButtonInteract(false) has locked the buttons; touch takes no new touch then.
    static bool isHasAnim;
    static inline bool GameplayStarted = false;
    // Forget the cached stored values (tests start each case from the preferences).
    static void ResetStatics();

    // --- Scene data ---
    engine::Ref<SolitaireGameplayController> SolitairePrefab; // the board template, hidden
    engine::Ref<engine::Transform> SolitaireView;              // parent of the boards
    engine::Ref<engine::Transform> TableuClamp;
    engine::Ref<GameplayPivotController> Pivot;
    engine::Ref<GameplayTimeController> TimeUI;
    engine::Ref<SolitaireGameplayStepController> StepUI;
    engine::Ref<GameplayBottomButtonsController> BottomButtons;
    engine::Ref<engine::ui::Text> txtScore;
    engine::Ref<engine::ui::Image> imageBackgound;
    engine::Ref<engine::ui::Text> txtTypeGame; // mode caption, written by home and level selection
    engine::Ref<engine::ui::Button> NewGameButtonObject;
    engine::Ref<engine::ui::Button> HintButtonObject;
    engine::Ref<engine::ui::Button> UndoButtonObject;
    engine::Ref<engine::ui::Button> SettingButtonObject;
    engine::Ref<engine::ui::Button> BackButtonObject;
    engine::Ref<engine::ui::Button> ShuffleButtonObject; // the reshuffle, locked like the others
    engine::Ref<engine::GameObject> StopEffectWinButtonObject; // the win-skip button
    engine::Ref<engine::ui::Image> HintButtonImage;             // shows SprBtnHint or SprBtnAuto
    std::shared_ptr<const engine::Sprite> SprBtnHint;
    std::shared_ptr<const engine::Sprite> SprBtnAuto;
    // The hint button's caption, which names what its image shows (TxtBtnHint or TxtBtnAuto).
    engine::Ref<engine::ui::Text> HintButtonCaption;
    std::string TxtBtnHint;
    std::string TxtBtnAuto;
    engine::Ref<engine::GameObject> CanvasUI;
    engine::Ref<engine::GameObject> SceneEventSystem;
    engine::Ref<engine::Camera> SceneCamera;
    std::vector<engine::Ref<engine::ui::Canvas>> SceneCanvases;
    // Kept for the layout; nothing is drawn through them.
    engine::Ref<engine::GameObject> Canvasmain;
    engine::Ref<engine::ui::Text> stageTextBottom;
    engine::Ref<engine::ui::Text> gameScore;
    // Opens the in-game settings panel (continue, retry, quit); the settings button's binding.
    std::function<void()> OpenSettings;

    // --- State ---
    engine::Ref<SolitaireGameplayController> SolitaireGameplay; // the board on screen
    int StandardDifficulity = 1;
    bool Started = false;
    std::function<void()> StartPivotFunction = [] {};
    // Panels open over the board; the play clock runs only while this is 0 or below.
    int32_t OverlapPlayingCount = 0;
    bool isNeededShowAds = false;
    int lastTime = 0;
    bool AutoCompleteNotificating = false;
    engine::Ref<UserProfile> userProfile;
    engine::Ref<GameplaySceneController> gameplaySceneController;
    engine::Ref<GameSettingsManager> gameSettingsManager;
    // The home screen, reached through the navigation the scene builder hands in.
    std::shared_ptr<ScreenNavigation> navigation;

    // --- Screen life and the board on screen (GameplaySceneController.cpp) ---
    void Awake() override;
    void Start() override;
    void OnApplicationFocus(bool focus) override;
    // The one-time start: resumes a valid unfinished saved game or stays on the home screen.
    void StartGame();
    void GameplayStart() { StartGame(); }
    // A board for the deal or game in `record`, built through FromSaveData.
    void GenerateBoard(const SolitairePlayingSaveData& record);
    // A board for `game` (a resumed game comes checked from ReadSavedGame).
    void GenerateBoard(std::unique_ptr<SolitairePlayingData> game);
    // The game on the board on screen, or none.
    SolitairePlayingData* Game() const;
    // An interstitial from the ads service, when one is loaded.
    static void ShowInterstitial();

    // --- Mode and flow: starting, retrying and leaving games (GameplaySceneFlow.cpp) ---
    void PlayGame(int level);
    // Runs `start` at once, or once the player agrees when it would replace the saved game.
    void StartOrAsk(GameMode mode, int level, std::function<void()> start);
    // Scene data: asks before the saved game is replaced, and runs the action on a yes.
    std::function<void(std::function<void()> start)> AskBeforeReplacing;
    // A classic game (home's classic button, the daily calendar); the action is not used.
    void StartMiniGameplay(std::function<void(const GameplayFinishInfo&)> unused = {});
    // Stage `level` (0-based, page * 20 + cell).
    void TapToPlay(int level);
    void PlayFromSave(int level);
    // A new deal; level -1 asks for one that is not a stage.
    void GenerateNewGameplay(bool replayMusic, int level);
    // The game on screen again from its first card.
    void RetryGameplay();
    // A new shuffled classic deal, whatever the mode was.
    void RandomDeal();
    // Stores the game on screen and leaves it: to level selection in STAGE mode, else home (then
    // FinishDone runs). Without a board nothing happens.
    void QuitGame(std::function<void()> FinishDone = {});
    void OnBack();
    void OpenLevelSelectionScene();
    // Level selection left for home: the stage board kept behind it goes.
    void LeaveLevelSelection();
    // A result popup left without a next game: back where the game came from, level selection
    // for a stage, else home. Nothing is stored; the won game is over.
    void LeaveResult();
    void SetOnGameFinishDelegate();

    // --- Deals: the saved game and the decks (GameplaySceneDeals.cpp) ---
    // Stored deals, kept for tools; the game deals its own.
    struct StageFile {
        bool IsSolved = false;
        int move = 0;
        std::string cards;
    };
    std::vector<StageFile> easyStages, normalStages, hardStages, unsolvedStages;
    // The text resource of the stored deals: lines of "yes|no a moves a deal", as the deal tool
    // writes them.
    static constexpr const char* kStoredDeals = "Stage Level/Draw1";
    // Sorts the deals of the stored-deal text into the lists above by their solution's length.
    void ReadFileStage();
    // A random stored deal for `stage`'s difficulty band; empty when that list has none.
    std::string GetStage(int stage);

    // --- Results: the end of a won game (GameplaySceneResults.cpp) ---
    void OnSolitaireCompletedListener();
    void SetupGameFinish(bool win);
    void FinishAGame(bool win);
    // Whether the stage being played is one replayed from level selection (below the furthest
    // stage reached) rather than the next one.
    bool IsPlayingInLevelSelection();
    static int CalculateStarByTime(float time);
    // The next game from a result or lose popup.
    void NewGameplayButton();
    // The win-skip button: the game finishes at once, the cascade stops.
    void OnStopEffectWin();
    void ClearAllNotifications() {}

    // --- The clock: play time, moves and score (GameplaySceneClock.cpp) ---
    // Every frame: the clock label and the timed interstitial.
    void Update() override;
    // Called by the board after every move.
    void UpdateScore(long score);

    // --- The bars: buttons, the auto-complete offer, forwarding (GameplaySceneBars.cpp) ---
    // Called by the board: locks (false) or unlocks the buttons; ResetUI also refreshes them.
    void SetButtonInteract(bool isInteract);
    void ResetUI(bool isInteract);
    bool Hint();
    bool Undo();
    bool Shuffle();
    void AutoPlay();
    void SettingButton();
    bool IsSolitaireGameplayReady() const;
    void RightHand(bool right);
    void UpdateUndoButton();
    void UpdateAutoButton();
    void ShowAutoplayNotification(bool show);
    void SetStageTextBottom() {}
    void UpdateComboUI() {}
    bool IsSolitaireGameplayAutoplay() const { return false; }
    // The home screen's buttons without the bottom bar.
    void ShowHomeScene();
    void ShowAllGameplay();
    // Shows or hides the game's own canvases above the felt (the second and third).
    void SetSolitaireCanvasActive(bool active);

private:
    HomeNavigation& Home() const { return ScreenNavigation::Of(navigation).Home(); }
    // The ads of the start-up root, or none.
    static CoreGame::IAdmobService* Ads();
    static std::string ModeCaption(GameMode mode, int stage);
    // The game stored under "SGP", rebuilt and checked once, when it is a valid unfinished game.
    static std::unique_ptr<SolitairePlayingData> ReadSavedGame();
    // The deck of a new deal for `level` (-1: not a stage), by mode and stage progress.
    static std::vector<SolitairePlayingSaveData::CardInfo> NewDeck(int level, int draw);
    // Whether a game of `mode` at `level` started through PlayGame would deal over the unfinished
    // saved game rather than resume it.
    bool WouldReplaceSavedGame(GameMode mode, int level) const;
    void SaveGame();
    void DestroyBoard();
    // Home or the game, through the pivot.
    void ShowScreen(GameStatus value);
    void RunPivotAtEndOfFrame();
    int DrawCount() const;
    // Home again, the board on screen gone.
    void ReturnHome();
    void PlayDealSound();
    engine::Routine RestoreMusicAfterRetry();
    engine::Routine FinishAfterCascade();
    void RefreshLabels();
    void SetBottomBar(bool shown);
    void SetHomeButtons(bool shown);
    // The hint button as the hint, or as the finish of an auto-completable game.
    void ShowHintButtonFace(bool autoComplete);
};
