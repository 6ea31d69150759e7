// The game as built, booted through its loading screen, driven by its own buttons: a stage from
// level selection and back, won games of each mode to their result popup, the settings from home
// and from a game, and the music. Frames worth a look go to the temporary folder (klondike-shots/flow_*.png).

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/scenes/Scenes.h"
#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/os/Clock.h"
#include "engine/render/ImageIO.h"
#include "engine/render/Renderers.h"
#include "engine/render/Viewport.h"
#include "engine/store/Files.h"
#include "engine/store/Prefs.h"
#include "engine/store/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/daily/DailyManager.h"
#include "screens/daily/DayManager.h"
#include "screens/settings/GameSettingsManager.h"
#include "screens/gameplay/GameplayBottomButtonsController.h"
#include "screens/gameplay/GameplaySceneController.h"
#include "screens/home/HomeScene.h"
#include "screens/levels/LevelSelectionCellChildUI.h"
#include "screens/levels/LevelStageManager.h"
#include "screens/levels/PageManager.h"
#include "screens/popups/PopupAnimation.h"
#include "screens/popups/PopupAutoComplete.h"
#include "screens/popups/PopupYouWinClassic.h"
#include "screens/popups/PopupYouWinStage.h"
#include "screens/gameplay/SolitaireGameplaySettingController.h"
#include "screens/profile/UserProfile.h"
#include "tests/screens/AdsWait.h"
#include "services/root/MainModule.h"
#include "services/server/StatsBackend.h"
#include "services/server/StatsService.h"
#include "tests/services/server/RecordingStats.h"
#include "table/SolitairePref.h"
#include "table/board/SolitaireGameplayController.h"
#include "table/model/SolitairePlayingData.h"
#include "table/views/SolitaireGameplayCardController.h"
#include "table/views/SolitaireGameplayCardTileController.h"
#include "table/host/AllCardAndBg.h"
#include "engine/render/SpriteRenderer.h"
#include "toolkit/base/MultipleTouchController.h"
#include "table/board/SolitaireGameplayTouchController.h"
#include "screens/settings/ChoiceCardControl.h"
#include <functional>
#include "tests/engine/store/TempDir.h"
#include "tests/screens/BootGame.h"
#include "tests/screens/HeadlessGame.h"
#include "tests/screens/ShotPath.h"
#include "tests/screens/gameplay/GameplayFixture.h"
#include "toolkit/base/Locator.h"

namespace {

using Record = SolitairePlayingSaveData;
using namespace Solitaire::Scripts::User_Profile;

// Simulated seconds per frame. Step and StepUntil count in this unit, so Step(0.2f) runs four
// frames and Step(8.0f) runs 160.
constexpr float kFrame = 0.05f;

using testsupport::RecordingStats;

// Booting is left to the test body, so a test can first store preferences or install an audio
// device that the game must find at start. SetUp prepares just the data folder, the settings, the
// clock and the sorting layers.
class Flows : public ::testing::Test {
protected:
    void SetUp() override {
        // Backed by a file in the test's own folder, so a test can open a second Prefs on the same
        // path and see what has really reached the disk.
        prefs = std::make_unique<engine::Prefs>(PrefsFile());
        prefs->SetInt("SOUND_STATUS_KEY", 0);
        // Music starts off. TheMusicLoopsWhileTheMusicIsOn relies on this: it expects no music
        // after Boot and takes the first button press to mean on.
        prefs->SetInt("MUSIC_STATUS_KEY", 0);
        previousDataDir = testgame::UseOwn(*prefs, settings, dataDir.path());
        // The launcher goes straight into the game: these flows start past the play hub.
        settings.LoadText(R"({"ads_load_delay_seconds": 0, "launcher_sign_in": "none"})");
        // The daily tests depend on this date: they look for the cell of day 19 and for the key
        // 20250319. Noon local time keeps the day well away from midnight.
        engine::Clock::SetNow(engine::Clock::FromLocal(engine::DateTime{2025, 3, 19, 12, 0, 0}));
        DefineSortingLayers();
    }
    void TearDown() override {
        // The app is destroyed first, while the audio device, the pinned clock and the preferences
        // are still in place for its shutdown. PutBack therefore receives an empty app pointer,
        // along with the data folder that UseOwn returned.
        app.reset();
        engine::Audio::SetDevice(nullptr);
        engine::Clock::SetNow(std::nullopt);
        testgame::PutBack(app, previousDataDir);
    }
    std::filesystem::path PrefsFile() const { return dataDir.path() / "prefs.json"; }

