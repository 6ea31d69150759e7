// Whole games on the gameplay screen: starting, resuming, retrying, quitting, winning, the clock
// and the timed interstitial.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/store/Prefs.h"
#include "screens/gameplay/GameplayBottomButtonsController.h"
#include "screens/gameplay/GameplayNewGameUIController.h"
#include "screens/gameplay/GameplayTimeController.h"
#include "screens/gameplay/SolitaireGameplayStepController.h"
#include "screens/gameplay/SolitaireGameplaySettingController.h"
#include "screens/levels/LevelStageManager.h"
#include "screens/popups/PopupRating.h"
#include "screens/profile/UserProfile.h"
#include "tests/screens/AdsWait.h"
#include "table/SolitairePref.h"
#include "table/model/SolitairePlayingData.h"
#include "table/model/SolitaireRandom.h"
#include "tests/screens/gameplay/GameplayFixture.h"
#include "toolkit/base/Locator.h"

namespace gameplay_test {
namespace {

using Record = SolitairePlayingSaveData;

// Drives whole games through the real scene controllers and checks what the player and the stored
// save would show. A test puts a game into the preferences through SolitairePref::Data, starts it
// by a controller call or by Restart(), then compares the live game with the stored record. The
// preferences outlive Restart(), so it stands for closing and reopening the game. Frames advance
// only when a test steps them, so the state right after a call can be checked before the clock or
// an animation moves on.
class GameplayFlowTest : public GameplayFixture {
protected:
    UserProfile* Profile() const { return CoreGame::Locator<UserProfile>::Instance(); }
    // The ASSERT here ends this helper and not the calling test, so callers still check Board()
    // before they use it. The ad is closed because a full-screen ad would hold the clock.
    void StartClassic() {
        GameplaySceneController::SetMode(GameMode::CLASSIC);
        Driver()->StartMiniGameplay();
        ASSERT_TRUE(Settle());
        CloseAds();
    }
    // A saved game of `moves` draws on a new shuffled deal.
    std::string SavedGameWithDraws(int moves) {
        Record record;
        record.Difficulity = 1;
        for (const SolitaireCardInfo& card : SolitairePlayingData::NewCardListRandomShuffle())
            record.CardList.push_back({card.ValueNumber(), card.TypeNumber()});
        // The game is built from the record as a load would build it, so the draws below are made
        // on a real model and the result can be replayed.
        auto game = SolitairePlayingData::FromSaveData(record);
        for (int i = 0; i < moves; ++i) {
            // The move is worked out from the holder as it stands now, so it has to be applied
            // before the next one is asked for. It is also appended to Moves, because the saved
            // game is the deal plus the list of moves to replay on it.
            auto draw = game->Holder.GetReverseMove(1);
            game->Holder.MoveCard(draw);
            game->Moves.push_back(draw);
        }
        return Record::ToString(game->CloneSaveData());
    }
    SolitaireGameplaySettingController* Settings() const {
        engine::GameObject* go = engine::GameObject::Find("Game Settings");
        return go ? go->GetComponent<SolitaireGameplaySettingController>() : nullptr;
    }
    // The bar's New button opens the panel.
    GameplayNewGameUIController* OpenNewGamePanel() {
        Driver()->NewGameButtonObject->Press();
        return CoreGame::Locator<GameplayNewGameUIController>::Instance();
    }
    // Zero means either no game or a game without moves, so a test that expects 0 should also make
    // sure that a board exists.
    size_t Moves() const { return Game() ? Game()->Moves.size() : 0; }
};

// Follows one deal through a quit to home, an automatic resume, a restart without quitting and a
// classic start on top of the resumed board. The deal must stay the same throughout while the
// moves grow from 2 to 3.
TEST_F(GameplayFlowTest, ClassicGameQuitHomeComesBackAtTheNextStartWithItsMoves) {
    // Nothing saved: the screen stays home, without a board or its bar.
    EXPECT_EQ(GameplaySceneController::status(), GameplaySceneController::GameStatus::Home);
    EXPECT_FALSE(Board());
    EXPECT_FALSE(Driver()->BottomButtons->gameObject().activeSelf());

    StartClassic();
    ASSERT_TRUE(Board());
    EXPECT_EQ(GameplaySceneController::status(), GameplaySceneController::GameStatus::Solitaire);
    EXPECT_TRUE(Driver()->BottomButtons->gameObject().activeSelf());
    Draw();
    Draw();
    ASSERT_TRUE(Settle());
    // CardList is the deal as it was dealt, not the present layout: it is taken after two draws
    // and must still be equal after the third.
    const std::vector<Record::CardInfo> deal = Board()->Data->CloneSaveData().CardList;
    EXPECT_EQ(Driver()->StepUI->ValueText->text, "Move: 2");

    Driver()->OnBack();
    Step(0.1f);
    EXPECT_FALSE(Board());
    EXPECT_EQ(GameplaySceneController::status(), GameplaySceneController::GameStatus::Home);
    ASSERT_TRUE(SavedRecord());
    EXPECT_EQ(SavedRecord()->Moves->size(), 2u);

    // Next start: the game is back with both moves, without the player asking.
    Restart();
    ASSERT_TRUE(Board());
    EXPECT_EQ(Moves(), 2u);
    EXPECT_EQ(Board()->Data->CloneSaveData().CardList, deal);
    EXPECT_EQ(GameplaySceneController::status(), GameplaySceneController::GameStatus::Solitaire);
    EXPECT_EQ(Driver()->txtTypeGame->text, "CLASSIC");

    // Closing the window mid-game with a third move: back again, and a classic start resumes it.
    ASSERT_TRUE(Settle());
    // There is no OnBack() before this restart, so the third move must get into the saved record
    // without the help of quitting.
    Draw();
    Restart();
    EXPECT_EQ(Moves(), 3u);
    // The board is already up with 3 moves here. Asking for a classic game must keep it and not
    // deal over it.
    GameplaySceneController::SetMode(GameMode::CLASSIC);
    Driver()->StartMiniGameplay();
    EXPECT_EQ(Moves(), 3u);
    EXPECT_EQ(Board()->Data->CloneSaveData().CardList, deal);
}

// One row of the resume rule. A classic request resumes an unfinished game if the last mode was
// classic too. A stage request looks at the stage number and not at the last mode: asking for 4
// with 4 saved resumes, asking for 5 with 4 saved deals anew.
struct ResumeCase {
    const char* name;
    GameMode mode;
    GameMode lastMode;
    // Used by the stage rows only; a classic start takes no level, so those rows just carry 1.
    int level;        // asked for
    // -1 stands for no stage, the value a classic start leaves in the profile.
    int playingStage; // the stage the saved game belongs to
    const char* saved; // "game", "complete", "empty", "garbage"
    bool resumed;
};

class ResumeOrDeal : public GameplayFlowTest, public ::testing::WithParamInterface<ResumeCase> {};

// The saved game is written while the screen is at home and no Restart() follows, so it is the
// player's request that decides between resuming and dealing, not the automatic resume at start.
TEST_P(ResumeOrDeal, ByModeLastModeStageAndSavedGame) {
    const ResumeCase& c = GetParam();
    std::string saved;
    // Copied into a std::string so that the comparisons below compare text and not pointers.
    const std::string kind = c.saved;
    // "empty" matches none of these branches and leaves the saved text empty.
    if (kind == "game") saved = SavedGameWithDraws(3);
    if (kind == "complete") {
        std::optional<Record> done = CompletedRecord();
        ASSERT_TRUE(done);
        saved = Record::ToString(*done);
    }
    if (kind == "garbage") saved = "not a saved game";
    SolitairePref::Data.value(saved);
    // The stage and last mode must be in place before the start below, which reads them and then
    // replaces them with its own.
    Profile()->SetCurrentPlayingStage(c.playingStage);
    GameplaySceneController::SetLastMode(c.lastMode);
    GameplaySceneController::SetMode(c.mode);

    if (c.mode == GameMode::CLASSIC) Driver()->StartMiniGameplay();
    else Driver()->TapToPlay(c.level);
    ASSERT_TRUE(Board());
    if (c.resumed) {
        EXPECT_EQ(Moves(), 3u);
        // Compared as whole text before any frame is stepped, so play time cannot have been added
        // to the resumed game.
        EXPECT_EQ(Record::ToString(Game()->CloneSaveData()), saved);
    } else {
        EXPECT_EQ(Moves(), 0u);
        // The new deal is stored at once, for the mode and stage it was dealt for.
        ASSERT_TRUE(SavedRecord());
        EXPECT_EQ(SavedRecord()->CardList, Game()->CloneSaveData().CardList);
        // For an empty save this shows that something was written, for the other kinds that the
        // old record was replaced.
        EXPECT_NE(Saved(), saved);
    }
    EXPECT_EQ(GameplaySceneController::LastMode(), c.mode);
    // A classic start clears the stage: in ClassicAfterStage it goes from 4 to -1.
    EXPECT_EQ(Profile()->CurrentPlayingStage(), c.mode == GameMode::STAGE ? c.level : -1);
}

// Neighbouring rows differ in few fields, so a failing name points at the condition that broke.
// Three rows resume: ClassicAfterClassic, SameStage and SameStageAfterClassic. GoogleTest needs
// the names to be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Table, ResumeOrDeal,
    ::testing::Values(ResumeCase{"ClassicAfterClassic", GameMode::CLASSIC, GameMode::CLASSIC, 1, -1, "game", true},
                      ResumeCase{"ClassicAfterStage", GameMode::CLASSIC, GameMode::STAGE, 1, 4, "game", false},
                      ResumeCase{"ClassicCompleteGame", GameMode::CLASSIC, GameMode::CLASSIC, 1, -1, "complete", false},
                      ResumeCase{"ClassicNothingSaved", GameMode::CLASSIC, GameMode::CLASSIC, 1, -1, "empty", false},
                      ResumeCase{"ClassicUnreadable", GameMode::CLASSIC, GameMode::CLASSIC, 1, -1, "garbage", false},
                      ResumeCase{"SameStage", GameMode::STAGE, GameMode::STAGE, 4, 4, "game", true},
                      ResumeCase{"SameStageAfterClassic", GameMode::STAGE, GameMode::CLASSIC, 4, 4, "game", true},
                      ResumeCase{"OtherStage", GameMode::STAGE, GameMode::STAGE, 5, 4, "game", false},
                      ResumeCase{"SameStageComplete", GameMode::STAGE, GameMode::STAGE, 4, 4, "complete", false},
                      ResumeCase{"SameStageNothingSaved", GameMode::STAGE, GameMode::STAGE, 4, 4, "empty", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Here the start itself decides, with no request from the player. Each pass stores one kind of
// save and restarts; a board may appear for the unfinished game only.
TEST_F(GameplayFlowTest, AtStartOnlyAValidUnfinishedGameIsResumed) {
    for (const char* kind : {"complete", "garbage", "game"}) {
        SCOPED_TRACE(kind);
        const std::string k = kind;
        std::string saved = k == "game" ? SavedGameWithDraws(3) : k == "garbage" ? "\xfe\xfe" : "";
        // value() throws if no completed record could be made, which fails the test instead of
        // letting it go on with an empty save.
        if (k == "complete") saved = Record::ToString(CompletedRecord().value());
        SolitairePref::Data.value(saved);
        Restart();
        EXPECT_EQ(Board() != nullptr, k == "game");
        EXPECT_EQ(GameplaySceneController::status(), k == "game" ? GameplaySceneController::GameStatus::Solitaire
                                                                 : GameplaySceneController::GameStatus::Home);
        // Nothing unreadable is thrown away at start.
        EXPECT_EQ(Saved(), saved);
    }
}

TEST_F(GameplayFlowTest, ASavedGameWithAnUnreplayableMoveIsRefusedOnceAndANewDealStarts) {
    // Three draws, then a move out of an empty foundation: readable, but not a game.
    std::optional<Record> record = Record::FromString(SavedGameWithDraws(3));
    ASSERT_TRUE(record && record->Moves);
    Record::MoveInfo bad;
    bad.FromHolderType = 1;  // foundation 0, still empty
    bad.ToHolderType = 0;
    record->Moves->push_back(bad);
    const std::string saved = Record::ToString(*record);
    // Shows that the record still parses with the bad move in it, so the refusal below comes from
    // replaying the moves and not from reading the text.
    ASSERT_TRUE(Record::FromString(saved));
    SolitairePref::Data.value(saved);
    GameplaySceneController::SetLastMode(GameMode::CLASSIC);

    int refusals = 0;
    // The callback holds a reference to the local counter, so it must be unsubscribed before the
    // test ends. Doing that right after Restart() also keeps the later classic start out of the
    // count.
    const int id = engine::Log::Subscribe([&](engine::LogLevel, std::string_view line) {
        if (line.find("not a playable game") != std::string_view::npos) ++refusals;
    });
    Restart();
    engine::Log::Unsubscribe(id);
    EXPECT_FALSE(Board()) << "not resumed at start";
    EXPECT_EQ(refusals, 1) << "one loader reads and refuses it; no second one half-replays it";
    StartClassic();
    ASSERT_TRUE(Board());
    EXPECT_TRUE(Game()->Moves.empty()) << "a classic request deals anew";
}

// Guards against a retry that goes back to an older stored game: the new deal has to be the stored
// one from the moment it is dealt, before any move is made on it.
TEST_F(GameplayFlowTest, RetryBeforeTheFirstMoveReplaysTheNewDealNotThePreviousGame) {
    StartClassic();
    Draw();
    ASSERT_TRUE(Settle());
    const auto first = Game()->CloneSaveData().CardList;

    // A new random deal, retried before its first move: the new deal again, from its start.
    Driver()->RandomDeal();
    ASSERT_TRUE(Settle());
    const auto second = Game()->CloneSaveData().CardList;
    // If both deals were equal, the checks below could not tell which of them the retry brought
    // back.
    ASSERT_NE(first, second);
    Driver()->RetryGameplay();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Game()->CloneSaveData().CardList, second);

    // And after a crash (no quit, no move) the next start brings back that deal.
    Restart();
    // Nothing was moved or quit since the retry, so this board can come only from what dealing and
    // retrying had stored.
    ASSERT_TRUE(Board());
    EXPECT_EQ(Game()->CloneSaveData().CardList, second);
}

// Checks both ways back to the start of a deal, the New panel's replay and the settings' retry, in
// both modes. The stage pass begins with the classic board still up, so TapToPlay also has to
// replace it.
TEST_F(GameplayFlowTest, ReplayAndRetryRestartTheDealOnScreenInEveryMode) {
    for (GameMode mode : {GameMode::CLASSIC, GameMode::STAGE}) {
        SCOPED_TRACE(static_cast<int>(mode));
        GameplaySceneController::SetMode(mode);
        if (mode == GameMode::CLASSIC) Driver()->StartMiniGameplay();
        else Driver()->TapToPlay(7);
        ASSERT_TRUE(Settle());
        CloseAds(); // the clock stands still under a full-screen ad
        Draw();
        Draw();
        ASSERT_TRUE(Settle());
        // The draws have started the clock, and three seconds give it a time worth resetting; the
        // check for more than 2 leaves room for frame rounding.
        Step(3.0f);
        const auto deal = Game()->CloneSaveData().CardList;
        ASSERT_GT(Game()->Time, 2.0f);

        GameplayNewGameUIController* panel = OpenNewGamePanel();
        ASSERT_TRUE(panel);
        panel->OnReplay();
        ASSERT_TRUE(Settle());
        EXPECT_EQ(Moves(), 0u);
        // Exactly zero even though Settle() has stepped frames, because the clock waits for the
        // first move of the restarted deal.
        EXPECT_EQ(Game()->Time, 0.0f);
        EXPECT_EQ(Game()->CloneSaveData().CardList, deal);
        // The saved move list is optional: a missing list and an empty one both count as no moves.
        EXPECT_EQ(SavedRecord()->Moves.value_or(std::vector<Record::MoveInfo>{}).size(), 0u);

        // A fresh move, so that the retry from the settings has something to take back.
        Draw();
        ASSERT_TRUE(Settle());
        Driver()->SettingButtonObject->Press();
        Step(0.5f);
        Settings()->Retry();
        ASSERT_TRUE(Settle());
        EXPECT_EQ(Moves(), 0u);
        EXPECT_EQ(Game()->CloneSaveData().CardList, deal);
        CloseAds();
    }
}

// Starts from a stage on purpose: the random deal has to switch mode, last mode, stage number and
// caption to classic together, otherwise a later start would judge the saved game by the wrong
// mode.
TEST_F(GameplayFlowTest, RandomDealIsANewShuffledClassicDealInAnyMode) {
    GameplaySceneController::SetMode(GameMode::STAGE);
    Driver()->TapToPlay(3);
    ASSERT_TRUE(Settle());
    const auto stageDeal = Game()->CloneSaveData().CardList;

    GameplayNewGameUIController* panel = OpenNewGamePanel();
    ASSERT_TRUE(panel);
    panel->OnRandomDeal();
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(Board());
    EXPECT_EQ(Moves(), 0u);
    EXPECT_NE(Game()->CloneSaveData().CardList, stageDeal);
    EXPECT_EQ(GameplaySceneController::Mode(), GameMode::CLASSIC);
    EXPECT_EQ(GameplaySceneController::LastMode(), GameMode::CLASSIC);
    EXPECT_EQ(Profile()->CurrentPlayingStage(), -1);
    EXPECT_EQ(Driver()->txtTypeGame->text, "CLASSIC");
    CloseAds(); // the new deal's interstitial holds the clock while it shows
    Step(0.1f);
    // Zero means that nothing holds the clock any more, so the panel that asked for the deal has
    // let go of it too.
    EXPECT_EQ(Driver()->OverlapPlayingCount, 0);

    // The next classic start resumes this deal.
    const auto deal = Game()->CloneSaveData().CardList;
    Draw();
    // No SetMode() is needed before the start that follows, because the random deal has already
    // left the mode at classic.
    Driver()->QuitGame();
    Driver()->StartMiniGameplay();
    EXPECT_EQ(Game()->CloneSaveData().CardList, deal);
    EXPECT_EQ(Moves(), 1u);
}

// A valid game is stored but not loaded, as there was no restart. Quitting must then neither run
// its callback nor overwrite that game.
TEST_F(GameplayFlowTest, QuitWithoutABoardChangesNothing) {
    const std::string saved = SavedGameWithDraws(2);
    SolitairePref::Data.value(saved);
    bool ran = false;
    ASSERT_FALSE(Board());
    Driver()->QuitGame([&] { ran = true; });
    Driver()->OnBack();
    Step(0.1f);
    EXPECT_FALSE(ran);
    EXPECT_EQ(Saved(), saved);
}

// The parameter is the order of the two endings: true presses the skip during the cascade, false
// after the cascade has finished the game.
class WinFinish : public GameplayFlowTest, public ::testing::WithParamInterface<bool> {};

// The cascade ends by itself and the skip is pressed too (before the cascade's end, or after it
// when the click reaches the button in the frame the cascade ends): the game is finished once.
TEST_P(WinFinish, AWonGameFinishesOnceWhenTheSkipAndTheCascadeEndMeet) {
    const bool skipFirst = GetParam();
    std::optional<Record> done = CompletedRecord();
    ASSERT_TRUE(done);
    Record almost = *done;
    Record::MoveInfo last = almost.Moves->back();
    almost.Moves->pop_back();
    GameplaySceneController::SetMode(GameMode::CLASSIC);
    SolitairePref::Data.value(Record::ToString(almost));
    Restart();
    ASSERT_TRUE(Board());
    ASSERT_TRUE(Settle());

    // Every opening of a result popup counts towards the rating prompt: the count is the number
    // of times the game was finished.
    prefs.SetInt(PopupRating::kRatingCountKey, 0);
    auto finished = [&] { return prefs.GetInt(PopupRating::kRatingCountKey, 0); };
    auto move = SolitairePlayingData::SaveMoveToMoveInfo(*Game(), last);
    ASSERT_TRUE(move);
    ASSERT_TRUE(Board()->MoveCard(*move));
    EXPECT_EQ(GameplaySceneController::status(), GameplaySceneController::GameStatus::Result);
    Step(0.1f);
    if (skipFirst) Driver()->OnStopEffectWin();
    ASSERT_TRUE(StepUntil([&] { return finished() > 0; }, 30.0f));
    if (!skipFirst) Driver()->OnStopEffectWin();
    Step(3.0f);
    EXPECT_EQ(finished(), 1);
    EXPECT_EQ(Saved(), "");
    EXPECT_FALSE(Board()->gameObject().activeSelf());

    // From there a new game starts.
    Driver()->NewGameplayButton();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Board()->gameObject().activeSelf());
    EXPECT_EQ(Moves(), 0u);
    EXPECT_FALSE(Game()->isCompleted());
    EXPECT_TRUE(Driver()->BottomButtons->gameObject().activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Order, WinFinish, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "SkipFirst" : "CascadeEndFirst"; });

TEST_F(GameplayFlowTest, ClockStandsStillWhilePanelsAreOpen) {
    StartClassic();
    // The clock starts with the first move; without this draw it would stand still whether a panel
    // is open or not.
    Draw();
    ASSERT_TRUE(Settle());
    GameplayNewGameUIController* newGame = OpenNewGamePanel();
    ASSERT_TRUE(newGame);
    // The panel was opened just to get hold of it. Hiding it makes the first measurement start
    // with no panel on screen.
    newGame->Hide();

    // Plays one second and asks for more than half of it: a running clock adds about 1, a held one
    // adds nothing, and the gap absorbs frame rounding.
    auto clockRuns = [&] {
        float before = Game()->Time;
        Step(1.0f);
        return Game()->Time > before + 0.5f;
    };
    EXPECT_TRUE(clockRuns());

    // Shown twice, closed once: the clock runs again.
    newGame->Show();
    newGame->Show();
    // OverlapPlayingCount counts the panels that hold the clock, not the calls to Show(). Were the
    // second Show() counted, one Hide() would leave 1 and the clock would never run again.
    EXPECT_EQ(Driver()->OverlapPlayingCount, 1);
    EXPECT_FALSE(clockRuns());
    newGame->Hide();
    EXPECT_EQ(Driver()->OverlapPlayingCount, 0);
    EXPECT_TRUE(clockRuns());

    // The in-game settings hold the clock until their hide animation has ended.
    Driver()->SettingButtonObject->Press();
    EXPECT_EQ(Driver()->OverlapPlayingCount, 1);
    EXPECT_FALSE(clockRuns());
    newGame->Show(); // two panels at once
    // The settings and the New panel each hold the clock once: 1 + 1 = 2, and hiding one of them
    // must leave the other's hold in place.
    EXPECT_EQ(Driver()->OverlapPlayingCount, 2);
    newGame->Hide();
    EXPECT_EQ(Driver()->OverlapPlayingCount, 1);
    Settings()->Continue();
    EXPECT_EQ(Driver()->OverlapPlayingCount, 1); // still closing
    Step(0.5f);
    EXPECT_EQ(Driver()->OverlapPlayingCount, 0);
    EXPECT_TRUE(clockRuns());
}

TEST_F(GameplayFlowTest, OneInterstitialAfterSixHundredSecondsOfPlayPerBoard) {
    StartClassic();
    auto* ads = Ads();
    ASSERT_TRUE(ads);
    EXPECT_FALSE(ads->interstitialShown());
    Draw(); // the clock starts with the first move
    // Long steps keep ten minutes of play cheap to simulate. This stops 2 seconds short of the
    // limit, and the 3 seconds further down pass it at about 601.
    Step(598.0f, 0.25f);
    EXPECT_FALSE(ads->interstitialShown());
    // rfind() with position 0 succeeds only for a prefix. 598 s is 9 min 58 s, and matching up to
    // "09:5" accepts 09:50 to 09:59.
    EXPECT_EQ(Driver()->TimeUI->TimeText->text.rfind("Time: 09:5", 0), 0u) << Driver()->TimeUI->TimeText->text;
    Step(3.0f, 0.25f);
    EXPECT_TRUE(ads->interstitialShown());
    CloseAds();
    // Takes the total to about 1301 s, past a second 600, to show that the same board brings no
    // further ad.
    Step(700.0f, 0.5f);
    EXPECT_FALSE(ads->interstitialShown());

    // A retried game is a new board: again after 600 s of its own play.
    Driver()->RetryGameplay();
    ASSERT_TRUE(Settle());
    Draw();
    // Counts from zero again: 590 s is too early, and 12 more make about 602.
    Step(590.0f, 0.5f);
    EXPECT_FALSE(ads->interstitialShown());
    Step(12.0f, 0.25f);
    EXPECT_TRUE(ads->interstitialShown());
}

// A stage's deal follows the stage progress, not the stage picked: up to progress 19 the easy
// deal checked by the play-out, up to 149 a shuffled deck (the cryptographic source), from 150 the
// ordered deck sorted by the model's random keys. The model's source is seeded for each deal.
TEST_F(GameplayFlowTest, AStageDealFollowsTheStageProgressNotTheStagePicked) {
    using Cards = std::vector<Record::CardInfo>;
    auto codes = [](const std::vector<SolitaireCardInfo>& deck) {
        Cards cards;
        for (const SolitaireCardInfo& c : deck) cards.push_back({c.ValueNumber(), c.TypeNumber()});
        return cards;
    };
    GameplaySceneController::SetMode(GameMode::STAGE);
    int picked = 40;
    auto deal = [&](int progress, uint32_t seed) {
        prefs.SetInt("currentlv", progress);
        SolitaireRandom::Default() = SolitaireRandom(seed);
        Driver()->TapToPlay(picked--);  // never the stage of the stored game: always a new deal
        return Game() ? Game()->CloneSaveData().CardList : Cards{};
    };
    auto easy = [&](uint32_t seed) {
        SolitaireRandom random(seed);
        return codes(SolitairePlayingData::NewRandomCardListAccurated(1, 0.5f, random));
    };
    const Cards ordered = codes(SolitairePlayingData::NewCardList());
    for (int progress : {1, 19}) EXPECT_EQ(deal(progress, 7), easy(7)) << "progress " << progress;
    for (int progress : {20, 149}) {
        const Cards first = deal(progress, 7);
        EXPECT_EQ(first.size(), 52u);
        EXPECT_NE(first, easy(7)) << "progress " << progress;
        EXPECT_NE(first, deal(progress, 7)) << "progress " << progress << ": not from the seeded source";
    }
    for (int progress : {150, 300}) {
        const Cards first = deal(progress, 7);
        EXPECT_EQ(first, deal(progress, 7)) << "progress " << progress << ": from the seeded source";
        EXPECT_NE(first, deal(progress, 8)) << "progress " << progress;
        EXPECT_NE(first, easy(7)) << "progress " << progress;
        EXPECT_NE(first, ordered) << "progress " << progress;
    }
}

TEST_F(GameplayFlowTest, AStoredStageProgressPastTheLevelDataStartsAStageFromTheDefault) {
    prefs.SetInt("currentlv", 2147483647);
    Restart();
    EXPECT_EQ(LevelStageManager::StageProgress(), 1);
    GameplaySceneController::SetMode(GameMode::STAGE);
    Driver()->TapToPlay(3);
    ASSERT_TRUE(Board());
    EXPECT_TRUE(Settle());
}

} // namespace
} // namespace gameplay_test
