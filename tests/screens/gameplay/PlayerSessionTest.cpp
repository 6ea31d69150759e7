// What a player meets first, clicked through the whole game as built with injected mouse input.

#include "tests/screens/gameplay/BootFixture.h"

#include "screens/daily/DayManager.h"
#include "screens/levels/LevelSelectionCellChildUI.h"
#include "screens/levels/LevelStageManager.h"
#include "table/SolitairePref.h"
#include "table/model/SolitairePlayingData.h"
#include "table/board/SolitaireGameplayTouchController.h"
#include "table/views/SolitaireGameplayCardController.h"
#include "table/views/SolitaireGameplayCardTileController.h"
#include "tests/table/model/TablePosition.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

using boot_test::GameplayBoot;

// Pixels of `box` that differ between two frames.
int Differing(const engine::Image& a, const engine::Image& b, const std::array<int, 4>& box) {
    int n = 0;
    for (int y = box[1]; y < box[3]; ++y)
        for (int x = box[0]; x < box[2]; ++x)
            if (!std::equal(a.At(x, y), a.At(x, y) + 4, b.At(x, y))) ++n;
    return n;
}

TEST_F(GameplayBoot, APopupsBodyHidesTheHomeScreenBehindIt) {
    Boot();
    ASSERT_TRUE(Press("✕")) << "the daily calendar's close";
    struct Case {
        const char* opener;
        const char* face;
        const char* closer;
    };
    for (const Case& c : {Case{"Quit", "Quit Game/Popup/Panel/Face", "Stay"},
                          Case{"Settings", "Setting Popup/Panel/Face", "DONE"}}) {
        SCOPED_TRACE(c.opener);
        ASSERT_TRUE(Press(c.opener));
        Step(0.5f);
        engine::GameObject* face = Find(c.face);
        ASSERT_TRUE(face);
        const engine::Image over = Frame();
        // The same popup with the home screen's buttons gone from behind it.
        Home()->groupControlButton->SetActive(false);
        Step(0.1f);
        const engine::Image alone = Frame();
        Home()->groupControlButton->SetActive(true);
        const std::array<int, 4> box = PixelBox(*face, 40);
        ASSERT_LT(box[0], box[2]);
        EXPECT_EQ(Differing(over, alone, box), 0) << "the home buttons show through the panel";
        ASSERT_TRUE(Press(c.closer));
        Step(0.5f);
    }
}

// A player's first classic game, the deal played out, with the home screen's calendar closed.
class FirstGame : public GameplayBoot {
protected:
    // Until the deal (or any card move) has ended and the buttons are unlocked.
    bool Settle() {
        for (int i = 0; i < 100 && (GameplaySceneController::isHasAnim || Board()->isInBusy()); ++i) Step(0.1f);
        return !GameplaySceneController::isHasAnim && !Board()->isInBusy();
    }
    // The pixel box of a card-sized spot centred on a world point.
    static std::array<int, 4> CardBox(engine::Vector3 centre) {
        const engine::Vector3 half{BoardLayout::kCardWidth / 2, BoardLayout::kCardHeight / 2, 0};
        const engine::Vector3 lo = engine::Camera::main()->WorldToScreenPoint(centre - half);
        const engine::Vector3 hi = engine::Camera::main()->WorldToScreenPoint(centre + half);
        const int h = engine::Viewport::Current().windowHeight;
        return {static_cast<int>(lo.x), h - static_cast<int>(hi.y), static_cast<int>(hi.x), h - static_cast<int>(lo.y)};
    }
};

// Where a box is clearly brighter than most of it: the mark drawn over the felt.
std::vector<bool> Ink(const engine::Image& frame, const std::array<int, 4>& box) {
    std::vector<int> light;
    for (int y = box[1]; y < box[3]; ++y)
        for (int x = box[0]; x < box[2]; ++x) {
            const uint8_t* p = frame.At(x, y);
            light.push_back(p[0] + p[1] + p[2]);
        }
    std::vector<int> sorted = light;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(sorted.size() / 2), sorted.end());
    const int median = sorted[sorted.size() / 2];
    std::vector<bool> ink;
    for (int v : light) ink.push_back(v > median + 45);
    return ink;
}

TEST_F(FirstGame, TheEmptyFoundationsNameNoSuit) {
    StartClassic();
    const engine::Image frame = Frame();
    Save("session_foundations.png");
    std::vector<std::vector<bool>> marks;
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* f = Find("Foundations/Foundation " + std::to_string(i));
        ASSERT_TRUE(f);
        marks.push_back(Ink(frame, CardBox(f->transform().position())));
    }
    for (int i = 1; i < 4; ++i) {
        ASSERT_EQ(marks[i].size(), marks[0].size());
        int differ = 0;
        for (size_t p = 0; p < marks[0].size(); ++p) differ += marks[i][p] != marks[0][p];
        EXPECT_LT(differ, static_cast<int>(marks[0].size() / 100)) << "foundation " << i << " is marked unlike foundation 0";
    }
}