    // Starts the game as the executable does and waits out the loading screen.
    void Boot() {
        headless = testgame::OpenHeadlessApp(app);
        // The statistics service lives with the app.
        auto stats = std::make_unique<RecordingStats>();
        // The backend writes into the fixture's own list. The pointer has to be set here because
        // the next line moves the backend away, after which the test can reach its results through
        // reports alone.
        stats->reports = &reports;
        StatsService::Current().SetBackend(std::move(stats));
        ASSERT_TRUE(testgame::LoadGame());
        Step(8.0f);
        ads_test::WaitForAds(*app);
    }
    void Step(float seconds) {
        // Adding 0.05 repeatedly in floats drifts a little, so the end is pulled in by 1e-4.
        // Otherwise a sum just short of the target could run one frame too many.
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) app->Step(kFrame);
    }
    // The condition is tested before each frame and once more after the last one. A condition that
    // already holds costs no frame, and one that becomes true on the final frame still counts.
    // False means the time ran out.
    template <class F>
    bool StepUntil(F done, float seconds) {
        for (float t = 0; t < seconds; t += kFrame) {
            if (done()) return true;
            app->Step(kFrame);
        }
        return done();
    }
    // The deal (or a move) has landed and the buttons are free again.
    bool Settle() {
        // Board() is tested before isInBusy() because there may be no board yet while a game is
        // starting. The result is false if the board is still moving after ten simulated seconds,
        // so callers assert on it.
        return StepUntil([this] { return !GameplaySceneController::isHasAnim && Board() && !Board()->isInBusy(); }, 10);
    }
    // The root is looked up by name and the path from there; an empty path means the root itself.
    // A failed ASSERT leaves this helper only, and the messages name the root and path that were
    // not found.
    void Press(const std::string& root, const std::string& path) {
        engine::GameObject* go = engine::GameObject::Find(root);
        ASSERT_TRUE(go) << root;
        engine::Transform* t = path.empty() ? &go->transform() : go->transform().Find(path);
        ASSERT_TRUE(t) << root << "/" << path;
        auto* button = t->gameObject().GetComponent<engine::ui::Button>();
        ASSERT_TRUE(button) << root << "/" << path;
        button->Press();
        Step(0.2f);
    }
    void CloseCalendar() { Press("Daily Challenge Canvas", "Daily Challenge/Panel/Close"); }
    void CloseAds() {
        ads_test::CloseAds(*app, kFrame);
        Step(0.2f);
    }
    // Only the frames looked at are rasterised.
    void Shot(const std::string& file) {
        engine::Image frame;
        // Draws the list the headless renderer holds from the last frame, so a change made since
        // then needs a Step before it can appear in the picture.
        engine::SoftwareRenderer::Rasterize(headless->drawList(), engine::Viewport::Current(), frame);
        EXPECT_TRUE(engine::SavePng(frame, testshots::ShotPath(file)));
    }
    std::string Texts() const {
        std::string out;
        // Texts are joined with a bar after each one, so a search for "Stages|" matches only where
        // a text ends in that word, not where more letters follow it.
        for (const engine::DrawItem& item : headless->drawList().items)
            if (!item.text.empty()) out += item.text + "|";
        return out;
    }

