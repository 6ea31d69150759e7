/*
 * Checks where card tiles come to rest, which side they show and how they stack. A test hands
 * MakeBoard a short text position, finds tiles by card code and compares their transform,
 * visibleState and OrderInLayer with the layout constants or the holder's slots. Hand and theme
 * choices live in the screen object, so they are set before MakeBoard, or followed by UpdateView
 * when the board already stands. The shuffle and theme tests compare pointers instead, to tell one
 * tile or sprite from another.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "table/board/BoardTemplate.h"
#include "table/host/AllCardAndBg.h"
#include "table/views/SolitaireGameplayCardController.h"
#include "table/views/SolitaireGameplayHolderController.h"
#include "table/views/SolitaireGameplayPlayHolderController.h"
#include "table/views/SolitaireGameplayReverseHolderController.h"
#include "tests/table/board/BoardFixture.h"
#include "tests/table/model/TablePosition.h"

namespace board_test {
namespace {

using L = BoardLayout;
using Tile = SolitaireGameplayCardTileController;

class CardViewsTest : public BoardFixture {
protected:
    // Goes from the code to the card in the board's data and from there to its tile, so it works
    // only after MakeBoard.
    Tile* TileOf(std::string_view code) {
        return board->CardController->TileOf(table_test::FindCard(*board->Data, code));
    }
    float SlotX(int slot) { return board->Holder->ReverseHolder->DistributePositions[static_cast<size_t>(slot)]->position().x; }
};

TEST_F(CardViewsTest, StockCardsRestOnTheStockFaceDownWithTheNextDrawOnTop) {
    // Cards after the bar are the stock, next draw first: AH leaves first and so needs the highest
    // OrderInLayer.
    MakeBoard("s: | AH 2H 3H\n");
    const float stockX = board->Holder->ReverseHolder->transform().position().x;
    for (const char* code : {"AH", "2H", "3H"}) {
        EXPECT_FLOAT_EQ(TileOf(code)->transform().position().x, stockX) << code;
        EXPECT_EQ(TileOf(code)->visibleState, Tile::VisibleState::Hide) << code;
    }
    EXPECT_GT(TileOf("AH")->OrderInLayer, TileOf("2H")->OrderInLayer);
    EXPECT_GT(TileOf("2H")->OrderInLayer, TileOf("3H")->OrderInLayer);
}

// slots needs one entry per waste card, and wasteCards may be at most 5, the number of codes the
// test has to deal out.
struct WasteCase {
    bool rightHand;
    int wasteCards;
    std::vector<int> slots; // slot of waste card 0 (bottom) .. top
};

class WasteSlots : public CardViewsTest, public ::testing::WithParamInterface<WasteCase> {};

TEST_P(WasteSlots, TopRestsNearestTheStockAndDeeperCardsShareTheFarSlot) {
    const WasteCase& c = GetParam();
    // Set before MakeBoard so that the very first layout is already the left-handed one.
    if (!c.rightHand) screen->rightHand = false;
    const char* codes[] = {"AH", "2H", "3H", "4H", "5H"};
    std::string stock = "s:";
    for (int i = 0; i < c.wasteCards; ++i) stock += std::string(" ") + codes[i];
    // Five waste cards give "s: AH 2H 3H 4H 5H | 6H": 5H, last before the bar, is the top of the
    // waste and 6H stays in the stock.
    MakeBoard(stock + " | 6H\n");
    for (int i = 0; i < c.wasteCards; ++i) {
        Tile* tile = TileOf(codes[i]);
        EXPECT_FLOAT_EQ(tile->transform().position().x, SlotX(c.slots[static_cast<size_t>(i)])) << codes[i];
        EXPECT_EQ(tile->visibleState, Tile::VisibleState::Show) << codes[i];
    }
}

// With five cards and the right hand, AH, 2H and 3H share slot 0, 4H takes slot 1 and 5H slot 2.
// The left hand runs the other way, and a lone card takes the slot of the top card: 2 or 0.
INSTANTIATE_TEST_SUITE_P(Hands, WasteSlots,
                         ::testing::Values(WasteCase{true, 1, {2}}, WasteCase{false, 1, {0}},
                                           WasteCase{true, 5, {0, 0, 0, 1, 2}},
                                           WasteCase{false, 5, {2, 2, 2, 1, 0}}));

TEST_F(CardViewsTest, LeftHandWasteTopSitsWhereTheRightHandsWouldInTheMirror) {
    MakeBoard("s: AH | 2H\n");
    // Saved before the hand changes, because the same tile is moved. The board mirrors about x =
    // 0, so only the sign should differ.
    const float right = TileOf("AH")->transform().position().x;
    board->RightHand(false);
    screen->rightHand = false;
    board->UpdateView();
    EXPECT_FLOAT_EQ(TileOf("AH")->transform().position().x, -right);
}

TEST_F(CardViewsTest, ColumnsFanByFaceDownAndFaceUpSteps) {
    // A # marks a face-down card. The step to a card depends on the card it covers: JC is face up
    // but lies on QH, so it is still two face-down steps from the top, and TD, lying on JC, adds
    // the first face-up step.
    MakeBoard("t2: #KS #QH JC TD\n");
    const float top = TileOf("KS")->transform().position().y;
    EXPECT_FLOAT_EQ(top, L::kTableauY);
    EXPECT_FLOAT_EQ(TileOf("QH")->transform().position().y, top - L::kFanFaceDown);
    EXPECT_FLOAT_EQ(TileOf("JC")->transform().position().y, top - 2 * L::kFanFaceDown);
    EXPECT_FLOAT_EQ(TileOf("TD")->transform().position().y, top - 2 * L::kFanFaceDown - L::kFanFaceUp);
    EXPECT_FLOAT_EQ(TileOf("TD")->transform().position().x, L::ColumnX(2));
    EXPECT_LT(TileOf("KS")->OrderInLayer, TileOf("TD")->OrderInLayer);
    EXPECT_EQ(TileOf("QH")->visibleState, Tile::VisibleState::Hide);
    EXPECT_EQ(TileOf("JC")->visibleState, Tile::VisibleState::Show);
}

TEST_F(CardViewsTest, AShuffleCycleMovesEveryTileAtOnce) {
    MakeBoard("t0: KS\n");
    auto& cards = board->CardController->Cards;
    std::vector<Tile*> before;
    for (auto& t : cards) before.push_back(t.Get());
    SolitaireHolderData::ShuffleInfo cycle;
    // Each pair reads from, to. Moving tiles one at a time within the live list would overwrite
    // tile 1 before it went to place 2, so the result is checked against the order saved above.
    // Place 3 is in no pair and keeps its tile.
    cycle.Switches = {{0, 1}, {1, 2}, {2, 0}};
    board->CardController->ApplyShuffle(cycle);
    EXPECT_EQ(cards[1].Get(), before[0]);
    EXPECT_EQ(cards[2].Get(), before[1]);
    EXPECT_EQ(cards[0].Get(), before[2]);
    EXPECT_EQ(cards[3].Get(), before[3]);
}

TEST_F(CardViewsTest, ThemeIndicesOutsideTheCatalogueFallBackToTheFirstEntry) {
    auto sprite = [](const char* name) {
        auto s = std::make_shared<engine::Sprite>();
        s->name = name;
        return std::shared_ptr<const engine::Sprite>(s);
    };
    // A catalogue of one entry each, as the smallest scene data could give.
    auto* catalogue = engine::GameObject::Create("Catalogue")->AddComponent<AllCardAndBg>();
    CardNumber numbers;
    // Each call to sprite makes a new object, so the pointer checks below tell entries apart
    // although their names are equal.
    for (int i = 0; i < 40; ++i) numbers.listCardNumber.push_back(sprite("number"));
    CardPicture pictures;
    for (int i = 0; i < 12; ++i) pictures.listCardPicture.push_back(sprite("picture"));
    catalogue->cardNumber.push_back(numbers);
    catalogue->cardPicture.push_back(pictures);
    catalogue->cardBack.push_back(sprite("back"));
    catalogue->background.push_back(sprite("background"));
    // One index lies below the catalogue and one beyond its single entry; both must end at entry
    // 0.
    screen->cardFace = -3;
    screen->cardBack = 7;
    app->Step(kFrame);

    MakeBoard("t0: KS QH\n");
    Step(0.05f);
    // Pictures lie four suits to a rank: the King is the third rank and spades the first suit,
    // which gives index 8 of 12.
    EXPECT_EQ(TileOf("KS")->Image->sprite, pictures.listCardPicture[2 * 4 + 0]);
    EXPECT_EQ(TileOf("KS")->HideImage->sprite, catalogue->cardBack[0]);
    EXPECT_EQ(catalogue->GetBackGround(1), catalogue->background[0]);
    EXPECT_EQ(catalogue->GetBackGround(-1), catalogue->background[0]);
    EXPECT_EQ(catalogue->CardNumberInPack(5, 0, 0), numbers.listCardNumber[3]); // Ace of Heart
}

} // namespace
} // namespace board_test