TEST_F(FirstGame, ThePlayClockStandsStillUnderEveryPanelAndPopup) {
    StartClassic();
    ASSERT_TRUE(Settle());
    // The clock starts with the first move: a draw from the stock.
    ClickWorld({BoardLayout::ColumnX(6), BoardLayout::kTopRowY, 0});
    ASSERT_TRUE(Settle());
    ASSERT_EQ(Board()->Data->Moves.size(), 1u);
    const float before = Board()->Data->Time;
    Step(1.0f);
    ASSERT_GT(Board()->Data->Time, before) << "the clock runs on an open board";

    struct Case {
        std::vector<const char*> open, close;
    };
    for (const Case& c : {Case{{"Back"}, {"Stay"}},                              // the Leave prompt
                          Case{{"Settings"}, {"Continue"}},                      // the in-game menu
                          Case{{"Settings", "Options"}, {"DONE", "Continue"}},  // the options over it
                          Case{{"New"}, {"Cancel"}}}) {                          // the new-game panel
        SCOPED_TRACE(c.open.back());
        for (const char* caption : c.open) ASSERT_TRUE(Press(caption)) << caption;
        Step(0.5f);
        EXPECT_GT(Driver()->OverlapPlayingCount, 0);
        const float shown = Board()->Data->Time;
        Step(2.0f);
        EXPECT_EQ(Board()->Data->Time, shown) << "the clock ran under it";
        for (const char* caption : c.close) ASSERT_TRUE(Press(caption)) << caption;
        Step(0.5f);
        EXPECT_EQ(Driver()->OverlapPlayingCount, 0);
        const float closed = Board()->Data->Time;
        Step(1.0f);
        EXPECT_GT(Board()->Data->Time, closed) << "the clock runs again once it is closed";
    }
}

// Press on the seven of spades in the first column and, within the same frame, move 70 px right,
// over the eight of hearts of the second column: the seven is what the drag holds, and it drops
// on the eight.
TEST_F(FirstGame, AQuickDragTakesTheCardUnderThePress) {
    StartClassic();
    ASSERT_TRUE(Settle());
    SolitairePlayingData& game = *Board()->Data;
    table_test::Arrange(game, "t0: 7S\nt1: 8H\n");
    Board()->UpdateView();
    Step(0.1f);
    SolitaireCardInfo* seven = table_test::FindCard(game, "7S");
    ASSERT_TRUE(seven);
    const engine::Vector3 at = Board()->CardController->Cards[static_cast<size_t>(seven->Index)]->transform().position();
    const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(at);
    const engine::Vector2 press{s.x, s.y}, moved{s.x + 70, s.y};

    app->input().InjectMouseMove(press);
    app->input().InjectMouseDown(0, press);
    app->input().InjectMouseMove(moved);
    app->Step(0.1f);
    const auto& held = Board()->touchController->Touching;
    ASSERT_TRUE(held);
    ASSERT_FALSE(held->tiles.empty());
    EXPECT_EQ(table_test::CardCode(*held->tiles.front()->info), "7S") << "the drag took the card under the pointer's later place";

    app->input().InjectMouseUp(0, moved);
    Step(1.0f);
    const SolitaireCardInfo* top = table_test::Pile(game, "t1")->Top();
    ASSERT_TRUE(top);
    EXPECT_EQ(table_test::CardCode(*top), "7S");
}

TEST_F(FirstGame, TheShuffleButtonReshufflesTheStockAndLocksWithTheOthers) {
    StartClassic();
    ASSERT_TRUE(Settle());
    Save("session_bar.png");
    SolitairePlayingData& game = *Board()->Data;
    ASSERT_FALSE(game.Holder.Stock().Cards.empty());

    // Locked with the other buttons: a click then does nothing.
    Driver()->SetButtonInteract(false);
    EXPECT_FALSE(Driver()->ShuffleButtonObject->interactable);
    ASSERT_TRUE(Press("Shuffle"));
    EXPECT_TRUE(game.Moves.empty());
    Driver()->SetButtonInteract(true);
    EXPECT_TRUE(Driver()->ShuffleButtonObject->interactable);

    ASSERT_TRUE(Press("Shuffle"));
    ASSERT_EQ(game.Moves.size(), 1u);
    EXPECT_TRUE(game.Moves.back().IsShuffle());
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Driver()->ShuffleButtonObject->interactable) << "unlocked again once the cards have flown";
}