    GameplaySceneController* Driver() const { return CoreGame::Locator<GameplaySceneController>::Instance(); }
    HomeScene* Home() const { return CoreGame::Locator<HomeScene>::Instance(); }
    UserProfile* Profile() const { return CoreGame::Locator<UserProfile>::Instance(); }
    // Null both before the gameplay driver exists and when no game is on the table. The flows use
    // the second case to see that the board is gone after returning home.
    SolitaireGameplayController* Board() const { return Driver() ? Driver()->SolitaireGameplay.Get() : nullptr; }
    LevelStageManager* Stages() const { return LevelStageManager::Instance(); }
    // Judged by the canvas's alpha, since the panel can exist while it is invisible.
    bool LevelSelectionShown() const { return Stages() && Stages()->canvasmain->alpha > 0; }
    bool HomeButtonsShown() const { return Home()->groupControlButton->activeSelf(); }
    bool BottomBarShown() const { return Driver()->BottomButtons->gameObject().activeSelf(); }
    // A store without a value and one holding an empty string both read as "", which the win tests
    // take to mean that no saved game is left.
    std::string Saved() const { return SolitairePref::Data.value().value_or(""); }
    // Positions count from 0 on the first page, so ClickLevel(0) starts the level titled "STAGE
    // 1".
    void ClickLevel(int position) {
        LevelSelectionCellChildUI* cell = Stages()->objecpage[0]->ListLevelInPage[static_cast<size_t>(position)].Get();
        ASSERT_TRUE(cell && cell->btnChild);
        cell->btnChild->Press();
        Step(0.2f);
    }
    void Draw() {
        ASSERT_TRUE(Board());
        // Asks the model for the stock move at the current difficulty and plays it through the
        // board, with no touch involved. Waiting for it to settle matters because the callers go
        // on to save, leave or count moves.
        SolitaireGameplayController::MoveInfo draw = Board()->Data->Holder.GetReverseMove(Board()->Data->Difficulity);
        ASSERT_TRUE(Board()->MoveCard(draw));
        ASSERT_TRUE(Settle());
    }

    // Boots, starts stage 1 from level selection and goes back there, the stage's board kept.
    void PlayStageOneAndGoBack() {
        Boot();
        CloseCalendar();
        Press("Home Canvas", "Group Control Button/Stages");
        ClickLevel(0);
        Step(3.0f);
        CloseAds();
        ASSERT_TRUE(Settle());
        // From a stage, going back leads to level selection and not to the home screen, and the
        // board stays alive beneath it.
        Driver()->OnBack();
        Step(0.2f);
    }
    // A won deal without its last move, stored as the saved game; the last move is kept for Win.
    void StoreAlmostWon() {
        std::optional<Record> done = gameplay_test::CompletedRecord();
        ASSERT_TRUE(done);
        almost = *done;
        // The last move has to be copied before it is removed. With a full game of N moves, almost
        // keeps N - 1 and last holds the Nth, so the result popup should later show
        // almost.Moves->size() + 1.
        last = almost.Moves->back();
        almost.Moves->pop_back();
        SolitairePref::Data.value(Record::ToString(almost));
    }
    // Plays the last move and waits (the cascade runs out by itself) for the result popup.
    void Win(PopupAnimation* popup) {
        ASSERT_TRUE(Board());
        // A fresh deal would have no moves, so equal counts show that the stored game came back.
        // Without this check the last move would be tried on an unrelated deal.
        ASSERT_EQ(Board()->Data->Moves.size(), almost.Moves->size()) << "the stored game was resumed";
        ASSERT_TRUE(Settle());
        // The offer to finish by itself comes up first; the player declines and moves.
        Step(0.3f);
        // The offer may or may not be up, so its absence is no failure. When it is showing it has
        // to be declined, or the game could finish by itself instead of through the move under
        // test.
        if (PopupAutoComplete* offer = PopupAutoComplete::_instance.Get(); offer && offer->popup->IsShowing()) {
            offer->OnNo();
            Step(0.5f);
        }
        // The saved form of the move is translated against the live board, so this has to wait
        // until the resumed cards are in the places where the full game had them before its end.
        auto move = SolitairePlayingData::SaveMoveToMoveInfo(*Board()->Data, last);
        ASSERT_TRUE(move);
        ASSERT_TRUE(Board()->MoveCard(*move));
        // Up to 30 simulated seconds, or about 600 frames, are allowed for the cascade. Both the
        // object's active state and the popup's own state are needed, as one alone could hold
        // before the popup is really open.
        ASSERT_TRUE(StepUntil([popup] { return popup->gameObject().activeInHierarchy() && popup->IsShowing(); }, 30))
            << "the result popup opens once the cascade has run";
        Step(0.5f); // the pushes run
    }
    engine::ui::Text* TextOf(engine::GameObject& root, const char* name) const {
        for (auto* text : root.GetComponentsInChildren<engine::ui::Text>(true))
            if (text->gameObject().name == name) return text;
        return nullptr;
    }

