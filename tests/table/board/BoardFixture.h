#pragma once
// A headless app with a screen double as the board's host, the sound table and a board cloned
// from the real template, dealt from the ordered deck and laid out by position text
// (TablePosition.h).

#include <memory>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/store/Prefs.h"
#include "tests/engine/store/TempDir.h"
#include "table/board/SolitaireGameplayController.h"
#include "table/effects/Sounds.h"
#include "table/model/SolitairePlayingSaveData.h"
#include "tests/table/board/ScreenDouble.h"

namespace board_test {

constexpr float kFrame = 1.0f / 60.0f;

// A new-deal record of the ordered deck.
SolitairePlayingSaveData NewDeal(int draw = 1);

class BoardFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Clones the template, builds the game from `record` and shows it.
    SolitaireGameplayController* MakeBoard(const SolitairePlayingSaveData& record);
    // A new deal laid out by `position`, snapped.
    SolitaireGameplayController* MakeBoard(std::string_view position, int draw = 1);
    void Step(float seconds);
    // Steps until no card is moving any more (at most 5 s).
    void Settle();
    // The move from pile `from` (t0..t6, f0..f3, s) at `offset` to pile `to`, on `board`.
    SolitaireGameplayController::MoveInfo Move(std::string_view from, int offset, std::string_view to);
    bool Play(std::string_view from, int offset, std::string_view to);
    std::string Position() const;
    // Runs after MakeBoard has cloned, built and shown a board.
    virtual void OnBoardMade() {}

    std::unique_ptr<engine::App> app;
    engine::Prefs prefs;
    // The player profile writes its file here rather than in the real data folder.
    testsupport::TempDir dataDir;
    std::filesystem::path previousDataDir;
    std::shared_ptr<ScreenDouble> screen;
    Sounds* sounds = nullptr;
    SolitaireGameplayController* templ = nullptr;
    SolitaireGameplayController* board = nullptr;
};

} // namespace board_test