// Left hand, three cards drawn: the waste fans to the right of its top card, leaving each card's
// right edge showing; the frame is saved for a look at those corners.
TEST_F(FirstGame, TheLeftHandWasteFanShowsTheCardsBeneath) {
    prefs.SetInt("IS_RIGHT_HAND_KEY", 0);
    prefs.SetInt("IS_1_CARD_KEY", 0);
    StartClassic();
    ASSERT_TRUE(Settle());
    ClickWorld({-BoardLayout::ColumnX(6), BoardLayout::kTopRowY, 0});  // the stock, on the left
    ASSERT_TRUE(Settle());
    ASSERT_EQ(Board()->Data->Holder.Stock().RHolderIndex, 2) << "three cards turned";
    Save("session_lefthand_waste.png");
}

// A classic game is saved; a stage, then a daily game, would replace the one saved game: each asks
// first, and a no keeps the saved game as it was.
TEST_F(FirstGame, AGameOfAnotherModeAsksBeforeTheSavedGameIsReplaced) {
    StartClassic();
    ASSERT_TRUE(Settle());
    ClickWorld({BoardLayout::ColumnX(6), BoardLayout::kTopRowY, 0});  // a draw: the game is saved
    ASSERT_TRUE(Settle());

    ASSERT_TRUE(Press("Back"));
    Step(0.5f);
    engine::GameObject* body = Find("Leave Game/Panel/Body");
    ASSERT_TRUE(body);
    EXPECT_NE(body->GetComponent<engine::ui::Text>()->text.find("unless you start another game"), std::string::npos);
    ASSERT_TRUE(Press("Leave"));
    Step(0.5f);
    ASSERT_FALSE(Board());
    const std::string classic = SolitairePref::Data.value().value_or("");  // stored as it was left
    ASSERT_FALSE(classic.empty());

    engine::GameObject* ask = Find("Replace Game");
    ASSERT_TRUE(ask);
    LevelStageManager* stages = LevelStageManager::Instance();
    ASSERT_TRUE(stages);
    LevelSelectionCellChildUI* first = nullptr;
    for (auto* cell : engine::GameObject::Find("Level Selection Canvas")->GetComponentsInChildren<LevelSelectionCellChildUI>())
        if (!first && cell->stage == 0 && cell->level == 0) first = cell;
    ASSERT_TRUE(first);
    Home()->OnStage();
    first->OnclickStage();
    Step(0.5f);
    EXPECT_TRUE(ask->activeSelf()) << "a stage over the saved classic game asks";
    EXPECT_FALSE(Board());
    ASSERT_TRUE(Press("Cancel"));
    Step(0.5f);
    EXPECT_FALSE(Board());
    EXPECT_EQ(SolitairePref::Data.value().value_or(""), classic) << "a no keeps the saved game";
    EXPECT_EQ(stages->canvasmain->alpha, 1.0f) << "still choosing a stage";

    first->OnclickStage();
    Step(0.5f);
    ASSERT_TRUE(Press("Start"));
    ASSERT_TRUE(CloseTheAd());
    Step(1.0f);
    ASSERT_TRUE(Board());
    EXPECT_EQ(GameplaySceneController::Mode(), GameMode::STAGE);
    ASSERT_TRUE(Settle());
    ClickWorld({BoardLayout::ColumnX(6), BoardLayout::kTopRowY, 0});
    ASSERT_TRUE(Settle());
    Driver()->OnBack();
    Step(0.5f);
    stages->OnBack();
    Step(0.5f);
    const std::string stage = SolitairePref::Data.value().value_or("");
    ASSERT_NE(stage, classic);

    // A daily game is a classic one: over the saved stage game it asks too.
    DayManager* today = nullptr;
    for (auto* day : engine::GameObject::Find("Daily Challenge Canvas")->GetComponentsInChildren<DayManager>())
        if (!today && day->IsPlayable()) today = day;
    ASSERT_TRUE(today);
    today->PlayGame();
    Step(0.5f);
    EXPECT_TRUE(ask->activeSelf());
    EXPECT_FALSE(Home()->isDailyChallenge) << "no daily game before the player agrees";
    ASSERT_TRUE(Press("Cancel"));
    Step(0.5f);
    EXPECT_EQ(SolitairePref::Data.value().value_or(""), stage);
    today->PlayGame();
    Step(0.5f);
    ASSERT_TRUE(Press("Start"));
    Step(1.0f);
    ASSERT_TRUE(Board());
    EXPECT_EQ(GameplaySceneController::Mode(), GameMode::CLASSIC);
    EXPECT_TRUE(Home()->isDailyChallenge);
}

} // namespace