    // Members are destroyed in reverse order, so the folder, declared first, outlives the
    // preferences and the app that use files in it.
    testsupport::TempDir dataDir;
    std::filesystem::path previousDataDir;
    std::unique_ptr<engine::Prefs> prefs;
    engine::Settings settings;
    // Declared before app, so it also outlives the statistics backend that writes here through a
    // plain pointer.
    std::vector<std::string> reports;
    std::unique_ptr<engine::App> app;
    // A plain pointer, not owned here. It is set by Boot and must not be used before that or after
    // the app is gone.
    engine::HeadlessRenderer* headless = nullptr;
    // Filled by StoreAlmostWon and read by Win. A test that changes it, such as its time, must
    // store it again, because the saved game is a separate string.
    Record almost;
    Record::MoveInfo last;
};

// Follows one stage game through every place it is kept: on the board, in the saved game, in the
// profile after going home, and back on the board. The single draw is what tells the kept game
// from a new deal.
TEST_F(Flows, StageFromLevelSelectionAndBackHome) {
    Boot();
    CloseCalendar();
    Shot("flow_home.png");
    EXPECT_NE(Texts().find("Stages|"), std::string::npos);

    Press("Home Canvas", "Group Control Button/Stages");
    EXPECT_TRUE(LevelSelectionShown());
    Shot("flow_level_selection.png");

    ClickLevel(0);
    Step(3.0f);
    CloseAds();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(GameplaySceneController::Mode(), GameMode::STAGE);
    EXPECT_FALSE(GameplaySceneController::isMiniGame());
    EXPECT_EQ(Driver()->txtTypeGame->text, "STAGE 1");
    // The profile counts stages from 0, while the title above the board counts from 1.
    EXPECT_EQ(Profile()->CurrentPlayingStage(), 0);
    EXPECT_FALSE(LevelSelectionShown());
    EXPECT_FALSE(HomeButtonsShown());
    EXPECT_TRUE(BottomBarShown());
    Draw();

    // Back from the stage: level selection over the kept board.
    Driver()->OnBack();
    Step(0.2f);
    EXPECT_TRUE(LevelSelectionShown());
    ASSERT_TRUE(Board());
    // Taken while the board still exists, to be compared below with what the profile holds once
    // the player is home. The two strings must be identical, not merely describe a similar game.
    const std::string stageGame = Saved();
    EXPECT_EQ(Record::FromString(stageGame)->Moves->size(), 1u);

    // Back from level selection: home, the board gone, the game kept for the stage.
    Press("Level Selection Panel", "Back");
    EXPECT_FALSE(LevelSelectionShown());
    EXPECT_FALSE(Board());
    EXPECT_TRUE(HomeButtonsShown());
    EXPECT_FALSE(BottomBarShown());
    EXPECT_FALSE(GameplaySceneController::isMiniGame());
    EXPECT_EQ(GameplaySceneController::status(), GameplaySceneController::GameStatus::Home);
    EXPECT_EQ(Profile()->GameplayData(), stageGame);

    // The same stage again resumes it with its move.
    Press("Home Canvas", "Group Control Button/Stages");
    ClickLevel(0);
    ASSERT_TRUE(Settle());
    // One move means the stage was resumed; a new deal would have none.
    EXPECT_EQ(Board()->Data->Moves.size(), 1u);
}

