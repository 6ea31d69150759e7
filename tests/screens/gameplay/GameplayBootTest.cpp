// The whole game as built: boot into home, a classic game from the home screen's button, the
// window closed mid-game and the game back at the next start, a player's clicks through a game, a
// stage left for level selection. Two frames are saved as boot_*.png in the temporary folder.

#include "tests/screens/gameplay/BootFixture.h"

#include "engine/core/GameObject.h"
#include "screens/levels/LevelSelectionCellChildUI.h"
#include "screens/levels/LevelStageManager.h"

namespace {

using boot_test::GameplayBoot;

TEST_F(GameplayBoot, HomeThenAClassicGameThenTheGameBackAfterTheWindowCloses) {
    Boot();
    ASSERT_TRUE(Driver());
    ASSERT_TRUE(Home());
    EXPECT_FALSE(Board());
    EXPECT_TRUE(Home()->groupControlButton->activeSelf());

    CloseCalendar();
    Home()->OnClassic();
    Step(3.0f);
    CloseAd();
    ASSERT_TRUE(Board());
    EXPECT_FALSE(Home()->groupControlButton->activeSelf());
    EXPECT_EQ(Driver()->txtTypeGame->text, "CLASSIC");
    // The cards lie over the felt, the bars over the cards.
    EXPECT_GT(LastDrawn("Face"), LastDrawn("Background"));
    EXPECT_GT(LastDrawn("Caption"), LastDrawn("Face"));
    Save("boot_classic.png");

    SolitaireGameplayController::MoveInfo draw = Board()->Data->Holder.GetReverseMove(Board()->Data->Difficulity);
    ASSERT_TRUE(Board()->MoveCard(draw));
    const auto deal = Board()->Data->CloneSaveData().CardList;
    Step(1.0f);

    // The window closes mid-game; the next start shows the game again with its move.
    Boot();
    ASSERT_TRUE(Board());
    EXPECT_EQ(Board()->Data->Moves.size(), 1u);
    EXPECT_EQ(Board()->Data->CloneSaveData().CardList, deal);
    EXPECT_FALSE(Home()->groupControlButton->activeSelf());
    EXPECT_TRUE(Driver()->BottomButtons);
    Save("boot_resumed.png");

    // Back home, and Classic again resumes it.
    CloseCalendar();
    Driver()->OnBack();
    Step(0.5f);
    EXPECT_FALSE(Board());
    EXPECT_TRUE(Home()->groupControlButton->activeSelf());
    Home()->OnClassic();
    Step(1.0f);
    ASSERT_TRUE(Board());
    EXPECT_EQ(Board()->Data->Moves.size(), 1u);
}

TEST_F(GameplayBoot, APlayerClicksThroughAGame) {
    ASSERT_NO_FATAL_FAILURE(StartClassic());
    SolitaireGameplayController* board = Board();

    // A tap on the stock draws.
    ClickWorld(board->Data->Holder.Stock().Count() ? engine::Vector3{BoardLayout::ColumnX(6), BoardLayout::kTopRowY, 0}
                                                   : engine::Vector3{});
    Step(1.0f);
    EXPECT_EQ(board->Data->Moves.size(), 1u);

    // Hint shows a move and spends one; undo takes the draw back and spends one.
    ASSERT_TRUE(Press("Hint"));
    EXPECT_TRUE(board->isHintViewing);
    for (int i = 0; i < 100 && GameplaySceneController::isHasAnim; ++i) Step(0.1f); // the hint plays out
    ASSERT_TRUE(Press("Undo"));
    Step(1.5f);
    EXPECT_TRUE(board->Data->Moves.empty());
    EXPECT_EQ(Driver()->UndoButtonObject->gameObject().GetComponentsInChildren<engine::ui::Text>().back()->text, "2");

    // New: replay the deal, then a random one.
    const auto deal = board->Data->CloneSaveData().CardList;
    ASSERT_TRUE(Press("New"));
    ASSERT_TRUE(Press("Replay"));
    CloseTheAd();
    Step(2.0f);
    ASSERT_TRUE(Board());
    EXPECT_EQ(Board()->Data->CloneSaveData().CardList, deal);
    ASSERT_TRUE(Press("New"));
    ASSERT_TRUE(Press("Random Deal"));
    CloseTheAd();
    Step(2.0f);
    EXPECT_NE(Board()->Data->CloneSaveData().CardList, deal);

    // Settings: the clock stands still while it is open; retry, then quit to home.
    ASSERT_TRUE(Press("Settings"));
    EXPECT_EQ(Driver()->OverlapPlayingCount, 1);
    EXPECT_TRUE(Button("Options")) << "the settings popup is in the scene";
    ASSERT_TRUE(Press("Continue"));
    Step(0.5f);
    EXPECT_EQ(Driver()->OverlapPlayingCount, 0);
    ASSERT_TRUE(Press("Settings"));
    ASSERT_TRUE(Press("Retry"));
    CloseTheAd();
    Step(2.0f);
    ASSERT_TRUE(Press("Back"));
    ASSERT_TRUE(Press("Leave"));
    Step(0.5f);
    EXPECT_FALSE(Board());
    EXPECT_TRUE(Home()->groupControlButton->activeSelf());
    EXPECT_EQ(Driver()->OverlapPlayingCount, 0);
}

TEST_F(GameplayBoot, AStageQuitToLevelSelectionKeepsItsBoardUntilLevelSelectionIsLeft) {
    Boot();
    CloseCalendar();
    LevelStageManager* stages = LevelStageManager::Instance();
    ASSERT_TRUE(stages && stages->canvasmain);
    Home()->OnStage();
    EXPECT_EQ(stages->canvasmain->alpha, 1.0f);
    EXPECT_FALSE(Home()->groupControlButton->activeSelf());

    // The first cell of the first page: stage 1.
    LevelSelectionCellChildUI* first = nullptr;
    for (auto* cell : engine::GameObject::Find("Level Selection Canvas")->GetComponentsInChildren<LevelSelectionCellChildUI>())
        if (!first && cell->stage == 0 && cell->level == 0) first = cell;
    ASSERT_TRUE(first);
    first->OnclickStage();
    CloseAd();
    Step(2.0f);
    ASSERT_TRUE(Board());
    EXPECT_EQ(GameplaySceneController::Mode(), GameMode::STAGE);
    EXPECT_EQ(Driver()->txtTypeGame->text, "STAGE 1");
    EXPECT_EQ(stages->canvasmain->alpha, 0.0f);
    SolitaireGameplayController::MoveInfo draw = Board()->Data->Holder.GetReverseMove(Board()->Data->Difficulity);
    ASSERT_TRUE(Board()->MoveCard(draw));

    // Back: level selection over the kept board.
    Driver()->OnBack();
    Step(0.5f);
    EXPECT_TRUE(Board());
    EXPECT_EQ(stages->canvasmain->alpha, 1.0f);
    // The same stage again resumes it.
    first->OnclickStage();
    Step(1.0f);
    ASSERT_TRUE(Board());
    EXPECT_EQ(Board()->Data->Moves.size(), 1u);

    Driver()->OnBack();
    Step(0.5f);
    stages->OnBack();
    Step(0.5f);
    EXPECT_FALSE(Board());
    EXPECT_TRUE(Home()->groupControlButton->activeSelf());
    EXPECT_EQ(GameplaySceneController::status(), GameplaySceneController::GameStatus::Home);

    // The stage game is still the saved one: the next start resumes it under its caption.
    Boot();
    ASSERT_TRUE(Board());
    EXPECT_EQ(Board()->Data->Moves.size(), 1u);
    EXPECT_EQ(Driver()->txtTypeGame->text, "STAGE 1");
}

} // namespace