TEST_F(Flows, AWonClassicGameShowsTheClassicResultAndPushesTheClassicBoard) {
    Boot();
    CloseCalendar();
    // The mode and the almost won game must both be stored before the button is pressed, since
    // that press is what resumes them.
    GameplaySceneController::SetLastMode(GameMode::CLASSIC);
    StoreAlmostWon();
    Press("Home Canvas", "Group Control Button/Classic");
    PopupYouWinClassic* result = CoreGame::Locator<PopupYouWinClassic>::Instance();
    ASSERT_TRUE(result);
    Win(result->popup.Get());

    EXPECT_EQ(Saved(), "");
    EXPECT_EQ(Profile()->GameplayData(), "");
    // The board object is switched off but not destroyed, so Board() still answers here, unlike
    // after a return to the home screen.
    EXPECT_FALSE(Board()->gameObject().activeSelf());
    EXPECT_EQ(result->txt_moves->text, std::to_string(almost.Moves->size() + 1));
    // The fallback of -1 fails the check, so it passes only if a time was really stored under this
    // key.
    EXPECT_GE(prefs->GetFloat("key_top_1", -1), 0.0f) << "the first best time";
    EXPECT_EQ(result->txt_congratulations->text, "CONGRATULATIONS!\nYOU'VE REACHED TOP 1");
    // Comparing whole lists checks the order as well, and that nothing was reported twice or under
    // the stage or day board.
    EXPECT_EQ(reports, (std::vector<std::string>{"solitaire_best_score_classic", "solitaire_most_play",
                                                 "solitaire_most_win"}));
    Shot("flow_result_classic.png");

    // Its button deals the next classic game.
    result->OnRetry();
    Step(1.0f);
    CloseAds();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Board()->gameObject().activeSelf());
    EXPECT_TRUE(Board()->Data->Moves.empty());
    EXPECT_TRUE(BottomBarShown());
}

TEST_F(Flows, AWonStageStoresItsStarsUnlocksTheNextAndShowsTheStageResult) {
    // An ASSERT inside a helper ends just the helper; this wrapper ends the test too, so the steps
    // below never run without a stage to return to.
    ASSERT_NO_FATAL_FAILURE(PlayStageOneAndGoBack());
    // The same stage again with the game stored for it.
    StoreAlmostWon();
    ClickLevel(0);
    PopupYouWinStage* result = CoreGame::Locator<PopupYouWinStage>::Instance();
    ASSERT_TRUE(result);
    Win(result->popup.Get());

    LevelData& levels = *Stages()->levelData;
    EXPECT_EQ(levels.listLevelData[0].listLevelInPage[0].star, 3) << "won within 90 s";
    // Two ways of counting meet here: currentlv counts from 1 and CurrentPlayingStage from 0, so 2
    // and 1 both point to stage 2.
    EXPECT_EQ(levels.currentlv, 2);
    EXPECT_EQ(Profile()->CurrentPlayingStage(), 1);
    EXPECT_EQ(Saved(), "");
    EXPECT_EQ(result->txt_stage->text, "STAGE 1");
    EXPECT_EQ(result->txt_moves->text, std::to_string(almost.Moves->size() + 1));
    for (auto& star : result->Stars) EXPECT_EQ(star->color.r, 1.0f) << "three stars lit";
    EXPECT_EQ(reports, (std::vector<std::string>{"solitaire_best_score_stage", "solitaire_most_play",
                                                 "solitaire_most_win"}));
    Shot("flow_result_stage.png");

    // Next: the selection moves on and stage 2, now unlocked, is dealt.
    result->OnNext();
    Step(1.0f);
    CloseAds();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Stages()->cureentLevelSelect(), 1);
    EXPECT_TRUE(Board()->Data->Moves.empty());
    Stages()->show();
    Step(0.2f);
    EXPECT_TRUE(Stages()->objecpage[0]->ListLevelInPage[1]->btnChild->interactable) << "level 2 unlocked";
}

TEST_F(Flows, AnEarlierStageWonAgainKeepsItsBestStarsAndTheProgress) {
    // Written before the boot: levels 1 to 9 have three stars under stage0lv0 to stage0lv8, and
    // level 10 is the next one open. The game then starts with this progress.
    for (int l = 0; l < 9; ++l) prefs->SetInt("stage0lv" + std::to_string(l), 3);
    prefs->SetInt("currentlv", 10);
    ASSERT_NO_FATAL_FAILURE(PlayStageOneAndGoBack());
    // Won again in more than 90 s: two stars this time.
    StoreAlmostWon();
    almost.Time = 100.0f;
    // StoreAlmostWon has already saved the record with its own time, so the changed record is
    // saved once more. At 100 s the win is past the 90 s limit and earns two stars, fewer than the
    // three already held.
    SolitairePref::Data.value(Record::ToString(almost));
    ClickLevel(0);
    PopupYouWinStage* result = CoreGame::Locator<PopupYouWinStage>::Instance();
    ASSERT_TRUE(result);
    Win(result->popup.Get());

    LevelData& levels = *Stages()->levelData;
    EXPECT_EQ(levels.listLevelData[0].listLevelInPage[0].star, 3) << "the best stars stay";
    EXPECT_EQ(levels.currentlv, 10) << "the progress stays";
    EXPECT_EQ(result->txt_stage->text, "STAGE 1") << "the stage just won";
    // The popup shows this game's result, not the stored best: the third star has red 0, while a
    // lit one has red 1.
    EXPECT_EQ(result->Stars[2]->color.r, 0.0f) << "this game's two stars";
    // A second Prefs reads the file afresh, which shows that the lower result did not overwrite
    // the stars on disk either.
    EXPECT_EQ(engine::Prefs(PrefsFile()).GetInt("stage0lv0", 0), 3);
    EXPECT_EQ(engine::Prefs(PrefsFile()).GetInt("currentlv", 0), 10);
}

TEST_F(Flows, AWonDailyChallengeMarksItsDayOnDiskAtOnceAndPushesTheDayBoard) {
    Boot();
    // The calendar is open at start; today's cell starts the day's game, which resumes the stored
    // classic game.
    GameplaySceneController::SetLastMode(GameMode::CLASSIC);
    StoreAlmostWon();
    DayManager* today = nullptr;
    // A cell counts only if it is visible as well as numbered 19. If none fits, today stays null
    // and the assertion below stops the test.
    for (auto& day : DailyManager::Instance()->listdays)
        if (day && day->day == 19 && day->mainCanvas->alpha > 0) today = day.Get();
    ASSERT_TRUE(today);
    today->button->Press();
    Step(0.2f);
    ASSERT_TRUE(Home()->isDailyChallenge);
    EXPECT_EQ(Home()->stringSave, "20250319");

    PopupYouWinClassic* result = CoreGame::Locator<PopupYouWinClassic>::Instance();
    Win(result->popup.Get());
    EXPECT_FALSE(Home()->isDailyChallenge);
    EXPECT_EQ(engine::Prefs(PrefsFile()).GetInt("20250319", 0), 1) << "the mark is on disk at once";
    EXPECT_EQ(reports, (std::vector<std::string>{"solitaire_best_score_day", "solitaire_most_play",
                                                 "solitaire_most_win"}));
    // The next classic win is not the day's.
    reports.clear();
    result->OnRetry();
    Step(1.0f);
    CloseAds();
    StoreAlmostWon();
    // OnRetry has dealt a new game, so the almost won one is stored again and loaded over it. Win
    // then checks by the move count that the load took place.
    Driver()->PlayFromSave(-1);
    Win(result->popup.Get());
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.front(), "solitaire_best_score_classic");

    // The calendar shows the day's cup.
    Home()->OnDailyChallenge();
    Step(0.2f);
    EXPECT_TRUE(today->objectCup->activeSelf());
}

// Every way out of a daily game but a win drops the flag; a calendar click flags the game it starts.
TEST_F(Flows, LeavingADailyGameUnwonDropsTheFlag) {
    Boot();
    struct Way {
        const char* name;
        std::function<void()> leave;
    };
    // These run one after another in the same booted game, so each pass must begin and end at
    // home. The random deal passes a callback to QuitGame that picks the classic mode and starts
    // the next game.
    const Way ways[] = {
        {"back", [this] { Driver()->OnBack(); }},
        {"quit from the new-game panel", [this] { Driver()->QuitGame(); }},
        {"random deal",
         [this] {
             Driver()->QuitGame([this] {
                 GameplaySceneController::SetMode(GameMode::CLASSIC);
                 Driver()->StartMiniGameplay();
             });
         }},
        {"a new deal from the lose popup", [this] { Driver()->NewGameplayButton(); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        Home()->OnDailyChallenge();
        Step(0.2f);
        DayManager* today = nullptr;
        for (auto& day : DailyManager::Instance()->listdays)
            if (day && day->day == 19 && day->mainCanvas->alpha > 0) today = day.Get();
        ASSERT_TRUE(today);
        today->button->Press();
        Step(1.0f);
        CloseAds();
        ASSERT_TRUE(Board());
        // Checked before leaving, since a flag that was never set would also read false
        // afterwards.
        ASSERT_TRUE(Home()->isDailyChallenge) << "the click flags the game it started";
        way.leave();
        Step(1.0f);
        CloseAds();
        EXPECT_FALSE(Home()->isDailyChallenge);
        // Some of these ways end with a new deal on the table; going back clears it so that the
        // next pass can open the calendar from home.
        if (Board()) Driver()->OnBack();
        Step(0.2f);
    }
}

TEST_F(Flows, SettingsOpenFromHomeAndFromAGameAndApplyToTheBoardAtOnce) {
    Boot();
    CloseCalendar();
    // This local name hides the fixture's engine settings for the rest of the test.
    GameSettingsManager* settings = CoreGame::Locator<GameSettingsManager>::Instance();
    ASSERT_TRUE(settings && settings->popupSetting);
    Press("Home Canvas", "Group Control Button/Settings");
    EXPECT_GT(settings->popupSetting->alpha, 0.0f);
    Step(0.5f);
    Shot("flow_settings.png");
    EXPECT_NE(Texts().find("Music|"), std::string::npos);
    settings->ClosePopup();
    Step(0.2f);
    EXPECT_EQ(settings->popupSetting->alpha, 0.0f);

    Press("Home Canvas", "Group Control Button/Classic");
    Step(2.0f);
    CloseAds();
    ASSERT_TRUE(Settle());
    // The game's settings button opens its panel; Options there opens the settings popup.
    Driver()->SettingButtonObject->Press();
    Step(0.5f);
    Press("Gameplay Popups", "Game Settings/Popup/Panel/Options");
    EXPECT_GT(settings->popupSetting->alpha, 0.0f);

    // Three cards a draw from the next stock tap on: the board's touch is bound afresh.
    ASSERT_TRUE(GameSettingsManager::Is1Card());
    auto& touch = Board()->touchController->multiTouchController;
    touch.registerNewTouch = [](MultipleTouchController::Touch&) {};
    settings->OnCardButtonPressed(false);
    EXPECT_FALSE(GameSettingsManager::Is1Card());
    EXPECT_TRUE(touch.registerNewTouch);
    MultipleTouchController::Touch finger;
    touch.registerNewTouch(finger);
    EXPECT_TRUE(finger.onTouchStart) << "the board binds each new finger again";

    // A new card back shows on the board at once.
    settings->SpawnChoice(2);
    Step(0.2f);
    ASSERT_GE(settings->listtmp.size(), 2u);
    // Picks a card back other than the one in use, so the change can be seen: 1 if 0 is in use,
    // otherwise 0. That is why at least two choices are required above.
    const int back = Profile()->InUseCardback() == 0 ? 1 : 0;
    settings->listtmp[static_cast<size_t>(back)]->PressChoice();
    Step(0.1f);
    EXPECT_EQ(Profile()->InUseCardback(), back);
    for (const auto& tile : Board()->CardController->Cards)
        EXPECT_EQ(tile->HideImage->sprite, AllCardAndBg::Instance()->GetCardBack(back));
}

TEST_F(Flows, TheMusicLoopsWhileTheMusicIsOn) {
    auto device = std::make_unique<engine::RecordingAudioDevice>();
    // The plain pointer is taken before ownership moves to the audio system. It stays usable until
    // TearDown removes the device.
    engine::RecordingAudioDevice* audio = device.get();
    engine::Audio::SetDevice(std::move(device));
    Boot();
    EXPECT_EQ(audio->music, "") << "music off: none made";

    GameSettingsManager* settings = CoreGame::Locator<GameSettingsManager>::Instance();
    settings->OnMusicButtonPressed();
    Step(0.2f);
    EXPECT_NE(audio->music, "");
    EXPECT_TRUE(audio->musicLoops);
    EXPECT_GT(audio->musicGain, 0.0f);
    settings->OnMusicButtonPressed();
    // No frame is stepped after the second press, so the gain has to drop to zero within the press
    // itself.
    EXPECT_EQ(audio->musicGain, 0.0f) << "off again: silent";
}

}  // namespace
